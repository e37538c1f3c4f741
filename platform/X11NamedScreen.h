#pragma once
// The X screen that the display's name picks: DISPLAY=:0.1 is the second screen of display 0.
//
// SDL's X11 video, when it takes the monitors from the server's XRandR, lists those of every
// screen, the first screen's first, and gives a window, its centring and its full screen to the
// first monitor that holds the window's place. Each screen's places start at 0, 0, so all of that
// would land on the first screen whatever screen DISPLAY names, and the desktop size would be the
// first screen's.

namespace plat {

// Before the video layer opens the display: when DISPLAY names a screen other than the first, SDL
// takes that screen, the display's default screen, as its one display (as it does where XRandR
// is missing), so the window, the desktop size and full screen are the named screen's. With the
// first screen nothing changes. A player's own SDL_VIDEO_X11_XRANDR still decides.
void keepVideoOnNamedX11Screen();

}  // namespace plat
