#include "tests/support/XServer.h"

// Before Xlib, whose macros (None, Bool) would clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/support/ProcessTree.h"
#include "tests/support/TimeLimits.h"

extern char** environ;

namespace ztest {

namespace {

// Starts `argv` under `env` with its error output thrown away and `closeInChild` closed in it (-1:
// none); -1 on failure.
pid_t spawnQuiet(std::vector<std::string> argv, int closeInChild, char** env) {
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (closeInChild >= 0) posix_spawn_file_actions_addclose(&actions, closeInChild);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

long long nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Errors of the test's own requests (a window already gone) are not the test's end.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// The first 32-bit item of a window's property of `type`, or 0.
unsigned long windowItem(Display* display, Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long item = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actual, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
        item = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return item;
}

// Whether a manager has taken the connection's default screen: it owns the screen's manager
// selection, or names a window of its own on the root that names itself (the extended hints'
// check).
bool managerRuns(Display* display) {
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    if (XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != None) return true;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window child = windowItem(display, DefaultRootWindow(display), check, XA_WINDOW);
    return child != 0 && windowItem(display, child, check, XA_WINDOW) == child;
}

// Whether the manager maps a window of the test's own, asked for again every 100 ms: one that has
// just taken the screen may still drop a map asked for while it starts up (openbox does for some
// tens of milliseconds after it names its check window). The window goes again.
bool managerMapsWindows(Display* display, long long deadline) {
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(display, probe, StructureNotifyMask);
    bool mapped = false;
    long long nextMap = 0;
    while (!mapped && nowMs() < deadline) {
        if (nowMs() >= nextMap) {
            XMapWindow(display, probe);
            nextMap = nowMs() + 100;
        }
        XEvent event;
        mapped = XCheckTypedWindowEvent(display, probe, MapNotify, &event);
        if (!mapped) usleep(10 * 1000);
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    return mapped;
}

struct Connection {
    explicit Connection(const std::string& name) : display(XOpenDisplay(name.c_str())) {}
    ~Connection() {
        if (display) XCloseDisplay(display);
    }
    Display* display;
};

}  // namespace

std::string managerProgram(WindowManager manager) {
    switch (manager) {
    case WindowManager::Matchbox: return "matchbox-window-manager";
    case WindowManager::Openbox: return "openbox";
    case WindowManager::IceWm: return "icewm";
    case WindowManager::Absent: break;
    }
    return "";
}

const ManagerCase kEveryManager[3] = {
    {"openbox", WindowManager::Openbox},
    {"icewm", WindowManager::IceWm},
    {"none", WindowManager::Absent},
};

void PrintTo(const ManagerCase& c, std::ostream* os) { *os << c.name; }

ManagerSettings startMinimised(WindowManager manager, const std::string& dir) {
    namespace fs = std::filesystem;
    if (manager == WindowManager::Openbox) {
        const fs::path rc = fs::path(dir) / "openbox-rc.xml";
        std::ofstream(rc) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                             "  <applications>\n"
                             "    <application class=\"ZEMVO\"><iconic>yes</iconic></application>\n"
                             "  </applications>\n"
                             "</openbox_config>\n";
        return {.arguments = {"--config-file", rc.string()}};
    }
    const fs::path config = fs::path(dir) / "icewm";
    fs::create_directories(config);
    std::ofstream(config / "winoptions") << "ZEMVO.startMinimized: 1\n";
    return {.environment = {"ICEWM_PRIVCFG=" + config.string()}};
}

OnDisplay::OnDisplay(const std::string& display) {
    if (const char* value = std::getenv("DISPLAY")) {
        m_hadDisplay = true;
        m_display = value;
    }
    if (const char* value = std::getenv("SDL_VIDEODRIVER")) {
        m_hadDriver = true;
        m_driver = value;
    }
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

OnDisplay::~OnDisplay() {
    const auto restore = [](const char* variable, bool had, const std::string& value) {
        if (had) setenv(variable, value.c_str(), 1);
        else unsetenv(variable);
    };
    restore("DISPLAY", m_hadDisplay, m_display);
    restore("SDL_VIDEODRIVER", m_hadDriver, m_driver);
}

bool installed(const std::string& program) { return access(("/usr/bin/" + program).c_str(), X_OK) == 0; }

XServer::XServer(const std::string& screen, WindowManager manager, const std::vector<std::string>& arguments)
    : XServer(std::vector<std::string>{screen}, manager, 0, arguments) {}

XServer::XServer(const std::vector<std::string>& screens, WindowManager manager, int managerScreen,
                 const std::vector<std::string>& arguments, const ManagerSettings& settings) {
    int ends[2];
    if (pipe(ends) != 0) return;
    std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", std::to_string(ends[1])};
    for (std::size_t i = 0; i < screens.size(); ++i) argv.insert(argv.end(), {"-screen", std::to_string(i), screens[i]});
    argv.insert(argv.end(), {"-nolisten", "tcp", "-noreset"});
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    m_server = spawnQuiet(argv, ends[0], environ);
    close(ends[1]);
    // The server writes its display number once it accepts connections.
    std::string number;
    pollfd wait{ends[0], POLLIN, 0};
    char c = 0;
    const int limitMs = static_cast<int>(10000 * timeScale());
    while (m_server > 0 && poll(&wait, 1, limitMs) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) return;
    display = ":" + number;
    if (manager == WindowManager::Absent) return;
    // The manager's own environment names the display and its screen.
    const std::string managed = managerScreen == 0 ? display : display + "." + std::to_string(managerScreen);
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0) variables.emplace_back(*e);
    variables.push_back("DISPLAY=" + managed);
    variables.insert(variables.end(), settings.environment.begin(), settings.environment.end());
    std::vector<char*> env;
    for (std::string& v : variables) env.push_back(v.data());
    env.push_back(nullptr);
    std::vector<std::string> program = {"/usr/bin/" + managerProgram(manager)};
    if (manager == WindowManager::Matchbox) program.insert(program.end(), {"-use_titlebar", "no"});
    if (manager == WindowManager::Openbox) program.push_back("--sm-disable");
    program.insert(program.end(), settings.arguments.begin(), settings.arguments.end());
    m_manager = spawnQuiet(program, -1, env.data());
    if (m_manager <= 0) return;
    // Until the manager has taken the root window's events, a window mapped now would not be
    // managed.
    Connection x(managed);
    if (!x.display) return;
    // A window the manager named may be gone by the time it is asked about.
    XErrorHandler previous = XSetErrorHandler(&ignoreError);
    const long long deadline = nowMs() + limitMs;
    while (!(managerReady = managerRuns(x.display)) && nowMs() < deadline) usleep(10 * 1000);
    if (managerReady) managerReady = managerMapsWindows(x.display, nowMs() + limitMs);
    XSetErrorHandler(previous);
}

XServer::~XServer() {
    // Each is asked to end and given ten seconds (scaled) for it; one still there then is killed,
    // and the test fails saying which, rather than waiting on it without end.
    constexpr std::uint32_t kEndLimitMs = 10000;
    for (pid_t pid : {m_manager, m_server}) {
        if (pid <= 0) continue;
        kill(pid, SIGTERM);
        if (!waitUntilGone(pid, kEndLimitMs)) {
            ADD_FAILURE() << (pid == m_server ? std::string("Xvfb") : "the window manager") << " (pid " << pid
                          << ") of display " << display << " did not end within " << kEndLimitMs / 1000.0 * timeScale()
                          << " s of SIGTERM; it is killed";
            kill(pid, SIGKILL);
            waitUntilGone(pid, kEndLimitMs);
        }
        // One that had just become a zombie as it was looked at is reaped here.
        waitpid(pid, nullptr, WNOHANG);
    }
    if (m_heldName >= 0) close(m_heldName);
    if (!m_heldLock.empty()) unlink(m_heldLock.c_str());
}

void XServer::killKeepingDisplay() {
    if (m_server <= 0 || display.empty()) return;
    // The display's lock file names the server; a killed server leaves it naming a process that
    // is gone, which the next server takes for stale. Made to name this live process before the
    // kill, it makes every server starting from now on (with -displayfd) pass the number by,
    // whichever of its sockets it would listen on.
    const std::string lock = "/tmp/.X" + display.substr(1) + "-lock";
    if (FILE* file = std::fopen(lock.c_str(), "w")) {
        std::fprintf(file, "%10d\n", static_cast<int>(getpid()));
        if (std::fclose(file) == 0) m_heldLock = lock;
    }
    kill(m_server, SIGKILL);
    // Reaped, the server has closed its sockets, and its name in the abstract namespace is free:
    // bound here, no server started from now on takes the number (Xvfb -displayfd goes on to the
    // next one), and a client finds nobody listening.
    const long long deadline = nowMs() + scaledLimitMs(10000);
    while (waitpid(m_server, nullptr, WNOHANG) == 0) {
        if (nowMs() > deadline) return;
        usleep(1000);
    }
    m_server = -1;
    m_heldName = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_heldName < 0) return;
    sockaddr_un name{};
    name.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
    std::memcpy(name.sun_path + 1, path.data(), std::min(path.size(), sizeof name.sun_path - 2));
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + path.size());
    if (bind(m_heldName, reinterpret_cast<sockaddr*>(&name), length) != 0) {
        close(m_heldName);
        m_heldName = -1;
    }
}

bool xWindowGeometry(const std::string& display, unsigned long window, XGeometry& out) {
    Connection x(display);
    if (!x.display) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, window, &attributes)) return false;
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(x.display, window, attributes.root, 0, 0, &rootX, &rootY, &child);
    out = {rootX, rootY, attributes.width, attributes.height};
    return true;
}

