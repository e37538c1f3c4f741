#include "platform/X11WindowWatch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/PlatformProcess.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlibint.h>
#endif

namespace plat {

namespace {

// The status a loss during the start ends the process with; -1 outside the start.
std::atomic<int> gStartLostStatus{-1};
// Whether SDL is making the window now (its id not known yet).
std::atomic<bool> gMakingWindow{false};
// Set by the first thread that ends the start: a second one only waits for the end.
std::atomic<bool> gStartEnding{false};

// The start cut short: one line, then the process ends at once. Nothing is left to save, and
// nothing that Xlib would answer now may reach the libraries.
// From a fault's signal handler (`inSignal`) the line is written as it is, and the process ends
// without flushing: the faulting thread may hold the output's lock.
[[noreturn]] void endCutStart(const char* what, bool inSignal = false) {
    if (gStartEnding.exchange(true))
        for (;;) pause();
    // Also while the display was being opened: the line goes where stderr goes.
    std::fflush(stderr);
    giveBackHeldStderr();
    const char* display = std::getenv("DISPLAY");
    char line[512];
    const int length =
        std::snprintf(line, sizeof line,
                      "The display went while the game was starting (DISPLAY=%s: %s): nothing was saved, the game ends\n",
                      display ? display : "", what);
    if (!inSignal) {
        std::fputs(line, stderr);
        exitProcess(gStartLostStatus.load());
    }
    if (length > 0) {
        const ssize_t written = write(STDERR_FILENO, line, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof line - 1));
        (void)written;
    }
    _exit(gStartLostStatus.load());
}

// Whether one of the process's connections to an X server was closed by the other end (the
// server ended, or cut the connection). Async-signal-safe.
bool anXConnectionClosed() {
    for (int fd = 0; fd < 1024; ++fd) {
        sockaddr_un peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sun_family != AF_UNIX) continue;
        // The server's socket, named in the file system or in the abstract namespace.
        const char* path = peer.sun_path[0] == '\0' ? peer.sun_path + 1 : peer.sun_path;
        const std::size_t size = length > offsetof(sockaddr_un, sun_path) ? length - offsetof(sockaddr_un, sun_path) : 0;
        bool x11 = false;
        for (std::size_t i = 0; i + 10 <= size && !x11; ++i) x11 = std::memcmp(path + i, ".X11-unix/", 10) == 0;
        if (!x11) continue;
        pollfd closed{fd, POLLRDHUP, 0};
        if (poll(&closed, 1, 0) == 1 && (closed.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0) return true;
    }
    return false;
}

// The GL libraries talk to the X server on their own, past Xlib's handlers (Mesa's GLX asks over
// the connection directly, and takes a missing answer for an answer): during the start a fault
// met after the display went is the display's going, not a fault of the game's. Any other
// fault goes on to the handler from before.
constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGABRT};
struct sigaction gFaultBefore[3];
std::atomic<bool> gFaultHandlers{false};

// The functions a signal sent from outside runs through are left out of ThreadSanitizer's
// instrumentation: such a signal may be taken by a thread the sanitizer's runtime has not set up
// yet (one a library has only just made), where an instrumented function's entry faults itself.
#define OUTSIDE_SIGNAL_PATH __attribute__((no_sanitize("thread")))

// Whether the signal was sent by another process (kill, sigqueue, tgkill from outside: a
// supervisor, a crash reporter, a user asking for a core) rather than raised by this process:
// its own faults carry a code of the kernel's, its own abort() its own pid.
OUTSIDE_SIGNAL_PATH bool sentByAnotherProcess(const siginfo_t* info) {
    return info != nullptr && info->si_code <= 0 && info->si_pid != getpid();
}

