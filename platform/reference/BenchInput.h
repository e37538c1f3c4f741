#pragma once
// Real input for the whole-game benchmark: SDL events pushed into the game's own event queue, as
// the desktop sends them, taken by the game's next update. The video layer must be up.
namespace plat::reference {

// The pointer moves to a pixel of the window.
void pushPointerMove(int x, int y);
// The pointer moves to a pixel, and the left button is pressed and released there.
void pushClick(int x, int y);
// The window's close box.
void pushCloseRequest();

}  // namespace plat::reference
