#pragma once
// The desktop size in pixels, taken by the platform window's constructor. Here rather than beside
// the window so that the renderer, the GUI and the game can read it without reaching up into the
// application frame.

extern int gDesktopWidth;
extern int gDesktopHeight;