// Ends the process by `signal` with its default action, through the kernel alone: a signal sent
// from outside may have come in the middle of anything, a sanitizer's runtime among it, which
// its own sigaction and raise would enter again.
[[noreturn]] OUTSIDE_SIGNAL_PATH void endByDefaultAction(int signal) {
    struct {
        void (*handler)(int);
        unsigned long flags;
        void (*restorer)();
        unsigned long mask;
    } byDefault{SIG_DFL, 0, nullptr, 0};
    syscall(SYS_rt_sigaction, signal, &byDefault, nullptr, sizeof byDefault.mask);
    // Taken at once, also where the handler runs with its signal held back.
    const unsigned long only = 1UL << (signal - 1);
    syscall(SYS_rt_sigprocmask, SIG_UNBLOCK, &only, nullptr, sizeof only);
    syscall(SYS_tgkill, getpid(), static_cast<pid_t>(syscall(SYS_gettid)), signal);
    _exit(128 + signal);
}

OUTSIDE_SIGNAL_PATH void onFaultWhileStarting(int signal, siginfo_t* info, void*) {
    const bool sent = sentByAnotherProcess(info);
    if (!sent && x11StartingUp() && anXConnectionClosed())
        endCutStart("the connection to the X server was lost", true);
    for (int i = 0; i < 3; ++i) {
        if (kFaults[i] != signal) continue;
        const bool byDefault = gFaultBefore[i].sa_handler == SIG_DFL && (gFaultBefore[i].sa_flags & SA_SIGINFO) == 0;
        if (sent && byDefault) endByDefaultAction(signal);
        sigaction(signal, &gFaultBefore[i], nullptr);
    }
    // A fault comes again from the same instruction; a signal that was sent or raised does not,
    // so it is raised again for the handler from before (the default: the end by that signal,
    // with its core).
    if (sent || signal == SIGABRT) raise(signal);
}

}  // namespace

void beginX11StartUp(int lostStatus) {
    gStartLostStatus = lostStatus < 0 ? 1 : lostStatus;
    if (gFaultHandlers.exchange(true)) return;
    struct sigaction action{};
    action.sa_sigaction = &onFaultWhileStarting;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    for (int i = 0; i < 3; ++i) sigaction(kFaults[i], &action, &gFaultBefore[i]);
}

void endX11StartUp() {
    // A connection the server closed while the game started is the start's loss, also when no
    // request has met it yet: the first to meet it could be the GL libraries' presenting, which
    // would go on from what Xlib answers for a display that is gone.
    if (x11StartingUp() && anXConnectionClosed()) endCutStart("the connection to the X server was lost");
    gStartLostStatus = -1;
    if (!gFaultHandlers.exchange(false)) return;
    for (int i = 0; i < 3; ++i) sigaction(kFaults[i], &gFaultBefore[i], nullptr);
}

bool x11StartingUp() { return gStartLostStatus.load() >= 0; }

RecursiveLock& x11DisplayLock() {
    // Never destroyed: a thread may still take it while the process ends.
    static RecursiveLock& lock = *new RecursiveLock();
    return lock;
}

void holdStartAt(const char* point) {
    const char* held = std::getenv("ZEMVO_HOLD_START");
    if (held == nullptr || std::strcmp(held, point) != 0) return;
    char name[16];
    std::snprintf(name, sizeof name, "held-%s", point);
    prctl(PR_SET_NAME, name);
    // Signals are still taken here: a handled one (SDL's close request) returns to the hold.
    for (;;) pause();
}

void endX11StartUpOnLoss(const char* what) {
    if (x11StartingUp()) endCutStart(what);
}

void x11MakingWindow(bool making) { gMakingWindow = making; }

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// The watched window's id. Written on the main thread before any error about the window can
// arrive.
std::atomic<unsigned long> gWatched{0};
Display* gDisplay = nullptr;
std::atomic<bool> gLost{false};
// The connection to the X server is gone: no call may reach Xlib any more (it could wait forever
// for a server that is not there).
std::atomic<bool> gConnectionLost{false};
// Whether the loss was handed out as a close request (once per window).
bool gReported = false;
bool gInstalled = false;
// The GLX extension's first error code (-1 without GLX): its errors about a drawable that is no
// longer there count too.
std::atomic<int> gGlxFirstError{-1};

