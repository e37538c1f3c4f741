#pragma once
// The application window as the X server sees it: another client may destroy it under the game
// (XDestroyWindow, a window manager's kill). Xlib's default answer to the errors that every later
// request on the dead window raises is to end the process with status 1; instead the watch
// takes the window's end as a close request, so the game saves and ends normally.
//
// Only the X11 video driver has such a window; with any other driver the watch does nothing.
// Main thread, except the error handler, which runs wherever Xlib reports an error.

namespace plat {

// Starts watching the window just made (an SDL_Window*): its destruction is reported through
// the event queue, and X errors about it no longer end the process.
void watchX11Window(void* sdlWindow);
// True for a window-manager event (an SDL_Event of type SDL_SYSWMEVENT) that tells the watched
// window was destroyed; marks it lost.
bool isX11WindowDestroyedEvent(const void* sdlEvent);
// Whether the watched window is gone: destroyed, or refused by the X server as no longer there.
bool x11WindowLost();
// True once for a lost window (the close request it makes is handed out once); marks the loss
// taken.
bool takeX11WindowLoss();

}  // namespace plat
