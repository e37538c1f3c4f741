// A second copy of the game started while one plays on the same user folder, both the real
// executable on an X server of the test's own under openbox and icewm: the copy shows its box and
// nothing else (no window of its own on the server, the box the one new window the manager
// manages, titled with the game's name), says one line on stderr, and ends with status 108 when
// the player presses the box's OK (a click of the hand, XTest) or closes it (the manager's close,
// WM_DELETE_WINDOW). In the AddressSanitizer build the status is the same: a leak report would
// change it. The box is kept in build/test-output/second-copy-*.png.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/GpuImage.h"
#include "platform/PlatformTime.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;

// The shipped strings' "windowname_txt_premium".
const char* const kGameName = "Nonogram";
// The colours of SDL's X11 box: its background and its buttons' face.
constexpr unsigned long kBoxBackground = 0x383635;
constexpr unsigned long kButtonFace = 0x696663;

// The executable started in the game folder on `display`, with the test's user data below the
// folder and its stderr in `errors`: a real box on the test's server, no headless boxes, no
// offscreen video.
ztest::ExecutableChild::Start gameStart(const gametest::GameFolder& folder, const std::string& display,
                                        const fs::path& errors) {
    return {.dir = folder.dir,
            .environment = ztest::environmentWith({"DISPLAY=" + display, "XDG_DATA_HOME=" + folder.userData().string()},
                                                  {"ZEMVO_HEADLESS", "SDL_VIDEODRIVER"}),
            .errors = errors};
}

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

// Whether process `pid` holds a lock on the file `path` (as /proc/locks lists it).
bool holdsLock(pid_t pid, const fs::path& path) {
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream words(line);
        std::string number, kind, mode, access, owner, where;
        words >> number >> kind >> mode >> access >> owner >> where;
        if (owner != std::to_string(pid)) continue;
        const std::size_t colon = where.rfind(':');
        if (colon != std::string::npos && where.substr(colon + 1) == std::to_string(file.st_ino)) return true;
    }
    return false;
}

// The X server as another client sees it (a pager, xprop, xwininfo).
class Looker {
public:
    explicit Looker(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}
    ~Looker() {
        if (m_display) XCloseDisplay(m_display);
    }
    Looker(const Looker&) = delete;
    Looker& operator=(const Looker&) = delete;
    bool open() const { return m_display != nullptr; }

    // The windows the manager manages (_NET_CLIENT_LIST).
    std::set<Window> clients() {
        std::set<Window> out;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(m_display, DefaultRootWindow(m_display), atom("_NET_CLIENT_LIST"), 0, 4096, False,
                               XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
            data && format == 32) {
            const auto* windows = reinterpret_cast<const unsigned long*>(data);
            for (unsigned long i = 0; i < count; ++i) out.insert(static_cast<Window>(windows[i]));
        }
        if (data) XFree(data);
        return out;
    }

    // Every window on the server, mapped or not, whose _NET_WM_PID is `pid`.
    // Whether the manager manages a window of process `pid`.
    bool manages(pid_t pid) {
        for (Window client : clients())
            if (pidOf(client) == pid) return true;
        return false;
    }

    std::vector<Window> windowsOf(pid_t pid) {
        std::vector<Window> out;
        collect(DefaultRootWindow(m_display), pid, out);
        return out;
    }

    // The window's title (_NET_WM_NAME, else WM_NAME); empty when it has none or is gone.
    std::string title(Window window) {
        const std::string name = textProperty(window, atom("_NET_WM_NAME"));
        return name.empty() ? textProperty(window, XA_WM_NAME) : name;
    }

    // The window's pixels as 0xRRGGBB, row by row; empty when they cannot be read.
    std::vector<unsigned long> pixels(Window window, int& width, int& height) {
        std::vector<unsigned long> out;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_display, window, &attributes)) return out;
        width = attributes.width;
        height = attributes.height;
        XImage* image = XGetImage(m_display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return out;
        out.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) out.push_back(XGetPixel(image, x, y) & 0xffffff);
        XDestroyImage(image);
        return out;
    }

    // What the manager sends when the player closes the window with its close button.
    void askToClose(Window window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(atom("WM_DELETE_WINDOW"));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XSync(m_display, False);
    }

private:
    Atom atom(const char* name) { return XInternAtom(m_display, name, False); }

    static int ignoreError(Display*, XErrorEvent*) { return 0; }

    std::string textProperty(Window window, Atom property) {
        XErrorHandler previous = XSetErrorHandler(&ignoreError);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string out;
        if (XGetWindowProperty(m_display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                               &after, &data) == Success &&
            data && format == 8)
            out.assign(reinterpret_cast<const char*>(data), count);
        if (data) XFree(data);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        return out;
    }

    // The window's _NET_WM_PID; 0 when it has none or is gone.
    pid_t pidOf(Window window) {
        XErrorHandler previous = XSetErrorHandler(&ignoreError);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t out = 0;
        if (XGetWindowProperty(m_display, window, atom("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data) == Success &&
            data && format == 32 && count == 1)
            out = static_cast<pid_t>(*reinterpret_cast<const unsigned long*>(data));
        if (data) XFree(data);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        return out;
    }

    void collect(Window window, pid_t pid, std::vector<Window>& out) {
        if (pidOf(window) == pid) out.push_back(window);
        // A window may go while it is asked about.
        XErrorHandler previous = XSetErrorHandler(&ignoreError);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int n = 0;
        const bool listed = XQueryTree(m_display, window, &root, &parent, &children, &n) != 0;
        XSync(m_display, False);
        XSetErrorHandler(previous);
        if (!listed) return;
        for (unsigned int i = 0; i < n; ++i) collect(children[i], pid, out);
        if (children) XFree(children);
    }

    Display* m_display;
};

// The middle of the box's button, from its pixels; false when no button shows.
bool buttonMiddle(const std::vector<unsigned long>& pixels, int width, int height, int& x, int& y) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px)
            if (pixels[static_cast<std::size_t>(py) * width + px] == kButtonFace) {
                left = std::min(left, px);
                right = std::max(right, px);
                top = std::min(top, py);
                bottom = std::max(bottom, py);
            }
    if (right < 0) return false;
    x = (left + right) / 2;
    y = (top + bottom) / 2;
    return true;
}