int xWindowScreen(const std::string& display, unsigned long window) {
    Connection x(display);
    if (!x.display) return -1;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.display, window, &attributes) || !attributes.screen) return -1;
    return XScreenNumberOfScreen(attributes.screen);
}

long long xWindowPixel(const std::string& display, unsigned long window, int px, int py) {
    Connection x(display);
    if (!x.display) return -1;
    XImage* image = XGetImage(x.display, window, px, py, 1, 1, AllPlanes, ZPixmap);
    if (!image) return -1;
    const long long pixel = static_cast<long long>(XGetPixel(image, 0, 0) & 0xffffff);
    XDestroyImage(image);
    return pixel;
}

namespace {

// Sends the pointer's move to the window's pixel (px, py), not yet flushed. XTest moves the
// pointer on the server's first screen only (its motion on another screen's root lands on the
// first's): to a window on another screen the pointer is warped, which the server delivers as the
// same crossing and motion events.
void fakeMotion(Display* display, unsigned long window, int px, int py) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) && attributes.screen &&
        XScreenNumberOfScreen(attributes.screen) != 0) {
        XWarpPointer(display, None, window, 0, 0, 0, 0, px, py);
        return;
    }
    Window child = 0;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), px, py, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, DefaultScreen(display), rootX, rootY, CurrentTime);
}

}  // namespace

