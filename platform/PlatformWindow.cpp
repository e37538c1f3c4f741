#include "platform/PlatformWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>
#include <string>

#include "platform/X11NamedScreen.h"
#include "platform/X11WindowWatch.h"

#include "platform/PlatformProcess.h"
#include "platform/RasteriserThreads.h"
#include "platform/ShaderCacheThread.h"
#include "platform/SessionBus.h"

namespace plat {

namespace {

// Read from any thread (tests push events for it while the main thread waits in a box).
std::atomic<SDL_Window*> gWindow{nullptr};
bool gVideoUp = false;
// The video layer was started once and failed: it is never tried again, so that nothing of a
// failed attempt (a display that went, a full client table) is taken for a start that worked.
bool gVideoFailed = false;
bool gCursorVisible = true;
int gClientW = 0;
int gClientH = 0;
bool gModeFullScreen = false;
bool gNoDisplayTold = false;
// Made and not shown yet: the window waits for its first picture (showWindowFirst).
bool gShowHeld = false;
// The mode last asked for while the window waited to be shown, asked again once it is.
struct HeldMode {
    bool asked = false;
    int w = 0, h = 0;
    bool fullScreen = false;
};
HeldMode gHeldMode;
std::atomic<unsigned> gReshapes{0};

// Whether the video driver shows a window the player can see, or the environment named it.
bool visibleOrAskedFor(const char* driver) {
    if (driver == nullptr) return false;
    if (SDL_strcmp(driver, "offscreen") != 0 && SDL_strcmp(driver, "dummy") != 0) return true;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked != nullptr && SDL_strcasestr(asked, driver) != nullptr;
}

// What libX11 says on stderr while the video layer opens the display: the server's reason for
// refusing the connection ("Authorization required, ..."), which the game's own line carries
// instead. Written out as it came when the display opened after all, or when the process ends
// meanwhile (giveBackHeldStderr).
class HeldStderr {
public:
    HeldStderr() {
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = m_file ? dup(STDERR_FILENO) : -1;
        if (m_saved < 0) return;
        // Whatever ends the process meanwhile (a display that goes, a fatal signal) puts stderr
        // back first, with what it held.
        noteHeldStderr(m_saved, fileno(m_file));
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~HeldStderr() { release(); }
    HeldStderr(const HeldStderr&) = delete;
    HeldStderr& operator=(const HeldStderr&) = delete;

    // Stderr back as it was; what was said meanwhile, with its lines joined by "; ".
    std::string release() {
        std::string said;
        if (m_saved < 0) return said;
        std::fflush(stderr);
        noteHeldStderr(-1, -1);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
        std::rewind(m_file);
        char line[512];
        while (std::fgets(line, sizeof line, m_file)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
            if (text.empty()) continue;
            if (!said.empty()) said += "; ";
            said += text;
        }
        std::fclose(m_file);
        m_file = nullptr;
        return said;
    }

private:
    std::FILE* m_file = nullptr;
    int m_saved = -1;
};

// One line that names the display the game could not open (with what its server or libX11 said
// of it), and what to set.
void sayNoDisplay(const std::string& why = {}) {
    if (gNoDisplayTold) return;
    gNoDisplayTold = true;
    const char* display = SDL_getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        std::fprintf(stderr, "No display to show the game on: DISPLAY is not set; set DISPLAY to the X display "
                             "the game should open (for example DISPLAY=:0)\n");
    else if (!why.empty())
        std::fprintf(stderr, "No display to show the game on: the X display DISPLAY=%s could not be opened (%s); set "
                             "DISPLAY to a running X server's display\n",
                     display, why.c_str());
    else
        std::fprintf(stderr, "No display to show the game on: the X display DISPLAY=%s could not be opened; set "
                             "DISPLAY to a running X server's display\n",
                     display);
    std::fflush(stderr);
}

// Shows the window without waiting for its manager. SDL's showing asks for the map and then
// waits, with no end, for the window's MapNotify; a manager that keeps the window minimised
// (iconic) at its first map, shaded or on another desktop never maps it, and no close request,
// signal or lost display could end that wait. So a MapNotify of the game's own is put at the
// head of the queue for SDL's wait to take, and the window shows whenever its manager maps it
// (the server's MapNotify then comes through the event pump, as at a restore).
void showWithoutWaiting(SDL_Window* window) {
    if (gShowHeld) return;
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0 && !x11ConnectionLost() &&
        SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        const Window xwindow = info.info.x11.window;
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, xwindow, &attributes) && attributes.map_state == IsUnmapped) {
            XEvent mapped{};
            mapped.xmap.type = MapNotify;
            mapped.xmap.send_event = True;
            mapped.xmap.display = display;
            mapped.xmap.event = xwindow;
            mapped.xmap.window = xwindow;
            XPutBackEvent(display, &mapped);
        }
    }
#endif
    SDL_ShowWindow(window);
}

