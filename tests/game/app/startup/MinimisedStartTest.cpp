// The real `nonogram` executable started under openbox and icewm, each told to map the game's
// windows (class ZEMVO) minimised at their first map, as a "start minimised" setting does
// (openbox's per-application <iconic>, icewm's startMinimized). The game loads behind its
// minimised window (its title, given when loading is done, comes while the window stays
// minimised) and shows the title screen when the player restores it from the task bar; and
// SIGTERM, SIGINT or the window's close, each 5 s after exec while the window is minimised, end
// it within half a second (scaled) with status 0. The restored title is kept in
// build/test-output/minimised-start-*.png.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/startup/Looker.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/PixelColours.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

namespace {

namespace fs = std::filesystem;
using gametest::Looker;
using gametest::waitFor;

// When the close comes, counted from exec, as a player's or a session's would.
constexpr double kCloseAfterExec = 5.0;
// How soon a close must have ended the game, in seconds (scaled).
constexpr double kEndLimit = 0.5;
// How long the game may take to come to its window and to load (scaled).
constexpr double kStartLimit = 30.0;

ztest::ExecutableChild::Start gameStart(const gametest::GameFolder& folder, const std::string& display,
                                        const fs::path& errors) {
    return {.dir = folder.dir,
            .environment = ztest::environmentWith({"DISPLAY=" + display, "XDG_DATA_HOME=" + folder.userData().string(),
                                                   "MESA_SHADER_CACHE_DISABLE=true"},
                                                  {"ZEMVO_HEADLESS", "SDL_VIDEODRIVER"}),
            .errors = errors};
}

// The game's window (class ZEMVO) once the manager holds it minimised; 0 when that did not come
// within the limit.
Window waitForMinimisedWindow(Looker& x, ztest::ExecutableChild& game) {
    Window found = 0;
    waitFor(kStartLimit, [&] {
        for (Window window : x.windowsOf(game.pid()))
            if (x.windowClass(window) == "ZEMVO" && x.iconic(window)) found = window;
        return found != 0 || game.ended();
    });
    return found;
}

// The number of different colours in a picture: the title screen has many, a window that shows
// nothing (black, the clear colour) one or two.
std::size_t colours(const std::vector<unsigned long>& pixels) {
    return std::set<unsigned long>(pixels.begin(), pixels.end()).size();
}

// A point inside the title's Play button, clear of the loading screen's spinner, in a window of
// the design size, and the button's colour there once the title has faded in.
constexpr int kPlayButtonX = 450;
constexpr int kPlayButtonY = 480;
constexpr unsigned long kPlayButtonBlue = 0x5f91d7;

bool playButtonShows(const std::vector<unsigned long>& pixels, int width, int height) {
    if (width <= kPlayButtonX || height <= kPlayButtonY) return false;
    const auto colour = static_cast<std::uint32_t>(pixels[static_cast<std::size_t>(kPlayButtonY) * width + kPlayButtonX]);
    return static_cast<bool>(ztest::nearColour(colour, kPlayButtonBlue, 6));
}

using gametest::Close;
using gametest::closeName;

class MinimisedStartTest : public ::testing::TestWithParam<ztest::ManagerCase> {
protected:
    void SetUp() override {
        if (!ztest::installed(ztest::managerProgram(GetParam().manager)))
            GTEST_SKIP() << ztest::managerProgram(GetParam().manager) << " is not installed";
        name = std::string("minimised-start-") + GetParam().name;
        folder = gametest::gameFolder(name);
        server = std::make_unique<ztest::XServer>(std::vector<std::string>{"1280x1024x24"}, GetParam().manager, 0,
                                                  std::vector<std::string>{},
                                                  ztest::startMinimised(GetParam().manager, folder.dir.string()));
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        ASSERT_TRUE(server->managerReady);
    }

