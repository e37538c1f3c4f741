// The `nonogram` executable loses its display while it starts: the connection cut (what xkill
// does), the X server killed or the game's window destroyed by another client the moment the
// window first exists, and the server killed at a random moment 0.1 to 1.0 s after exec. Each
// setup runs 20 times under openbox, icewm and no manager, several starts at once, each on an
// X server of its own. No run may end by a signal or through libX11's own exit; each prints one
// line of the game's about its display, with the status that line goes with.
// Then the server's client table full at exec and a place freed a few milliseconds later, swept
// over the moments the game connects (its video layer opens two connections): either a windowed start as any other, full screen still
// off in the player's game.xml, or the "No display" line alone and a failed status, nothing
// written.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformTime.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/startup/Looker.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 20;
// Starts at once, each with its own X server.
constexpr int kAtOnce = 3;
// How long a start may take to come to its window, and a cut start to its end, in seconds.
constexpr double kWindowLimit = 20.0;
constexpr double kEndLimit = 10.0;

// The game's own lines about its display.
const char* const kNoDisplay = "No display to show the game on";
const char* const kCutStart = "The display went while the game was starting";
const char* const kSaved = "The connection to the X server was lost: the game saves and ends";

std::uint32_t limitMs(double seconds) { return ztest::scaledLimitMs(seconds * 1000.0); }

int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The test's connections stay the test's: the games it starts (from any of its threads) do not
// inherit them.
void closeOnExec(Display* x) { fcntl(ConnectionNumber(x), F_SETFD, FD_CLOEXEC); }

// What became of one start.
struct Outcome {
    std::string name;
    bool ended = false;
    bool signalled = false;
    int signal = 0;
    int status = -1;
    std::string errors;
    bool userFilesWritten = false;
    // Something about the run that is a fault of the test's set-up, not the game's.
    std::string setupFault;
};

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game's lines about its display in what it wrote on stderr.
std::vector<std::string> displayLines(const std::string& errors) {
    std::vector<std::string> lines;
    std::istringstream in(errors);
    std::string line;
    while (std::getline(in, line))
        for (const char* start : {kNoDisplay, kCutStart, kSaved})
            if (line.rfind(start, 0) == 0) lines.push_back(line);
    return lines;
}

