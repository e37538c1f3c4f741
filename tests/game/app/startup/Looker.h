#pragma once
// The X server as another client sees it (a pager, a task bar, xprop, xwininfo), for the tests
// that start the real game executable on a server of their own: the windows a manager manages,
// the windows of a process, their titles, states and pixels, and what a task bar asks of the
// manager (a close, a restore). Besides it, the look of the game's message box (SDL's X11 box).
#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/PlatformTime.h"
#include "tests/support/TimeLimits.h"

namespace gametest {

// The ways a player or the desktop asks the game to close: SIGTERM, SIGINT, the window's close.
enum class Close { Terminate, Interrupt, WindowClose };

inline const char* closeName(Close close) {
    switch (close) {
    case Close::Terminate: return "SIGTERM";
    case Close::Interrupt: return "SIGINT";
    case Close::WindowClose: return "the window's close";
    }
    return "";
}

// The shipped strings' "windowname_txt_premium".
inline const char* const kGameName = "Nonogram";
// The colours of SDL's X11 box: its background and its buttons' face.
constexpr unsigned long kBoxBackground = 0x383635;
constexpr unsigned long kButtonFace = 0x696663;

class Looker {
public:
    explicit Looker(const std::string& display);
    ~Looker();
    Looker(const Looker&) = delete;
    Looker& operator=(const Looker&) = delete;
    bool open() const { return m_display != nullptr; }

    // The windows the manager manages (_NET_CLIENT_LIST).
    std::set<Window> clients();
    // Whether the manager manages a window of process `pid`.
    bool manages(pid_t pid);
    // Every window on the server, mapped or not, whose _NET_WM_PID is `pid`.
    std::vector<Window> windowsOf(pid_t pid);
    // The window's title (_NET_WM_NAME, else WM_NAME); empty when it has none or is gone.
    std::string title(Window window);
    // The window's class (WM_CLASS's class part); empty when it has none or is gone.
    std::string windowClass(Window window);
    // Whether the manager keeps the window iconic (minimised): its WM_STATE says so and the
    // server has it unmapped.
    bool iconic(Window window);
    // Whether the window and all its ancestors are mapped, so the player can see it.
    bool viewable(Window window);
    // The window's pixels as 0xRRGGBB, row by row; empty when they cannot be read.
    std::vector<unsigned long> pixels(Window window, int& width, int& height);
    // What the manager sends when the player closes the window with its close button (or its
    // task-bar entry's close).
    void askToClose(Window window);
    // What a task bar asks of the manager when the player clicks a window's entry: the window
    // active, restored when it was minimised (_NET_ACTIVE_WINDOW).
    void activate(Window window);
    // What the window's own minimise box asks of the manager (XIconifyWindow).
    void minimise(Window window);

private:
    Atom atom(const char* name);
    std::string textProperty(Window window, Atom property);
    pid_t pidOf(Window window);
    void collect(Window window, pid_t pid, std::vector<Window>& out);

    Display* m_display;
};

// What a process of the game showed until its message box stood drawn.
struct LoneBox {
    Window box = 0;
    std::vector<unsigned long> pixels;
    int width = 0, height = 0;
    // Every other window seen meanwhile, named: one of the process's own or of its children's
    // (the box's processes), or another new window the manager managed.
    std::set<std::string> others;
};
// Waits up to `seconds` (scaled) for the box of process `pid`: one new managed window since
// `before`, titled with the game's name and drawn (its background shows); `box` stays 0 when
// none came, or when `ended` answered true first.
LoneBox waitForLoneBox(Looker& x, const std::set<Window>& before, pid_t pid, const std::function<bool()>& ended,
                       double seconds);

// The game's window and, over it, its message box, from exec on.
struct BoxOverWindow {
    // The game's own window (class ZEMVO), 0 until it was seen, and its pixels when it was last
    // seen viewable.
    Window window = 0;
    std::vector<unsigned long> windowPixels;
    int windowWidth = 0, windowHeight = 0;
    // Every title the window had whenever it was seen mapped or minimised (what its manager and
    // a task bar show), in the order seen (each once). Before its first map no client shows it.
    std::vector<std::string> titles;
    // The box: a new managed window, not the game's own, titled with the game's name and drawn.
    Window box = 0;
    std::vector<unsigned long> boxPixels;
    int boxWidth = 0, boxHeight = 0;
};
// Watches process `pid`'s windows up to `seconds` (scaled), until `done` answers true for what
// was seen so far or `ended` answers true. True when `done` held.
bool watchBoxOverWindow(Looker& x, const std::set<Window>& before, pid_t pid, const std::function<bool()>& ended,
                        double seconds, BoxOverWindow& seen, const std::function<bool(const BoxOverWindow&)>& done);

// Whether the window's pixels show the title screen, not the loading screen nor the title still
// fading in: its Play button is drawn in its own blue at full strength.
bool titleScreenShows(const std::vector<unsigned long>& pixels, int width, int height);

// The middle of the box's button, from its pixels; false when no button shows.
bool boxButtonMiddle(const std::vector<unsigned long>& pixels, int width, int height, int& x, int& y);
// Writes 0xRRGGBB pixels (as Looker::pixels reads them) to build/test-output/<name>.png.
void savePixels(const std::string& name, const std::vector<unsigned long>& pixels, int width, int height);

// Waits, up to `seconds` (scaled), for `done`; true once it held.
template <typename Condition>
bool waitFor(double seconds, Condition done) {
    const std::uint32_t limit = static_cast<std::uint32_t>(seconds * 1000.0 * ztest::timeScale());
    const std::uint32_t start = plat::millis();
    while (!done()) {
        if (plat::millis() - start > limit) return false;
        plat::sleepMs(20);
    }
    return true;
}

}  // namespace gametest
