// The real `nonogram` executable closed while it loads a players.xml of 100,000 players (about
// 25 MB), on an X server of the test's own under openbox, its window shown and minimised at its
// first map (openbox's <iconic> for class ZEMVO), on a machine kept at least as busy as its cores
// (the test runs burner threads of its own on the processors the machine leaves idle, for as long
// as the games run): the window's close, SIGTERM and SIGINT, each made while the game reads the
// players and again once it has read them all while its loading screen still shows, end it within
// the README's half second (scaled by the machine's load and the build's slowdown), with status 0
// and nothing saved.
//
// The game reads the players once its memory has grown well past what it held when its window
// came (the file and its parsed document alone are more); it has read them, and made its windows,
// once its loading thread (the busiest thread of the process's own name then) has ended. Either
// way it still loads while its window has not got the game's name (given when the loading is
// done), and that no game.xml was written afterwards (a close after the loading saves it) proves
// it. A start whose loading ended before the close is started again, within a bound. The shown
// window's loading screen, just before the close, is kept in build/test-output/close-while-loading-*.png.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/PlatformTime.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/startup/Looker.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;
using gametest::Looker;

constexpr int kPlayers = 100000;
// How soon a close must have ended the game, in seconds (scaled), as the README promises.
constexpr double kEndLimit = 0.5;
// How long the game may take to come to its window, and to read its players (scaled).
constexpr double kStartLimit = 30.0;
// What the game's memory grows by, from its window's first map, once it reads the players' file:
// the file's bytes and its parsed document alone are more (the players read from it far more).
constexpr long kReadingGrowthKb = 200 * 1024;
// Starts of one case whose loading ended before the close came, after which the case fails.
constexpr int kAttempts = 4;

// A players.xml of kPlayers players, each with a level, an item and money.
std::string manyPlayers() {
    std::string text = "<?xml version=\"1.0\"?>\n<Players current=\"P7\">";
    text.reserve(static_cast<std::size_t>(kPlayers) * 260);
    for (int i = 0; i < kPlayers; ++i) {
        const std::string n = std::to_string(i);
        text += "<player name=\"P" + n +
                "\" sound_volume=\"0.5\"><playeritems><item name=\"hint_start\" count=\"3\"/></playeritems><levels>"
                "<level name=\"pack_1.level01\"><param key=\"stars\" value=\"3\"/></level></levels><statistic>"
                "<param key=\"money\" value=\"" + n + "\"/></statistic></player>";
    }
    return text + "</Players>\n";
}