// The executable started in `dir` on `display` with its own user folder and its stderr in a file.
// SIGPIPE too takes its default action in it: the game must ignore it itself, for its X
// connection.
ztest::ExecutableChild::Start gameStart(const fs::path& dir, const std::string& display, const fs::path& userData,
                                        const fs::path& errors) {
    return {.dir = dir,
            .environment = ztest::environmentWith(
                {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11", "XDG_DATA_HOME=" + userData.string()}),
            .errors = errors,
            .discardOutput = true,
            .defaultSignals = {SIGINT, SIGTERM, SIGPIPE}};
}

void finish(ztest::ExecutableChild& game, Outcome& out, const fs::path& errors, const fs::path& userFolder) {
    if (!game.waitForEnd(limitMs(kEndLimit))) {
        kill(game.pid(), SIGKILL);
        game.waitForEnd(5000);
    } else {
        out.ended = true;
    }
    out.signalled = WIFSIGNALED(game.status());
    out.signal = out.signalled ? WTERMSIG(game.status()) : 0;
    out.status = WIFEXITED(game.status()) ? WEXITSTATUS(game.status()) : -1;
    out.errors = readAll(errors);
    out.userFilesWritten = fs::exists(userFolder / "game.xml") || fs::exists(userFolder / "players.xml");
}

enum class Loss { ConnectionCut, ServerKilled, WindowDestroyed, ServerKilledAtRandom };

// Waits for the CreateNotify of the game's window (1024 x 768, a child of the root) on a
// connection that listens to the root's children; 0 when the game ended first or none came.
// `seen` names the other windows created meanwhile.
unsigned long waitForGameWindow(Display* watcher, ztest::ExecutableChild& game, std::string& seen) {
    const std::uint32_t start = plat::millis();
    pollfd wait{ConnectionNumber(watcher), POLLIN, 0};
    for (;;) {
        while (XPending(watcher) > 0) {
            XEvent event;
            XNextEvent(watcher, &event);
            if (event.type != CreateNotify) continue;
            const XCreateWindowEvent& created = event.xcreatewindow;
            if (created.width == 1024 && created.height == 768 && !created.override_redirect) return created.window;
            seen += " " + std::to_string(created.width) + "x" + std::to_string(created.height) +
                    (created.override_redirect ? " (override)" : "");
        }
        if (game.ended() || plat::millis() - start > limitMs(kWindowLimit)) return 0;
        poll(&wait, 1, 5);
    }
}

Outcome startAndLose(const fs::path& dir, ztest::WindowManager manager, Loss loss, int run, unsigned seed) {
    Outcome out;
    out.name = (manager == ztest::WindowManager::Absent ? std::string("none") : ztest::managerProgram(manager)) + " run " + std::to_string(run);
    ztest::XServer server("1280x1024x24", manager);
    if (server.display.empty() || (manager != ztest::WindowManager::Absent && !server.managerReady)) {
        out.setupFault = "the X server or its manager did not start";
        return out;
    }
    const fs::path runDir = dir / ("run-" + std::to_string(run));
    fs::create_directories(runDir);
    const fs::path errors = runDir / "stderr.txt";
    Display* watcher = nullptr;
    if (loss != Loss::ServerKilledAtRandom) {
        watcher = XOpenDisplay(server.display.c_str());
        if (!watcher) {
            out.setupFault = "the test could not connect";
            return out;
        }
        closeOnExec(watcher);
        XSelectInput(watcher, DefaultRootWindow(watcher), SubstructureNotifyMask);
        XSync(watcher, False);
    }
    ztest::ExecutableChild game(gameStart(dir, server.display, runDir / "user-data", errors));
    if (game.pid() <= 0) {
        out.setupFault = "the game did not start";
        if (watcher) XCloseDisplay(watcher);
        return out;
    }
    if (loss == Loss::ServerKilledAtRandom) {
        std::mt19937 random(seed);
        const int ms = std::uniform_int_distribution<int>(100, 1000)(random);
        out.name += " (after " + std::to_string(ms) + " ms)";
        plat::sleepMs(static_cast<std::uint32_t>(ms));
        server.killKeepingDisplay();
    } else {
        std::string seen;
        const unsigned long window = waitForGameWindow(watcher, game, seen);
        if (window == 0) {
            // Unless the game ended by itself, nothing was done to its display: it has no reason
            // to end, and is not waited for.
            if (!game.ended()) {
                out.setupFault = "the game's window did not come (windows made:" + (seen.empty() ? " none" : seen) + ")";
                kill(game.pid(), SIGKILL);
            }
        } else if (loss == Loss::ServerKilled) {
            server.killKeepingDisplay();
        } else if (loss == Loss::ConnectionCut) {
            XKillClient(watcher, window);
            XSync(watcher, False);
        } else {
            XDestroyWindow(watcher, window);
            XSync(watcher, False);
        }
        // After a killed server the connection is gone too: only its memory is freed.
        if (loss != Loss::ServerKilled) XCloseDisplay(watcher);
    }
    finish(game, out, errors, runDir / "user-data" / "Zemvo" / "Nonogram");
    return out;
}

// Runs `count` starts, `kAtOnce` at a time, and hands back what became of each.
template <typename Start>
std::vector<Outcome> runMany(int count, Start start) {
    std::vector<Outcome> outcomes(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kAtOnce; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) outcomes[static_cast<std::size_t>(i)] = start(i);
        });
    for (std::thread& worker : workers) worker.join();
    return outcomes;
}

// The rules every start cut short keeps: it ended by itself, not by a signal nor through
// libX11's exit, with one line of the game's about its display and the status of that line.
void expectOneTrueEnd(const Outcome& out) {
    SCOPED_TRACE(out.name + "; stderr:\n" + out.errors);
    ASSERT_TRUE(out.setupFault.empty()) << out.setupFault;
    EXPECT_FALSE(out.signalled) << "ended by signal " << out.signal;
    ASSERT_TRUE(out.ended) << "the game did not end";
    EXPECT_EQ(out.errors.find("XIO:"), std::string::npos) << "libX11 ended the game";
    const std::vector<std::string> lines = displayLines(out.errors);
    ASSERT_EQ(lines.size(), 1u) << "not one line about the display";
    if (lines[0].rfind(kSaved, 0) == 0) {
        EXPECT_EQ(out.status, gametest::kStatusOk);
    } else {
        EXPECT_EQ(out.status, gametest::kStatusFailed);
        EXPECT_FALSE(out.userFilesWritten) << "a start cut short wrote the player's files";
    }
}

using Setup = std::tuple<ztest::ManagerCase, Loss>;

class StartCutShortTest : public ::testing::TestWithParam<Setup> {};

