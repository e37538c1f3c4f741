#include "platform/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

namespace plat {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The watched window's id and the handler that was in place before ours (SDL's safety net,
// which ends in Xlib's default: print and exit). Written on the main thread before any error
// about the window can arrive.
std::atomic<unsigned long> gWatched{0};
std::atomic<bool> gLost{false};
// Whether the loss was handed out as a close request (once per window).
bool gReported = false;
XErrorHandler gPrevious = nullptr;
bool gInstalled = false;
// The GLX extension's first error code (-1 without GLX): its errors about a drawable that is no
// longer there count too.
std::atomic<int> gGlxFirstError{-1};

bool isGoneError(const XErrorEvent& error) {
    if (error.error_code == BadWindow || error.error_code == BadDrawable) return true;
    const int glx = gGlxFirstError.load();
    if (glx < 0) return false;
    // GLXBadDrawable, GLXBadCurrentWindow, GLXBadCurrentDrawable, GLXBadWindow.
    for (int code : {2, 5, 11, 12})
        if (error.error_code == glx + code) return true;
    return false;
}

int onXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = gWatched.load();
    if (watched != 0 && error->resourceid == watched && isGoneError(*error)) gLost = true;
    // Once the window is gone, the requests still made on it and on what hung on it (its GL
    // drawable, its graphics contexts) fail until the game has closed: none of that matters.
    if (gLost) return 0;
    return gPrevious ? gPrevious(display, error) : 0;
}

}  // namespace

void watchX11Window(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    int opcode = 0, firstEvent = 0, firstError = 0;
    gGlxFirstError = XQueryExtension(info.info.x11.display, "GLX", &opcode, &firstEvent, &firstError) ? firstError : -1;
    gWatched = info.info.x11.window;
    gLost = false;
    gReported = false;
    if (!gInstalled) {
        gPrevious = XSetErrorHandler(&onXError);
        gInstalled = true;
    }
    // The X events reach the event queue as window-manager events, the window's DestroyNotify
    // among them (SDL selects the structure events on its windows).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool isX11WindowDestroyedEvent(const void* sdlEvent) {
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    if (!event || event->type != SDL_SYSWMEVENT || !event->syswm.msg || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    const unsigned long watched = gWatched.load();
    if (x.type != DestroyNotify || watched == 0 || x.xdestroywindow.window != watched) return false;
    gLost = true;
    return true;
}

bool x11WindowLost() { return gLost.load(); }

bool takeX11WindowLoss() {
    if (!gLost.load() || gReported) return false;
    gReported = true;
    return true;
}

#else

void watchX11Window(void*) {}
bool isX11WindowDestroyedEvent(const void*) { return false; }
bool x11WindowLost() { return false; }
bool takeX11WindowLoss() { return false; }

#endif

}  // namespace plat