// Threads that keep the processors the machine leaves idle busy while they live, so that the
// machine runs at least as many threads as it has processors, as a busy desktop does; none when
// it is that busy already.
class Burners {
public:
    Burners() {
        const long processors = std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN));
        long runnable = 0, all = 0;
        double average = 0.0;
        if (std::FILE* file = std::fopen("/proc/loadavg", "r")) {
            if (std::fscanf(file, "%lf %*f %*f %ld/%ld", &average, &runnable, &all) != 3) runnable = processors;
            std::fclose(file);
        }
        const long busy = std::max(static_cast<long>(average), runnable - 1);
        for (long i = busy; i < processors; ++i)
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
    }
    ~Burners() {
        m_stop = true;
        for (std::thread& thread : m_threads) thread.join();
    }
    Burners(const Burners&) = delete;
    Burners& operator=(const Burners&) = delete;
    std::size_t count() const { return m_threads.size(); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// The resident memory of a process in kB; 0 once it is gone.
long residentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// The game's loading thread (named "loading"); 0 when it has none.
pid_t loadingThread(pid_t pid) {
    const fs::path process = "/proc/" + std::to_string(pid);
    std::error_code error;
    for (const auto& task : fs::directory_iterator(process / "task", error))
        if (gametest::readFile(task.path() / "comm") == "loading\n")
            return static_cast<pid_t>(std::stol(task.path().filename().string()));
    return 0;
}

enum class Moment { Reading, Read };

const char* momentName(Moment moment) { return moment == Moment::Reading ? "reading the players" : "the players read"; }

using gametest::Close;
using gametest::closeName;

struct WindowState {
    const char* name;
    bool minimised;
};

void PrintTo(const WindowState& state, std::ostream* os) { *os << state.name; }

// openbox's configuration, written below `dir`: every window of class ZEMVO mapped minimised
// at its first map, or no rule at all.
ztest::ManagerSettings openboxSettings(bool minimised, const fs::path& dir) {
    const fs::path rc = dir / "openbox-rc.xml";
    std::ofstream(rc) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n  <applications>\n"
                      << (minimised ? "    <application class=\"ZEMVO\"><iconic>yes</iconic></application>\n" : "")
                      << "  </applications>\n</openbox_config>\n";
    return {.arguments = {"--config-file", rc.string()}};
}

class CloseWhileLoadingTest : public ::testing::TestWithParam<WindowState> {
protected:
    void SetUp() override {
        if (!ztest::installed("openbox")) GTEST_SKIP() << "openbox is not installed";
        name = std::string("close-while-loading-") + GetParam().name;
        folder = gametest::gameFolder(name);
        players = folder.dir / "players.xml";
        std::ofstream(players, std::ios::binary) << manyPlayers();
        server = std::make_unique<ztest::XServer>(std::vector<std::string>{"1280x1024x24"},
                                                  ztest::WindowManager::Openbox, 0, std::vector<std::string>{},
                                                  openboxSettings(GetParam().minimised, folder.dir));
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        ASSERT_TRUE(server->managerReady);
    }

    // One start closed while it reads the players: false when its loading ended before the close
    // came (nothing of it is checked then; the caller starts it again).
    bool closeOnce(Looker& x, Moment moment, Close close, int run) {
        const fs::path userData = folder.dir / ("user-" + std::to_string(run));
        const fs::path userFolder = userData / "Zemvo" / "Nonogram";
        fs::create_directories(userFolder);
        fs::copy_file(players, userFolder / "players.xml");
        const fs::path errors = folder.dir / ("stderr-" + std::to_string(run));
        // The game's own environment, with no shader-cache choice of the test's: what it does with
        // the GL library's threads is its own.
        ztest::ExecutableChild game(
            {.dir = folder.dir,
             .environment = ztest::environmentWith({"DISPLAY=" + server->display, "XDG_DATA_HOME=" + userData.string()},
                                                   {"ZEMVO_HEADLESS", "SDL_VIDEODRIVER", "MESA_SHADER_CACHE_DISABLE"}),
             .errors = errors});
        EXPECT_GT(game.pid(), 0);
        if (game.pid() <= 0) return true;

        Window window = 0;
        gametest::waitFor(kStartLimit, [&] {
            for (Window w : x.windowsOf(game.pid()))
                if (x.windowClass(w) == "ZEMVO" && (!GetParam().minimised || x.iconic(w))) window = w;
            return window != 0 || game.ended();
        });
        EXPECT_NE(window, 0u) << "the game's window did not come: " << gametest::readFile(errors);
        if (window == 0) return true;
        const long atWindow = residentKb(game.pid());
        // Reading the players, not done loading.
        const std::uint32_t limit = ztest::scaledLimitMs(kStartLimit * 1000.0);
        const std::uint32_t start = plat::millis();
        // The window is titled from its start: whether the loading was over before the close is
        // told afterwards, by the save a close after it makes (game.xml).
        while (residentKb(game.pid()) < atWindow + kReadingGrowthKb) {
            if (game.ended() || plat::millis() - start > limit) break;
            plat::sleepMs(5);
        }
        EXPECT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
        if (game.ended()) return true;
        EXPECT_LT(plat::millis() - start, limit) << "the game's memory did not grow by its players' file";
        if (moment == Moment::Read) {
            // The loading thread's end is the end of the players' read and of the windows' making.
            const pid_t loading = loadingThread(game.pid());
            const fs::path task = "/proc/" + std::to_string(game.pid()) + "/task/" + std::to_string(loading);
            while (loading != 0 && fs::exists(task)) {
                if (game.ended() || plat::millis() - start > limit) break;
                plat::sleepMs(5);
            }
            EXPECT_NE(loading, 0) << "no loading thread";
            EXPECT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
            if (game.ended()) return true;
            EXPECT_LT(plat::millis() - start, limit) << "the loading thread did not end";
        }
        if (GetParam().minimised) {
            EXPECT_TRUE(x.iconic(window)) << "the window is no longer minimised";
        } else if (close == Close::Terminate) {
            int width = 0, height = 0;
            const std::vector<unsigned long> pixels = x.pixels(window, width, height);
            if (!pixels.empty())
                gametest::savePixels(name + (moment == Moment::Reading ? "-reading" : "-read"), pixels, width, height);
        }

        const long atClose = residentKb(game.pid());
        const auto closed = std::chrono::steady_clock::now();
        const double scale = ztest::timeScale();
        const auto waitMs = static_cast<std::uint32_t>((kEndLimit + 10.0) * 1000.0 * scale);
        bool ended = false;
        if (close == Close::WindowClose) {
            x.askToClose(window);
            ended = game.waitForEnd(waitMs);
        } else {
            ended = game.endWithSignal(close == Close::Terminate ? SIGTERM : SIGINT, waitMs);
        }
        const double took = ztest::secondsSince(closed);
        if (!ended) {
            kill(game.pid(), SIGKILL);
            game.waitForEnd(5000);
            ADD_FAILURE() << "the game did not end on " << closeName(close);
            return true;
        }
        // A close after the loading saved the full-screen choice: the start goes again.
        if (fs::exists(userFolder / "game.xml")) return false;
        std::printf("%s, %s, %s: the game ended %.3f s after the close (limit %.2f s, %.1f MB resident at it)\n",
                    name.c_str(), momentName(moment), closeName(close), took, kEndLimit * scale, atClose / 1024.0);
        EXPECT_LT(took, kEndLimit * scale) << closeName(close);
        EXPECT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status());
        if (WIFEXITED(game.status())) {
            EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusOk) << gametest::readFile(errors);
        }
        EXPECT_EQ(fs::file_size(userFolder / "players.xml"), fs::file_size(players));
        EXPECT_FALSE(fs::exists(userFolder / "players.xml.bak"));
        fs::remove_all(userData);
        return true;
    }

    std::string name;
    gametest::GameFolder folder;
    fs::path players;
    std::unique_ptr<ztest::XServer> server;
};