// The kinds of protocol error logged so far: error code, request major and minor code.
struct ErrorKind {
    unsigned char error = 0, request = 0, minor = 0;
};
constexpr int kMaxKinds = 64;
std::mutex gKindsLock;
ErrorKind gKinds[kMaxKinds];
int gKindCount = 0;

bool isGoneError(const XErrorEvent& error) {
    if (error.error_code == BadWindow || error.error_code == BadDrawable) return true;
    const int glx = gGlxFirstError.load();
    if (glx < 0) return false;
    // GLXBadDrawable, GLXBadCurrentWindow, GLXBadCurrentDrawable, GLXBadWindow.
    for (int code : {2, 5, 11, 12})
        if (error.error_code == glx + code) return true;
    return false;
}

// True the first time a kind is seen in this run (and while more kinds fit than any run meets).
bool firstOfItsKind(const XErrorEvent& error) {
    std::lock_guard<std::mutex> hold(gKindsLock);
    for (int i = 0; i < gKindCount; ++i)
        if (gKinds[i].error == error.error_code && gKinds[i].request == error.request_code &&
            gKinds[i].minor == error.minor_code)
            return false;
    if (gKindCount == kMaxKinds) return false;
    gKinds[gKindCount++] = {error.error_code, error.request_code, error.minor_code};
    return true;
}

int onXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = gWatched.load();
    const bool gone = isGoneError(*error);
    // During the start the libraries would go on from what the failed request left (SDL takes a
    // failed query's empty answer for the window's attributes).
    if (gone && x11StartingUp() && (gMakingWindow || (watched != 0 && error->resourceid == watched)))
        endCutStart("the game's window was destroyed");
    if (watched != 0 && error->resourceid == watched && gone) gLost = true;
    // Once the window is gone, the requests still made on it and on what hung on it (its GL
    // drawable, its graphics contexts) fail until the game has closed: none of that matters.
    if (gLost) return 0;
    if (!firstOfItsKind(*error)) return 0;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error %d (%s) on request %d.%d, resource 0x%lx: ignored, the game goes on\n",
                 error->error_code, text, error->request_code, error->minor_code, error->resourceid);
    return 0;
}

int onXIOError(Display*) {
    if (x11StartingUp()) endCutStart("the connection to the X server was lost");
    if (!gConnectionLost.exchange(true))
        std::fprintf(stderr, "The connection to the X server was lost: the game saves and ends\n");
    gLost = true;
    return 0;
}

// Called after onXIOError instead of ending the process: Xlib answers every later call on the
// display without talking to the server, and the game ends through its close request.
// Before calling the handlers, Xlib takes the display's user lock (XLockDisplay's) for the
// thread that met the error, and keeps it when they return: every other thread's next call on
// the display (the event pump, the drawing thread's presenting, a library's destructor at the
// process's end) would wait for that thread forever, also once it has ended. The lock is given
// back here, so those calls find the display marked broken and return at once.
void onXIOErrorExit(Display* display, void*) {
    gConnectionLost = true;
    gLost = true;
    XUnlockDisplay(display);
}

// Xlib's own converter of a DestroyNotify from the wire, which onDestroyFromWire calls first.
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
std::atomic<WireToEvent> gDestroyFromWire{nullptr};

// Every DestroyNotify read from the server passes here, also inside a library's wait for an
// event that a destroyed window never sends (SDL waits so for the window's MapNotify).
Bool onDestroyFromWire(Display* display, XEvent* event, xEvent* wire) {
    const WireToEvent convert = gDestroyFromWire.load();
    const Bool converted = convert ? convert(display, event, wire) : False;
    if (converted && event->type == DestroyNotify && x11StartingUp()) {
        const unsigned long watched = gWatched.load();
        if (watched != 0 && event->xdestroywindow.window == watched) endCutStart("the game's window was destroyed");
    }
    return converted;
}

bool gConnectionHandlers = false;

