#pragma once
// The one application window and the display it lives on. Main thread only.
//
// The window is created with OpenGL enabled. Its GL context belongs to the GPU layer, which
// makes it from nativeWindowHandle(); nothing in this file touches GL.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct Size {
    int w = 0;
    int h = 0;
};

// Brings up video and events (audio stays with OpenAL). Safe to call more than once; false when
// no video driver could be started, and from then on for the rest of the process: a failed start
// is said once and never tried again.
bool init();
// Destroys the window; video and the GL driver stay loaded until the process ends.
void shutdown();

// The current resolution of the primary display; 0 x 0 when it is not known (no display).
Size desktopSize();

// One top-level window whose client area is clientW x clientH at first, centred, with a caption,
// resizable (its manager, or another client, may give it any size), arrow cursor, shown (with
// its first picture, showWindowFirst) and focused. A second call only returns true. False when
// the window could not be made.
bool createWindow(const std::string& titleUtf8, int clientW, int clientH);
// The window made by createWindow stays unshown until its first picture is there: then that
// picture becomes what the X server shows in it (its background) and the window is shown, so
// that it never shows anything but the game's frames. `rgba` is top row first; empty, or of no
// use on the display, shows the window as it is. Nothing once the window was shown.
void showWindowFirst(const std::vector<std::uint8_t>& rgba, int width, int height);
// Whether the window waits for its first picture to be shown.
bool windowShowHeld();
bool windowExists();
void destroyWindow();

// Full screen: borderless, on top, covering the whole desktop at the desktop's resolution (no
// mode change). Windowed: decorated, client w x h, centred on the desktop. On X it waits (a
// second and a half at most) for the window manager's answer; with no manager running the
// window is moved and sized by the game itself. False when full screen was asked for and the
// window (there is one) does not cover the desktop.
bool setWindowMode(int w, int h, bool fullScreen);
// Whether the window is in full screen as its manager keeps it (which the manager may change by
// itself), or, with no manager, as the game asked.
bool windowFullScreen();
// Whether the window is out of the player's sight: minimised, or not mapped yet by its manager
// (which may keep it minimised from its first map). A window manager takes no full screen for
// such a window. False without a window.
bool windowHidden();
// The mode last asked for with setWindowMode: full screen or not.
bool windowModeFullScreen();
// The client area's size in window points (pixels on X), as the pointer's positions count, and
// as the window really is (0 x 0 without a window): on X,
// asked of the X server, since a full-screen request that no window manager answers leaves
// the window as it was while SDL takes it for the desktop's size.
Size windowClientSize();
// The pixels a GL context on `nativeWindow` (an SDL_Window*) draws to, measured the same way.
Size drawableSize(void* nativeWindow);

// How many times the window's size can have changed so far: the event pump counts every
// configure event of the window (and SDL's size change), a mode switch and the window's making
// count one each. Whoever keeps the window's real size asks the X server again only when this
// has moved, never just because a frame is drawn. Any thread.
unsigned windowReshapes();
void noteWindowReshape();

// Windowed only: with or without caption and border.
void setWindowBordered(bool bordered);

// The window's icon from 32-bit ARGB pixels, rows top to bottom.
void setWindowIcon(const std::uint32_t* argb, int w, int h);

void setWindowTitle(const std::string& titleUtf8);
std::string windowTitle();

// Shows or hides the pointer over the window; idempotent.
void setSystemCursorVisible(bool visible);
bool systemCursorVisible();

// The engine only saves the pointer's confinement when the window is made and restores it on a
// mode switch; it never confines the pointer. Restoring releases any grab.
void saveCursorClip();
void restoreCursorClip();

// The native window (an SDL_Window*) for the GPU layer, which creates its GL context on it;
// null without a window.
void* nativeWindowHandle();

}  // namespace plat