TEST_P(StartCutShortTest, EndsWithOneTrueLineAndItsStatusEveryTime) {
    const auto [manager, loss] = GetParam();
    if (manager.manager != ztest::WindowManager::Absent && !ztest::installed(ztest::managerProgram(manager.manager)))
        GTEST_SKIP() << ztest::managerProgram(manager.manager) << " is not installed";
    XSetErrorHandler(&ignoreXError);
    const std::string name = std::string("start-cut-") + manager.name + "-" + std::to_string(static_cast<int>(loss));
    const gametest::GameFolder folder = gametest::gameFolder(name);
    const unsigned seed = std::random_device{}();
    const std::vector<Outcome> outcomes = runMany(kRuns, [&](int run) {
        return startAndLose(folder.dir, manager.manager, loss, run, seed + static_cast<unsigned>(run));
    });
    for (const Outcome& out : outcomes) expectOneTrueEnd(out);
}

INSTANTIATE_TEST_SUITE_P(
    EveryManager, StartCutShortTest,
    ::testing::Combine(::testing::ValuesIn(ztest::kEveryManager),
                       ::testing::Values(Loss::ConnectionCut, Loss::ServerKilled, Loss::WindowDestroyed,
                                         Loss::ServerKilledAtRandom)),
    [](const ::testing::TestParamInfo<Setup>& info) {
        const std::string manager = std::get<0>(info.param).name;
        std::string name = manager == "openbox" ? "Openbox" : manager == "icewm" ? "IceWm" : "NoManager";
        switch (std::get<1>(info.param)) {
        case Loss::ConnectionCut: return name + "ConnectionCutAtTheWindow";
        case Loss::ServerKilled: return name + "ServerKilledAtTheWindow";
        case Loss::WindowDestroyed: return name + "WindowDestroyedAtTheWindow";
        case Loss::ServerKilledAtRandom: return name + "ServerKilledAtRandom";
        }
        return name;
    });

// A game whose server was killed before it connected must find no server on its display: the
// next X server started (by another run, another test) takes the lowest free number, and a
// game that connected to it would run its whole start there and take that run's losses for
// its own.
TEST(StartCutShortServer, AKilledServersDisplayIsTakenByNoOtherServer) {
    ztest::XServer killed("64x64x24");
    ASSERT_FALSE(killed.display.empty()) << "Xvfb did not start";
    killed.killKeepingDisplay();
    ztest::XServer next("64x64x24");
    ASSERT_FALSE(next.display.empty()) << "Xvfb did not start";
    EXPECT_NE(next.display, killed.display);
    Display* late = XOpenDisplay(killed.display.c_str());
    EXPECT_EQ(late, nullptr) << "a client found a server on the killed server's display";
    if (late) XCloseDisplay(late);
}

// The game's top-level window on `display` (WM_CLASS "ZEMVO") with its title, once it has one.
bool titledGameWindow(Display* x, Window& found) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> todo = {DefaultRootWindow(x)};
    while (!todo.empty()) {
        const Window at = todo.back();
        todo.pop_back();
        if (!XQueryTree(x, at, &root, &parent, &children, &count)) continue;
        for (unsigned i = 0; i < count; ++i) {
            XClassHint hint{};
            if (XGetClassHint(x, children[i], &hint)) {
                const bool game = hint.res_class && std::strcmp(hint.res_class, "ZEMVO") == 0;
                XFree(hint.res_name);
                XFree(hint.res_class);
                char* title = nullptr;
                if (game && XFetchName(x, children[i], &title) && title) {
                    const bool titled = *title != '\0';
                    XFree(title);
                    if (titled) {
                        found = children[i];
                        XFree(children);
                        return true;
                    }
                }
            }
            todo.push_back(children[i]);
        }
        if (children) XFree(children);
    }
    return false;
}

struct FullTableOutcome {
    Outcome out;
    bool ran = false;
    std::string fullscreen = "?";
    int width = 0, height = 0;
};