// Each close at each moment, on a machine at least as busy as its cores.
TEST_P(CloseWhileLoadingTest, EachCloseEndsTheGameWithinHalfASecondWhileItLoadsAHundredThousandPlayers) {
    Looker x(server->display);
    ASSERT_TRUE(x.open());
    const Burners burners;
    std::printf("%s: %zu burner threads beside the machine's own load\n", name.c_str(), burners.count());
    int run = 0;
    for (Moment moment : {Moment::Reading, Moment::Read}) {
#if defined(__SANITIZE_THREAD__)
        // Under ThreadSanitizer the reading outlasts the splashes, and the loading screen goes in
        // the frame after the loading thread ends: there is no moment of the players read with
        // the loading screen still up for a close from outside to land in.
        if (moment == Moment::Read) continue;
#endif
        for (Close close : {Close::Terminate, Close::Interrupt, Close::WindowClose}) {
            SCOPED_TRACE(std::string(momentName(moment)) + ", " + closeName(close));
            int attempts = 0;
            while (!closeOnce(x, moment, close, run++)) {
                ASSERT_LT(++attempts, kAttempts) << "the game finished loading before each close came";
                std::printf("%s, %s: the loading ended before the close; started again\n", name.c_str(),
                            closeName(close));
            }
            if (HasFatalFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UnderOpenbox, CloseWhileLoadingTest,
                         ::testing::Values(WindowState{"shown", false}, WindowState{"minimised", true}),
                         [](const ::testing::TestParamInfo<WindowState>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
