#pragma once
// An X server of a test's own (Xvfb) on a display it picks itself (-displayfd), with a window
// manager on it when asked; both are ended when the object goes. `display` stays empty when the
// server did not start.
//
// The functions below the class talk to such a server as another client would (a player's hands,
// a window manager's tools): each opens its own connection to `display`.
#include <sys/types.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace ztest {

enum class WindowManager { Absent, Matchbox, Openbox, IceWm };

// The manager's program name ("openbox"), empty for Absent.
std::string managerProgram(WindowManager manager);

// The desktops a test tries the game on: openbox, icewm and no manager, each with the name its
// test cases and screenshots go by.
struct ManagerCase {
    const char* name;
    WindowManager manager;
};
void PrintTo(const ManagerCase& c, std::ostream* os);
extern const ManagerCase kEveryManager[3];

// What the manager is started with besides its own defaults: arguments after its own, and
// variables ("NAME=value") added to its environment (a configuration of the test's own).
struct ManagerSettings {
    std::vector<std::string> arguments = {};
    std::vector<std::string> environment = {};
};

// The manager's configuration, written below `dir`, that maps every window of class ZEMVO (the
// game's) minimised at its first map, as a "start minimised" setting does (openbox's
// per-application <iconic>, icewm's startMinimized). Openbox or icewm only.
ManagerSettings startMinimised(WindowManager manager, const std::string& dir);

class XServer {
public:
    // `screen` as Xvfb takes it ("1280x1024x24"). With a manager, the constructor returns once
    // the manager has taken the screen (it owns the screen's manager selection, or names its own
    // window on the root) and maps windows (one of the test's own, gone again), at most ten
    // seconds (grown by timeScale()) for each after starting it. `arguments` go to Xvfb besides
    // (-maxclients 64).
    explicit XServer(const std::string& screen = "1280x1024x24", WindowManager manager = WindowManager::Absent,
                     const std::vector<std::string>& arguments = {});
    // A server of several screens, numbered from 0 in the order given; the manager, when asked,
    // runs on screen `managerScreen` (the screen DISPLAY=:N.S names; a manager takes only that).
    XServer(const std::vector<std::string>& screens, WindowManager manager, int managerScreen,
            const std::vector<std::string>& arguments = {}, const ManagerSettings& settings = {});
    // Ends the manager and the server, each given ten seconds (scaled) after SIGTERM; one that
    // is still there then is killed and the test fails, naming it.
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The manager's process (-1 without one), for a test that ends it under the game.
    pid_t managerPid() const { return m_manager; }
    // Whether `pid` is the server's or its manager's process: what a test that collects the
    // processes left behind must not count.
    bool owns(pid_t pid) const { return pid > 0 && (pid == m_server || pid == m_manager); }
    // The server's process, for a test that ends the server under its clients.
    pid_t serverPid() const { return m_server; }
    // Ends the server at once (SIGKILL), as a crash does, and keeps its display number from any
    // other server until this object goes: a client that connects only afterwards (a game still
    // starting) finds no server there, never the server of another test that took the number.
    void killKeepingDisplay();

    // ":N", or empty.
    std::string display;
    // Whether the manager asked for runs on the display.
    bool managerReady = false;

private:
    pid_t m_server = -1, m_manager = -1;
    // The socket that holds the display's name after killKeepingDisplay; -1 without one.
    int m_heldName = -1;
    // The display's lock file, made this process's after killKeepingDisplay; empty without one.
    std::string m_heldLock;
};

// While it lives, DISPLAY names `display` and SDL's video driver is X11, for a game or a window
// that a test starts on its own server (a death test's child takes both from the environment);
// the values from before are put back when it goes.
class OnDisplay {
public:
    explicit OnDisplay(const std::string& display);
    ~OnDisplay();
    OnDisplay(const OnDisplay&) = delete;
    OnDisplay& operator=(const OnDisplay&) = delete;

private:
    std::string m_display, m_driver;
    bool m_hadDisplay = false, m_hadDriver = false;
};

// Whether /usr/bin/`program` is there to be run.
bool installed(const std::string& program);

// The window's size and its place on the screen as the X server has them; false when it cannot
// be asked.
struct XGeometry {
    int x = 0, y = 0, w = 0, h = 0;
};
bool xWindowGeometry(const std::string& display, unsigned long window, XGeometry& out);
// The number of the screen whose root the window stands on; -1 when it cannot be asked.
int xWindowScreen(const std::string& display, unsigned long window);
// 0xRRGGBB of the window's pixel (x, y), as the X server holds it (what the player sees); -1 when
// it cannot be read.
long long xWindowPixel(const std::string& display, unsigned long window, int x, int y);
// A click as a hand makes it, through XTest: the pointer moves to the window's pixel (x, y), the
// left button goes down and up, all sent at once.
void xClick(const std::string& display, unsigned long window, int x, int y);
// A hand's pointer and buttons through XTest, one at a time: the pointer to the window's pixel
// (x, y); X button `button` (1 left, 2 middle, 3 right, 4 and 5 the wheel, 8 and 9 the side
// buttons) down or up.
void xMovePointer(const std::string& display, unsigned long window, int x, int y);
void xButton(const std::string& display, int button, bool down);
// Asks for the window's size as another client does (xdotool windowsize): a manager decides, and
// with none the X server sizes the window at once.
void xResizeWindow(const std::string& display, unsigned long window, int w, int h);
// Asks the window manager, as its tools do (wmctrl -b), to add (1) or remove (0) states of the
// window: "_NET_WM_STATE_FULLSCREEN", or two at once ("_NET_WM_STATE_MAXIMIZED_VERT" and
// "_NET_WM_STATE_MAXIMIZED_HORZ").
void xRequestState(const std::string& display, unsigned long window, bool add, const std::string& first,
                   const std::string& second = "");

// A client that announces itself as the screen's window manager (the manager selection, the
// extended hints' check window) and then does nothing a manager does: windows map as they ask,
// and nobody answers a full-screen request. It holds its connection until it goes.
class SilentWindowManager {
public:
    explicit SilentWindowManager(const std::string& display);
    ~SilentWindowManager();
    SilentWindowManager(const SilentWindowManager&) = delete;
    SilentWindowManager& operator=(const SilentWindowManager&) = delete;

    bool ready() const { return m_display != nullptr; }

private:
    void* m_display = nullptr;
};

}  // namespace ztest