// The X display and window of an SDL window; false when it is not on X11.
bool x11Of(void* sdlWindow, Display*& display, Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!sdlWindow || !SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) ||
        info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}

}  // namespace

void installX11ConnectionHandlers() {
    if (gConnectionHandlers) return;
    gConnectionHandlers = true;
    XSetIOErrorHandler(&onXIOError);
    // A write to a connection the server has closed (the server killed, xkill) must come back as
    // an error, which Xlib turns into the lost connection above, instead of ending the process
    // with SIGPIPE before the players are saved.
    std::signal(SIGPIPE, SIG_IGN);
}

void installX11ErrorHandlers() {
    if (gInstalled) return;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || SDL_strcmp(driver, "x11") != 0) return;
    installX11ConnectionHandlers();
    XSetErrorHandler(&onXError);
    gInstalled = true;
}

void watchX11Window(void* sdlWindow) {
    Display* display = nullptr;
    Window window = 0;
    if (!x11Of(sdlWindow, display, window)) return;
    installX11ErrorHandlers();
    int opcode = 0, firstEvent = 0, firstError = 0;
    gGlxFirstError = XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError) ? firstError : -1;
    gWatched = window;
    gDisplay = display;
    gLost = false;
    gReported = false;
    XSetIOErrorExitHandler(display, &onXIOErrorExit, nullptr);
    // The X events reach the event queue as window-manager events, the window's DestroyNotify
    // among them (SDL selects the structure events on its windows).
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Every DestroyNotify read from now on is seen as it arrives.
    const WireToEvent previous = XESetWireToEvent(display, DestroyNotify, &onDestroyFromWire);
    if (previous != &onDestroyFromWire) gDestroyFromWire = previous;
    // What SDL's requests on the window met so far comes in now: an error about the window, or
    // its DestroyNotify read before the converter above was in place, which is taken here.
    XSync(display, False);
    XEvent destroyed;
    if (XCheckTypedWindowEvent(display, window, DestroyNotify, &destroyed)) {
        if (x11StartingUp()) endCutStart("the game's window was destroyed");
        XPutBackEvent(display, &destroyed);
    }
}

bool x11HoldWindowForGl(void* sdlWindow) {
    Display* display = nullptr;
    Window window = 0;
    if (!x11Of(sdlWindow, display, window)) return true;
    if (x11ConnectionLost()) return false;
    XGrabServer(display);
    // Asked under the grab: the answer holds until the grab is released. An error about the
    // window ends the start in the error handler.
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) != 0 && !x11WindowLost()) return true;
    if (x11StartingUp()) endCutStart("the game's window was destroyed");
    XUngrabServer(display);
    XFlush(display);
    return false;
}

void x11ReleaseWindowForGl(void* sdlWindow) {
    Display* display = nullptr;
    Window window = 0;
    if (!x11Of(sdlWindow, display, window) || x11ConnectionLost()) return;
    XUngrabServer(display);
    XFlush(display);
}

bool isX11WindowDestroyedEvent(const void* sdlEvent) {
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    if (!event || event->type != SDL_SYSWMEVENT || !event->syswm.msg || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    const unsigned long watched = gWatched.load();
    if (x.type != DestroyNotify || watched == 0 || x.xdestroywindow.window != watched) return false;
    if (x11StartingUp()) endCutStart("the game's window was destroyed");
    gLost = true;
    return true;
}

bool x11WindowLost() { return gLost.load(); }

bool x11ConnectionLost() { return gConnectionLost.load(); }

bool takeX11WindowLoss() {
    if (!gLost.load() || gReported) return false;
    gReported = true;
    return true;
}

namespace {

// The first item of a window's property of type `type` (32-bit items), or 0.
unsigned long windowProperty(Window window, Atom property, Atom type, std::vector<unsigned long>* all = nullptr) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(gDisplay, window, property, 0, 64, False, type, &actualType, &format, &count, &after,
                           &data) != Success)
        return 0;
    unsigned long first = 0;
    if (data && format == 32 && count > 0) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        first = items[0];
        if (all) all->assign(items, items + count);
    }
    if (data) XFree(data);
    return first;
}

}  // namespace