void xClick(const std::string& display, unsigned long window, int px, int py) {
    Connection x(display);
    if (!x.display) return;
    fakeMotion(x.display, window, px, py);
    XTestFakeButtonEvent(x.display, 1, True, CurrentTime);
    XTestFakeButtonEvent(x.display, 1, False, CurrentTime);
    XSync(x.display, False);
}

void xMovePointer(const std::string& display, unsigned long window, int px, int py) {
    Connection x(display);
    if (!x.display) return;
    fakeMotion(x.display, window, px, py);
    XSync(x.display, False);
}

void xButton(const std::string& display, int button, bool down) {
    Connection x(display);
    if (!x.display) return;
    XTestFakeButtonEvent(x.display, static_cast<unsigned>(button), down ? True : False, CurrentTime);
    XSync(x.display, False);
}

void xResizeWindow(const std::string& display, unsigned long window, int w, int h) {
    Connection x(display);
    if (!x.display) return;
    XResizeWindow(x.display, window, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSync(x.display, False);
}

void xRequestState(const std::string& display, unsigned long window, bool add, const std::string& first,
                   const std::string& second) {
    Connection x(display);
    if (!x.display) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(x.display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? 1 : 0;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(x.display, first.c_str(), False));
    event.xclient.data.l[2] = second.empty() ? 0 : static_cast<long>(XInternAtom(x.display, second.c_str(), False));
    event.xclient.data.l[3] = 2;  // from a pager or a tool, as wmctrl sends it
    XSendEvent(x.display, DefaultRootWindow(x.display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(x.display, False);
}

SilentWindowManager::SilentWindowManager(const std::string& name) {
    Display* display = XOpenDisplay(name.c_str());
    if (!display) return;
    const Window root = DefaultRootWindow(display);
    const Window own = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (Window on : {root, own})
        XChangeProperty(display, on, check, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&own),
                        1);
    XSetSelectionOwner(display, XInternAtom(display, "WM_S0", False), own, CurrentTime);
    XSync(display, False);
    m_display = display;
}

SilentWindowManager::~SilentWindowManager() {
    if (m_display) XCloseDisplay(static_cast<Display*>(m_display));
}

}  // namespace ztest