// The X server fills the window with `rgba` wherever nothing was drawn in it yet: as it is
// mapped, before the game's next frame comes, and where it is uncovered until the game draws
// again.
void setBackgroundPicture(SDL_Window* window, const std::vector<std::uint8_t>& rgba, int width, int height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4 || width <= 0 || height <= 0) return;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (x11ConnectionLost() || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Window xwindow = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.visual == nullptr ||
        (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor))
        return;
    XImage* image = XCreateImage(display, attributes.visual, attributes.depth, ZPixmap, 0, nullptr, width, height, 32, 0);
    if (image == nullptr) return;
    image->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * height));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return;
    }
    // Each channel to where the visual keeps it.
    auto place = [](unsigned channel, unsigned long mask) -> unsigned long {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1ul) == 0) ++shift;
        int bits = 0;
        while (((mask >> (shift + bits)) & 1ul) != 0) ++bits;
        const unsigned long value = bits >= 8 ? channel << (bits - 8) : channel >> (8 - bits);
        return (value << shift) & mask;
    };
    const Visual& visual = *attributes.visual;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            XPutPixel(image, x, y, place(p[0], visual.red_mask) | place(p[1], visual.green_mask) | place(p[2], visual.blue_mask));
        }
    const Pixmap picture = XCreatePixmap(display, xwindow, width, height, attributes.depth);
    GC gc = XCreateGC(display, picture, 0, nullptr);
    XPutImage(display, picture, gc, image, 0, 0, 0, 0, width, height);
    XFreeGC(display, gc);
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(display, xwindow, picture);
    // The window keeps it as long as it needs it.
    XFreePixmap(display, picture);
#else
    (void)window;
    (void)rgba;
    (void)width;
    (void)height;
#endif
}

}  // namespace