void savePng(const std::string& name, const std::vector<unsigned long>& pixels, int width, int height) {
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size() * 4);
    for (unsigned long p : pixels)
        for (std::uint8_t channel : {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p), std::uint8_t(255)})
            rgba.push_back(channel);
    const fs::path dir = ztest::binaryDir() / "test-output";
    fs::create_directories(dir);
    plat::writePng((dir / (name + ".png")).string(), rgba.data(), width, height);
}

enum class Answer { PressOk, CloseBox };

class SecondCopyOnXTest : public ::testing::TestWithParam<ztest::ManagerCase> {};

// One second copy, answered `how`: its windows, its box, its line and its status.
void secondCopy(const std::string& name, const gametest::GameFolder& folder, const std::string& display, Answer how) {
    SCOPED_TRACE(name);
    Looker x(display);
    ASSERT_TRUE(x.open());
    const std::set<Window> before = x.clients();
    const fs::path errors = folder.dir / (name + "-stderr");
    ztest::ExecutableChild copy(gameStart(folder, display, errors));
    ASSERT_GT(copy.pid(), 0);

    // Until its box stands drawn, the copy may show nothing else; whatever it showed is named.
    Window box = 0;
    std::vector<std::string> seen;
    int width = 0, height = 0;
    std::vector<unsigned long> pixels;
    const bool up = waitFor(20.0, [&] {
        for (Window own : x.windowsOf(copy.pid())) seen.push_back("a window of its own, \"" + x.title(own) + "\"");
        box = 0;
        for (Window client : x.clients()) {
            if (before.count(client)) continue;
            if (box || x.title(client) != kGameName) seen.push_back("a new window \"" + x.title(client) + "\"");
            else box = client;
        }
        if (copy.ended() || !box) return copy.ended();
        pixels = x.pixels(box, width, height);
        return !pixels.empty() && pixels[0] == kBoxBackground;
    });
    std::set<std::string> shown(seen.begin(), seen.end());
    for (const std::string& what : shown) ADD_FAILURE() << "besides its box the copy showed " << what;
    ASSERT_TRUE(up) << "no box titled \"" << kGameName << "\" came up" << (box ? " drawn" : "");
    ASSERT_FALSE(copy.ended()) << "the copy ended without its box (status " << copy.status() << ")";
    savePng(name, pixels, width, height);

    if (how == Answer::PressOk) {
        int bx = 0, by = 0;
        ASSERT_TRUE(buttonMiddle(pixels, width, height, bx, by)) << "the box shows no button";
        ztest::xClick(display, box, bx, by);
    } else {
        x.askToClose(box);
    }
    ASSERT_TRUE(waitFor(10.0, [&] { return copy.ended(); })) << "the copy did not end once its box was answered";
    ASSERT_TRUE(WIFEXITED(copy.status())) << "ended by signal " << WTERMSIG(copy.status());
    EXPECT_EQ(WEXITSTATUS(copy.status()), gametest::kStatusFailed);
    // One line, the game's own.
    const std::string said = gametest::readFile(errors);
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n') << said;
}

}  // namespace

TEST_P(SecondCopyOnXTest, ShowsOnlyItsBoxWithTheGamesNameAndEndsWith108WhenAnswered) {
    const ztest::ManagerCase& c = GetParam();
    if (!ztest::installed(ztest::managerProgram(c.manager)))
        GTEST_SKIP() << ztest::managerProgram(c.manager) << " is not installed";
    ztest::XServer server("1280x1024x24", c.manager);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_TRUE(server.managerReady);
    const std::string prefix = std::string("second-copy-") + c.name;
    const gametest::GameFolder folder = gametest::gameFolder(prefix);

    // The first game plays once it holds the folder's lock and its window stands.
    ztest::ExecutableChild first(gameStart(folder, server.display, folder.dir / "first-stderr"));
    ASSERT_GT(first.pid(), 0);
    const fs::path lock = folder.userFolder() / "game.lock";
    Looker x(server.display);
    ASSERT_TRUE(x.open());
    ASSERT_TRUE(waitFor(30.0, [&] { return first.ended() || (holdsLock(first.pid(), lock) && x.manages(first.pid())); }) &&
                !first.ended())
        << "the first game did not come up: " << gametest::readFile(folder.dir / "first-stderr");

    secondCopy(prefix + "-ok", folder, server.display, Answer::PressOk);
    secondCopy(prefix + "-closed", folder, server.display, Answer::CloseBox);

    // The first game played on undisturbed, and ends as a desktop session asks.
    ASSERT_FALSE(first.ended()) << "the first game ended";
    kill(first.pid(), SIGTERM);
    ASSERT_TRUE(waitFor(20.0, [&] { return first.ended(); }));
    EXPECT_TRUE(WIFEXITED(first.status()) && WEXITSTATUS(first.status()) == gametest::kStatusOk);
}

INSTANTIATE_TEST_SUITE_P(UnderAManager, SecondCopyOnXTest,
                         ::testing::Values(ztest::kEveryManager[0], ztest::kEveryManager[1]),
                         [](const ::testing::TestParamInfo<ztest::ManagerCase>& info) {
                             return std::string(info.param.name);
                         });
