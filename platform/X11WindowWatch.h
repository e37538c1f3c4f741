#pragma once
// The application window as the X server sees it, and the game's answer to the X server's
// errors. Another client may destroy the window under the game (XDestroyWindow, a window
// manager's kill), a request may be refused (a window manager resized the window while a
// picture for the old size was on its way), and the connection itself may go (the server
// ended). Xlib's default answer to any of these is to end the process with status 1; instead:
// - a protocol error is logged once per kind (error, request) and run, and the game goes on;
// - the watched window's end, and the loss of the connection, are taken as a close request, so
//   the game saves and ends normally.
//
// Only the X11 video driver has such a window; with any other driver all of this does nothing.
// Main thread, except the error handlers, which run wherever Xlib reports an error.
//
// The game's display is used by one thread at a time (x11DisplayLock): the main thread reads
// its events and changes its window, the drawing thread draws in the window and shows it. When
// the connection is lost, Xlib hands the thread that met the loss back to its caller with the
// display's locks given up (the lost connection's handlers below must give them up), and that
// thread goes on through Xlib and the GL libraries, which tear down what they kept about the
// display. A second thread inside Xlib at that moment reads what is being torn down.
//
// While the game starts (from before the video layer opens the display until the first screen
// is up), nothing of the player's has been read or written, and what the libraries make next
// (the window, its GL context) would be made from what Xlib answers for a display that is gone.
// A loss found then ends the process at once, from where it is found, with one line and the
// status the game gave (see beginX11StartUp).

#include "platform/RecursiveLock.h"

namespace plat {

// Held around every use of the game's X display, by the thread that uses it: while it is held,
// no other thread of the game's is inside Xlib or the GL libraries on that display, and a
// connection found lost under it stays untouched by the others. x11ConnectionLost() is asked
// under it. Taken again by the same thread at will; never held while waiting for another
// thread that takes it.
RecursiveLock& x11DisplayLock();

// The start: until endX11StartUp, a lost connection, an X error or a DestroyNotify naming the
// game's window (or, while the window is being made, any window) end the process at once with
// `lostStatus`, through exitProcess, after one line saying that nothing was saved; so does a
// fault (SIGSEGV, SIGBUS, SIGABRT) met inside the libraries once a connection to the X server
// was closed by the server (any other fault goes on as before, and the same signals sent by
// another process end it by that signal), and so does endX11StartUp itself when a connection
// was closed by the server before it and nothing met it yet. Main thread.
void beginX11StartUp(int lostStatus);
void endX11StartUp();
bool x11StartingUp();
// For tests that act at one moment of the start: when the environment variable ZEMVO_HOLD_START
// names `point` ("window": the display open, the window not made yet; "gl": the window held for
// its GL context to be made; "loading": the loading screen up, its worker not started on the
// content), the calling thread stops there for good, named "held-" and the point, while the
// other threads go on. Any thread.
void holdStartAt(const char* point);
// During the start, a connection of the game's to the X server that went elsewhere than in Xlib's
// hands (a message box's, in a process of its own) ends the start the same way, `what` naming it.
// Outside the start it does nothing.
void endX11StartUpOnLoss(const char* what);
// The handlers that must be in place before the video layer opens the display: the lost
// connection's (instead of libX11's, which prints its own line and ends through exit()), and
// SIGPIPE ignored (a write to a closed connection ends the process otherwise). Again it does
// nothing.
void installX11ConnectionHandlers();
// Around SDL's making of the window (making true until it is watched and shown): an X error
// about a window that is gone is taken as the game's window's during the start.
void x11MakingWindow(bool making);
// Around the making of a GL context on the window and making it current (`sdlWindow` an
// SDL_Window*): the server is grabbed, so that no other client can destroy the window while
// the GL libraries ask about it, and the window is checked to be there. False (nothing held)
// when it is gone; during the start that ends the process instead. Without an X11 window it
// holds nothing and answers true. Any thread; release on the same window right after.
bool x11HoldWindowForGl(void* sdlWindow);
void x11ReleaseWindowForGl(void* sdlWindow);

// Puts the game's error handlers in place of Xlib's default (and of SDL's safety net, which ends
// in it). Called once the video layer is up; again it does nothing.
void installX11ErrorHandlers();
// Starts watching the window just made (an SDL_Window*): its destruction is reported through
// the event queue, and a lost connection to its display becomes a close request.
void watchX11Window(void* sdlWindow);
// True for a window-manager event (an SDL_Event of type SDL_SYSWMEVENT) that tells the watched
// window was destroyed; marks it lost.
bool isX11WindowDestroyedEvent(const void* sdlEvent);
// Whether the watched window is gone: destroyed, refused by the X server as no longer there, or
// on a connection that was lost.
bool x11WindowLost();
// Whether the connection to the X server is lost: nothing may talk to it any more (SDL's event
// reading, GL's presenting, the window's destruction), since Xlib could wait for it forever.
bool x11ConnectionLost();
// True once for a lost window (the close request it makes is handed out once); marks the loss
// taken.
bool takeX11WindowLoss();

// The watched window and its manager (false and -1 without a watched X window):
// Whether a window manager runs on the display (one announces itself on the root window).
bool x11WindowManagerRunning();
// Whether the manager keeps the window in full screen (its _NET_WM_STATE): 1 or 0; -1 when it
// cannot be told.
int x11WindowFullScreenState();
// Whether the watched window is viewable (mapped, and its frame too): 1 or 0; -1 when it cannot
// be told. A window its manager keeps minimised, or has not mapped yet, is not.
int x11WindowViewable();
// True for a window-manager event (an SDL_Event) that tells the watched window was mapped (the
// manager showed it, at its first map or at a restore).
bool isX11WindowMappedEvent(const void* sdlEvent);
// Moves and sizes the window itself, on top, and waits until the server has done it: what a
// client may do when no manager runs.
void x11PlaceWindow(int x, int y, int w, int h);
// Sends what was asked and takes the server's answers in.
void x11Sync();
// True for a window-manager event (an SDL_Event) that tells the watched window changed its size
// (`w` x `h`), or that its manager changed its state (`w` and `h` then 0).
bool isX11WindowReshapedEvent(const void* sdlEvent, int& w, int& h);

}  // namespace plat