bool init() {
    if (gVideoUp) return true;
    if (gVideoFailed) return false;
    gVideoFailed = true;
    // Before SDL opens the display: a connection lost from the first request on is the game's
    // to answer, never libX11's exit.
    installX11ConnectionHandlers();
    // A click on the close box is one close request: the window event alone, no extra quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The pointer stays visible in full screen and focus loss never minimises the window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // No session bus started for SDL that would outlive the game.
    keepSessionBusFromAutolaunching();
    // Before SDL opens the display: GL's software rasteriser takes its thread count then.
    limitRasteriserThreads();
    // And before GL loads: no thread of the lowest priority is left to end the process with.
    keepShaderCacheThreadOut();
    // The window, the desktop size and full screen on the X screen DISPLAY names.
    keepVideoOnNamedX11Screen();
    HeldStderr opening;
    const bool up = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    const std::string said = opening.release();
    if (!up) {
        sayNoDisplay(said);
        return false;
    }
    // SDL falls back to drivers that show nothing (offscreen, dummy) when no display could be
    // opened; the game then would run unseen. Only a driver asked for by name may be one of them.
    if (!visibleOrAskedFor(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sayNoDisplay(said);
        return false;
    }
    if (!said.empty()) {
        std::fprintf(stderr, "%s\n", said.c_str());
        std::fflush(stderr);
    }
    // GL stays loaded for the life of the process: SDL would otherwise unload the GL driver with
    // every GL window it destroys and load it again with the next one.
    // No X protocol error ends the game (Xlib's default handler would), also none met while GL is
    // loaded.
    installX11ErrorHandlers();
    SDL_GL_LoadLibrary(nullptr);
    gVideoUp = true;
    gVideoFailed = false;
    return true;
}

void shutdown() {
    // Video itself stays up until the process ends; a later init() finds it running.
    destroyWindow();
}

Size desktopSize() {
    if (!init()) return {};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
}

bool createWindow(const std::string& titleUtf8, int clientW, int clientH) {
    if (gWindow) return true;
    if (!init()) return false;
    holdStartAt("window");
    // Made hidden and watched before it is shown: a window destroyed meanwhile must be seen.
    x11MakingWindow(true);
    gWindow = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientW,
                               clientH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_INPUT_FOCUS);
    // A window destroyed by another client is a close request, not the end of the process.
    if (gWindow) watchX11Window(gWindow);
    x11MakingWindow(false);
    // Shown with its first picture (showWindowFirst): until then a window on the screen would
    // show black, or whatever lay there before.
    gShowHeld = gWindow != nullptr;
    if (!gWindow) {
        const char* display = SDL_getenv("DISPLAY");
        std::fprintf(stderr, "The game's window could not be made on the display DISPLAY=%s: %s\n",
                     display ? display : "", SDL_GetError());
        std::fflush(stderr);
        return false;
    }
    gClientW = clientW;
    gClientH = clientH;
    noteWindowReshape();
    // Sizable under every manager (no fixed minimum and maximum size), and by other clients:
    // the picture is scaled to whatever size the window is given.
    SDL_SetWindowResizable(gWindow, SDL_TRUE);
    SDL_ShowCursor(gCursorVisible ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

void showWindowFirst(const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (!gWindow || !gShowHeld) return;
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (x11ConnectionLost()) return;
    setBackgroundPicture(gWindow, rgba, width, height);
    gShowHeld = false;
    const HeldMode mode = gHeldMode;
    gHeldMode = {};
    if (mode.asked) setWindowMode(mode.w, mode.h, mode.fullScreen);
    else showWithoutWaiting(gWindow);
    SDL_RaiseWindow(gWindow);
    noteWindowReshape();
}

bool windowShowHeld() { return gWindow && gShowHeld; }

bool windowExists() { return gWindow != nullptr; }

void destroyWindow() {
    if (!gWindow) return;
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    // A window on a lost connection went with it, and one destroyed by another client is gone
    // too: SDL would withdraw it first and wait for an unmap that the server never sends.
    if (!x11WindowLost()) SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    gShowHeld = false;
    gHeldMode = {};
    gClientW = gClientH = 0;
}

namespace {

bool onX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && SDL_strcmp(driver, "x11") == 0;
}

// How long a window manager may take to answer a change of mode.
constexpr Uint32 kModeAnswerMs = 1500;

}  // namespace

bool setWindowMode(int w, int h, bool fullScreen) {
    // Without a window there is nothing that could fail to take the mode.
    if (!gWindow) return true;
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (x11ConnectionLost()) return !fullScreen;
    const bool x11 = onX11();
    // With no manager on the display, nobody answers SDL's requests: the game moves and sizes
    // its own window, as a client may then.
    const bool managed = x11 && x11WindowManagerRunning();
    const Size desk = desktopSize();
    gModeFullScreen = fullScreen;
    if (fullScreen) {
        // Borderless over the whole desktop at its own resolution: no mode change.
        SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_SetWindowAlwaysOnTop(gWindow, SDL_TRUE);
        if (x11 && !managed) x11PlaceWindow(0, 0, desk.w, desk.h);
        gClientW = desk.w;
        gClientH = desk.h;
    } else {
        SDL_SetWindowFullscreen(gWindow, 0);
        SDL_SetWindowAlwaysOnTop(gWindow, SDL_FALSE);
        SDL_SetWindowSize(gWindow, w, h);
        // Centre the outer frame: desktop / 2 - outer / 2, as integer halves.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(gWindow, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
        int outerW = w + left + right;
        int outerH = h + top + bottom;
        SDL_SetWindowPosition(gWindow, desk.w / 2 - outerW / 2 + left, desk.h / 2 - outerH / 2 + top);
        if (x11 && !managed) x11PlaceWindow(desk.w / 2 - outerW / 2 + left, desk.h / 2 - outerH / 2 + top, w, h);
        gClientW = w;
        gClientH = h;
    }
    showWithoutWaiting(gWindow);
    // Whatever the manager answers, the size is to be asked again.
    noteWindowReshape();
    // Not shown yet: the mode is asked again, and settled with its manager, as the window is
    // shown with its first picture.
    if (gShowHeld) {
        gHeldMode = {true, w, h, fullScreen};
        return true;
    }
    if (!x11) return true;
    // A manager answers in its own time: the mode is settled once the window has the state and,
    // in full screen, the size asked for (or the time is up).
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        x11Sync();
        const Size real = windowClientSize();
        const bool covers = real.w >= desk.w && real.h >= desk.h;
        const int state = managed ? x11WindowFullScreenState() : (fullScreen ? 1 : 0);
        const bool settled = fullScreen ? covers && state != 0 : state != 1;
        if (settled) return true;
        if (SDL_GetTicks() - start > kModeAnswerMs) return !fullScreen || covers;
        SDL_Delay(5);
    }
}