bool x11WindowManagerRunning() {
    if (!gDisplay || gLost) return false;
    // A manager of the extended window-manager hints names a child window of its own on the root
    // window, which names itself; a manager that is gone leaves the root's name behind.
    const Atom check = XInternAtom(gDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    const Window root = DefaultRootWindow(gDisplay);
    const Window child = windowProperty(root, check, XA_WINDOW);
    if (child != 0 && windowProperty(child, check, XA_WINDOW) == child) return true;
    // Any other manager owns the screen's manager selection.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(gDisplay));
    return XGetSelectionOwner(gDisplay, XInternAtom(gDisplay, selection.c_str(), False)) != None;
}

int x11WindowFullScreenState() {
    const Window window = gWatched.load();
    if (!gDisplay || window == 0 || gLost) return -1;
    std::vector<unsigned long> states;
    windowProperty(window, XInternAtom(gDisplay, "_NET_WM_STATE", False), XA_ATOM, &states);
    const Atom full = XInternAtom(gDisplay, "_NET_WM_STATE_FULLSCREEN", False);
    return std::find(states.begin(), states.end(), full) != states.end() ? 1 : 0;
}

int x11WindowViewable() {
    const Window window = gWatched.load();
    if (!gDisplay || window == 0 || gLost) return -1;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(gDisplay, window, &attributes)) return -1;
    return attributes.map_state == IsViewable ? 1 : 0;
}

bool isX11WindowMappedEvent(const void* sdlEvent) {
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    if (!event || event->type != SDL_SYSWMEVENT || !event->syswm.msg || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    const unsigned long watched = gWatched.load();
    return watched != 0 && x.type == MapNotify && x.xmap.window == watched;
}

void x11PlaceWindow(int x, int y, int w, int h) {
    const Window window = gWatched.load();
    if (!gDisplay || window == 0 || gLost || w <= 0 || h <= 0) return;
    XMoveResizeWindow(gDisplay, window, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XRaiseWindow(gDisplay, window);
    XSync(gDisplay, False);
}

void x11Sync() {
    if (gDisplay && !gLost) XSync(gDisplay, False);
}

bool isX11WindowReshapedEvent(const void* sdlEvent, int& w, int& h) {
    const auto* event = static_cast<const SDL_Event*>(sdlEvent);
    if (!event || event->type != SDL_SYSWMEVENT || !event->syswm.msg || event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = event->syswm.msg->msg.x11.event;
    const unsigned long watched = gWatched.load();
    if (watched == 0) return false;
    if (x.type == ConfigureNotify && x.xconfigure.window == watched) {
        w = x.xconfigure.width;
        h = x.xconfigure.height;
        return true;
    }
    if (x.type == PropertyNotify && x.xproperty.window == watched && gDisplay &&
        x.xproperty.atom == XInternAtom(gDisplay, "_NET_WM_STATE", False)) {
        w = h = 0;
        return true;
    }
    return false;
}

#else

bool x11WindowManagerRunning() { return false; }
int x11WindowFullScreenState() { return -1; }
int x11WindowViewable() { return -1; }
bool isX11WindowMappedEvent(const void*) { return false; }
void x11PlaceWindow(int, int, int, int) {}
void x11Sync() {}
bool isX11WindowReshapedEvent(const void*, int&, int&) { return false; }

void installX11ErrorHandlers() {}
void installX11ConnectionHandlers() {}
bool x11HoldWindowForGl(void*) { return true; }
void x11ReleaseWindowForGl(void*) {}
void watchX11Window(void*) {}
bool isX11WindowDestroyedEvent(const void*) { return false; }
bool x11WindowLost() { return false; }
bool x11ConnectionLost() { return false; }
bool takeX11WindowLoss() { return false; }

#endif

}  // namespace plat
