#pragma once
// A stand-in for the GPU layer until the renderer exists: a GL context on the application
// window that can clear to one colour and present. The renderer replaces all of this (file pair
// to delete then, with its one user in the engine's start-up).
#include <cstdint>

namespace plat {

// Creates the GL context on the window; false without a window or when GL is not available.
bool standInFrameOpen();
// Clears the whole window to an ARGB colour and presents it.
void standInFrameClearAndPresent(std::uint32_t argb);
void standInFrameClose();

}  // namespace plat