bool windowModeFullScreen() { return gWindow && gModeFullScreen; }

bool windowHidden() {
    if (!gWindow) return false;
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    // On X the server is asked: SDL takes the window for shown as soon as it asked for the map,
    // while a manager may keep it minimised (unmapped) from its first map on.
    if (onX11() && !x11ConnectionLost()) {
        x11Sync();
        const int viewable = x11WindowViewable();
        if (viewable >= 0) return viewable == 0;
    }
    const Uint32 flags = SDL_GetWindowFlags(gWindow);
    return (flags & SDL_WINDOW_SHOWN) == 0 || (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

bool windowFullScreen() {
    if (!gWindow) return false;
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (onX11()) {
        const int state = x11WindowFullScreenState();
        if (state >= 0 && x11WindowManagerRunning()) return state == 1;
    }
    return (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

namespace {

// The X window's own size, when the window is on X.
bool x11WindowSize(SDL_Window* window, Size& out) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (x11ConnectionLost()) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) return false;
    if (attributes.width <= 0 || attributes.height <= 0) return false;
    out = {attributes.width, attributes.height};
    return true;
#else
    (void)window;
    (void)out;
    return false;
#endif
}

}  // namespace

Size drawableSize(void* nativeWindow) {
    auto* window = static_cast<SDL_Window*>(nativeWindow);
    if (!window) return {};
    Size size;
    SDL_GL_GetDrawableSize(window, &size.w, &size.h);
    Size real;
    if (x11WindowSize(window, real)) {
        // Window points to drawable pixels as SDL counts them (1 on X).
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window, &pointsW, &pointsH);
        const double scale = pointsW > 0 && size.w > 0 ? static_cast<double>(size.w) / pointsW : 1.0;
        size.w = static_cast<int>(real.w * scale + 0.5);
        size.h = static_cast<int>(real.h * scale + 0.5);
    }
    return size;
}

Size windowClientSize() {
    if (!gWindow) return {};
    Size size;
    if (x11WindowSize(gWindow, size)) return size;
    SDL_GetWindowSize(gWindow, &size.w, &size.h);
    if (size.w <= 0 || size.h <= 0) return {gClientW, gClientH};
    return size;
}

unsigned windowReshapes() { return gReshapes.load(); }

void noteWindowReshape() { gReshapes.fetch_add(1); }

void setWindowBordered(bool bordered) {
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (gWindow && !x11ConnectionLost()) SDL_SetWindowBordered(gWindow, bordered ? SDL_TRUE : SDL_FALSE);
}

void setWindowIcon(const std::uint32_t* argb, int w, int h) {
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (!gWindow || !argb || x11ConnectionLost()) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(gWindow, icon);
    SDL_FreeSurface(icon);
}

void setWindowTitle(const std::string& titleUtf8) {
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (gWindow && !x11ConnectionLost()) SDL_SetWindowTitle(gWindow, titleUtf8.c_str());
}

std::string windowTitle() { return gWindow ? SDL_GetWindowTitle(gWindow) : std::string(); }

void setSystemCursorVisible(bool visible) {
    gCursorVisible = visible;
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (gVideoUp && !x11ConnectionLost()) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool systemCursorVisible() { return gCursorVisible; }

void saveCursorClip() {}

void restoreCursorClip() {
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (gWindow && !x11ConnectionLost()) SDL_SetWindowGrab(gWindow, SDL_FALSE);
}

void* nativeWindowHandle() { return gWindow; }

}  // namespace plat