// One start on a server whose client table is full, places freed from `delayUs` after exec.
FullTableOutcome startOnFullTable(const fs::path& dir, int run, std::uint32_t delayUs) {
    FullTableOutcome result;
    Outcome& out = result.out;
    out.name = "run " + std::to_string(run) + " (a place freed after " + std::to_string(delayUs / 1000.0) + " ms)";
    ztest::XServer server("1280x1024x24", ztest::WindowManager::Absent, {"-maxclients", "64"});
    if (server.display.empty()) {
        out.setupFault = "the X server did not start";
        return result;
    }
    std::vector<Display*> idle;
    while (Display* x = XOpenDisplay(server.display.c_str())) {
        // A game started meanwhile must not hold the connection open after the test closed it.
        closeOnExec(x);
        idle.push_back(x);
    }
    if (idle.size() < 3) {
        out.setupFault = "the client table took fewer than three clients";
        return result;
    }
    const fs::path runDir = dir / ("run-" + std::to_string(run));
    fs::create_directories(runDir);
    const fs::path errors = runDir / "stderr.txt";
    const fs::path userFolder = runDir / "user-data" / "Zemvo" / "Nonogram";
    ztest::ExecutableChild game(gameStart(dir, server.display, runDir / "user-data", errors));
    if (game.pid() <= 0) {
        out.setupFault = "the game did not start";
    } else {
        // The video layer opens two connections, one right after the other: the first place is
        // freed at the moment swept, the second a little later, so that some starts find the
        // first and not yet the second.
        usleep(delayUs);
        XCloseDisplay(idle.back());
        idle.pop_back();
        usleep(static_cast<useconds_t>(8000 * ztest::timeScale()));
        XCloseDisplay(idle.back());
        idle.pop_back();
        // The game either ends (it found no place) or comes to its drawing thread (it had one).
        const std::uint32_t start = plat::millis();
        bool drawing = false;
        while (!game.ended() && !(drawing = ztest::waitForThread(game.pid(), "gl-draw", 0)) &&
               plat::millis() - start < limitMs(kWindowLimit))
            plat::sleepMs(2);
        // Places for the test's own look at the game.
        for (Display* x : idle) XCloseDisplay(x);
        idle.clear();
        if (drawing && !game.ended()) {
            result.ran = true;
            Display* x = XOpenDisplay(server.display.c_str());
            Window window = 0;
            const std::uint32_t since = plat::millis();
            while (x && !titledGameWindow(x, window) && !game.ended() && plat::millis() - since < limitMs(kWindowLimit))
                plat::sleepMs(20);
            if (x && window) {
                XWindowAttributes attributes{};
                if (XGetWindowAttributes(x, window, &attributes)) {
                    result.width = attributes.width;
                    result.height = attributes.height;
                }
            }
            if (x) XCloseDisplay(x);
            // The window is titled from its start on: the title screen is waited for in it, so
            // that the game has loaded (and writes its game.xml as it ends).
            if (window) {
                gametest::Looker look(server.display);
                gametest::waitFor(kWindowLimit, [&] {
                    int width = 0, height = 0;
                    const std::vector<unsigned long> pixels = look.pixels(window, width, height);
                    return game.ended() || gametest::titleScreenShows(pixels, width, height);
                });
            }
            // The title came: the run ends as a desktop session ends it (finish() reads how).
            if (!game.ended()) game.endWithSignal(SIGTERM, limitMs(kEndLimit));
        }
    }
    for (Display* x : idle) XCloseDisplay(x);
    finish(game, out, errors, userFolder);
    pugi::xml_document saved;
    if (saved.load_file((userFolder / "game.xml").c_str()))
        result.fullscreen =
            saved.document_element().find_child_by_attribute("param", "key", "fullscreen").attribute("value").value();
    return result;
}

TEST(StartOnAFullClientTable, StartsWindowedOrSaysNoDisplayAloneAndEnds) {
    XSetErrorHandler(&ignoreXError);
    const gametest::GameFolder folder = gametest::gameFolder("start-full-table");
    // The moments around the game's first connection, a little after exec (later in a slower
    // build).
    constexpr int kMoments = 24;
    const double stepUs = 500.0 * ztest::timeScale();
    std::vector<FullTableOutcome> outcomes(kMoments);
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kAtOnce; ++w)
        workers.emplace_back([&] {
            for (int i = next++; i < kMoments; i = next++)
                outcomes[static_cast<std::size_t>(i)] =
                    startOnFullTable(folder.dir, i, static_cast<std::uint32_t>(i * stepUs));
        });
    for (std::thread& worker : workers) worker.join();
    int ran = 0, refused = 0;
    for (const FullTableOutcome& result : outcomes) {
        const Outcome& out = result.out;
        SCOPED_TRACE(out.name + "; stderr:\n" + out.errors);
        ASSERT_TRUE(out.setupFault.empty()) << out.setupFault;
        ASSERT_TRUE(out.ended) << "the game did not end";
        EXPECT_FALSE(out.signalled);
        const std::vector<std::string> lines = displayLines(out.errors);
        if (result.ran) {
            ++ran;
            // A start as any other: no line about the display, a window of its own size, the
            // player's choice kept as it was.
            EXPECT_TRUE(lines.empty()) << "a game that runs said something about its display";
            EXPECT_EQ(out.status, gametest::kStatusOk);
            EXPECT_EQ(result.width, 1024);
            EXPECT_EQ(result.height, 768);
            EXPECT_TRUE(result.fullscreen == "0" || result.fullscreen == "false") << result.fullscreen;
        } else {
            ++refused;
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].rfind(kNoDisplay, 0), 0u) << lines[0];
            EXPECT_EQ(out.status, gametest::kStatusFailed);
            EXPECT_FALSE(out.userFilesWritten);
        }
    }
    std::printf("%d starts ran, %d found no place\n", ran, refused);
}

}  // namespace