    std::string name;
    gametest::GameFolder folder;
    std::unique_ptr<ztest::XServer> server;
};

TEST_P(MinimisedStartTest, TheGameLoadsBehindItsMinimisedWindowAndARestoreShowsTheTitle) {
    Looker x(server->display);
    ASSERT_TRUE(x.open());
    const fs::path errors = folder.dir / "restore-stderr";
    ztest::ExecutableChild game(gameStart(folder, server->display, errors));
    ASSERT_GT(game.pid(), 0);
    const Window window = waitForMinimisedWindow(x, game);
    ASSERT_NE(window, 0u) << "the game's window was not mapped minimised: " << gametest::readFile(errors);

    // Loading done: the window gets the game's name as its title, still minimised.
    bool stayedMinimised = true;
    const bool titled = waitFor(kStartLimit, [&] {
        stayedMinimised = stayedMinimised && x.iconic(window);
        return game.ended() || x.title(window) == gametest::kGameName;
    });
    ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
    ASSERT_TRUE(titled) << "the game did not load behind its minimised window";
    EXPECT_TRUE(stayedMinimised) << "the window did not stay minimised while the game loaded";

    // The player restores it from the task bar: the title screen shows.
    x.activate(window);
    std::vector<unsigned long> pixels;
    int width = 0, height = 0;
    // The title, not the loading screen nor the title still fading in (both have many colours
    // too): its Play button is drawn in its own blue at full strength.
    const bool shows = waitFor(10.0, [&] {
        pixels = x.pixels(window, width, height);
        return game.ended() || (colours(pixels) > 100 && playButtonShows(pixels, width, height));
    });
    ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
    if (!pixels.empty()) gametest::savePixels(name + "-restored", pixels, width, height);
    ASSERT_TRUE(shows) << "the restored window does not show the title (" << colours(pixels) << " colours, "
                       << (x.viewable(window) ? "viewable" : "not viewable") << ")";

    ASSERT_TRUE(game.endWithSignal(SIGTERM, static_cast<std::uint32_t>(10000 * ztest::timeScale())));
    ASSERT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status());
    EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusOk);
}

TEST_P(MinimisedStartTest, ACloseWhileMinimisedEndsTheGameWithinHalfASecond) {
    Looker x(server->display);
    ASSERT_TRUE(x.open());
    for (Close close : {Close::Terminate, Close::Interrupt, Close::WindowClose}) {
        SCOPED_TRACE(closeName(close));
        const fs::path errors = folder.dir / (std::string("close-") + std::to_string(static_cast<int>(close)) + "-stderr");
        const auto exec = std::chrono::steady_clock::now();
        ztest::ExecutableChild game(gameStart(folder, server->display, errors));
        ASSERT_GT(game.pid(), 0);
        const Window window = waitForMinimisedWindow(x, game);
        ASSERT_NE(window, 0u) << "the game's window was not mapped minimised: " << gametest::readFile(errors);
        while (ztest::secondsSince(exec) < kCloseAfterExec && !game.ended()) plat::sleepMs(10);
        ASSERT_FALSE(game.ended()) << "status " << game.status() << ": " << gametest::readFile(errors);
        ASSERT_TRUE(x.iconic(window)) << "the window is no longer minimised";

        const auto closed = std::chrono::steady_clock::now();
        const double limit = kEndLimit * ztest::timeScale();
        const auto waitMs = static_cast<std::uint32_t>(limit * 1000.0 + 1000.0 * ztest::timeScale());
        bool ended = false;
        if (close == Close::WindowClose) {
            x.askToClose(window);
            ended = game.waitForEnd(waitMs);
        } else {
            ended = game.endWithSignal(close == Close::Terminate ? SIGTERM : SIGINT, waitMs);
        }
        const double took = ztest::secondsSince(closed);
        std::printf("%s, %s: the game ended %.3f s after the close (limit %.2f s)\n", name.c_str(), closeName(close),
                    took, limit);
        if (!ended) {
            kill(game.pid(), SIGKILL);
            game.waitForEnd(5000);
            FAIL() << "the game did not end on " << closeName(close) << " while minimised";
        }
        EXPECT_LT(took, limit);
        ASSERT_TRUE(WIFEXITED(game.status())) << "ended by signal " << WTERMSIG(game.status());
        EXPECT_EQ(WEXITSTATUS(game.status()), gametest::kStatusOk) << gametest::readFile(errors);
    }
}

INSTANTIATE_TEST_SUITE_P(UnderAManager, MinimisedStartTest,
                         ::testing::Values(ztest::kEveryManager[0], ztest::kEveryManager[1]),
                         [](const ::testing::TestParamInfo<ztest::ManagerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
