#pragma once
// The size in pixels of the picture the game is made for: the window's client size, the
// renderer's back buffer in a window, and the screen size every layer reads from gAppState.

namespace ZEM {

constexpr int DESIGN_WIDTH = 1024;
constexpr int DESIGN_HEIGHT = 768;

}  // namespace ZEM
