// The game's display goes while it runs: the X server ends (killed), the server cuts the game's
// connection (what xkill does), or another client destroys the game's window. Each time the game
// saves and ends by itself, with status 0, soon, also through the libraries' destructors at the
// process's end (the game ends as the executable's main does). The losses come in part of the
// runs only at the moment that hangs, so every setup runs ten times: under no window manager,
// openbox and icewm, on the title and in a level with the player's clicks going on (XTest).
// The screen before each loss is kept in build/test-output/lost-display-*.png.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

const char* const kDisplayVariable = "ZEMVO_TEST_LOST_DISPLAY";
const char* const kServerVariable = "ZEMVO_TEST_LOST_DISPLAY_SERVER";
constexpr int kRuns = 10;
// How soon the game must have ended after the loss, in seconds (scaled for slow builds).
constexpr double kEndLimit = 2.0;
// How long the game may take from its start to the loss: its start, the load, the player made,
// the level entered (in seconds, scaled; a run on a quiet machine takes a few).
constexpr double kSetupLimit = 60.0;

// What the game child waits for while its alarm runs, said when the alarm comes first.
const char* volatile gAwaited = "";

void onAlarm(int) {
    const char* const head = "the run's limit passed, waiting for ";
    const char* const what = gAwaited;
    (void)!write(STDERR_FILENO, head, std::strlen(head));
    (void)!write(STDERR_FILENO, what, std::strlen(what));
    (void)!write(STDERR_FILENO, "\n", 1);
    _exit(1);
}

// From now on the game child ends with status 1, saying it waited for `what`, unless it has
// ended within `seconds` (scaled).
void limitChild(double seconds, const char* what) {
    gAwaited = what;
    std::signal(SIGALRM, onAlarm);
    alarm(static_cast<unsigned>(std::ceil(seconds * ztest::timeScale())));
}

enum class Loss { ServerKilled, ConnectionCut, WindowDestroyed };
enum class Place { Title, Level };

std::string lossName(Loss loss) {
    switch (loss) {
    case Loss::ServerKilled: return "server-killed";
    case Loss::ConnectionCut: return "connection-cut";
    case Loss::WindowDestroyed: return "window-destroyed";
    }
    return "";
}

// What another client (or the system) does to the game's display.
void lose(Loss loss, unsigned long window) {
    if (loss == Loss::ServerKilled) {
        CHILD_CHECK(kill(static_cast<pid_t>(std::atol(std::getenv(kServerVariable))), SIGKILL) == 0);
        return;
    }
    Display* other = XOpenDisplay(std::getenv(kDisplayVariable));
    CHILD_CHECK(other);
    if (loss == Loss::ConnectionCut) XKillClient(other, window);
    else XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

// A click of the player's hand on the game's window at a design pixel.
void handClick(int x, int y) { ztest::xClick(std::getenv(kDisplayVariable), gameXWindow(), x, y); }

using Setup = std::tuple<ztest::WindowManager, Loss, Place>;

class LostDisplayTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<Setup> {};

// One run: the game on its own X server under the manager, the player "Anna" made and saved, a
// change made after that save, then the loss: the game must end by itself within the limit
// with status 0, and the players' file must hold the change.
void runOnce(const Setup& setup, int run) {
    const auto [manager, loss, screen] = setup;
    const std::string name = "lost-display-" + ztest::managerProgram(manager) + "-" + lossName(loss) + "-" +
                             (screen == Place::Title ? "title" : "level") + "-" + std::to_string(run);
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    std::unique_ptr<ztest::XServer> server;
    if (!child) {
        server = std::make_unique<ztest::XServer>("1280x1024x24", manager);
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        if (manager != ztest::WindowManager::Absent) {
            ASSERT_TRUE(server->managerReady);
        }
        setenv(kDisplayVariable, server->display.c_str(), 1);
        setenv(kServerVariable, std::to_string(server->serverPid()).c_str(), 1);
    }
    Steps steps;
    steps.waitForGame().then([] {
        CHILD_CHECK(std::string(SDL_GetCurrentVideoDriver()) == "x11");
        CHILD_CHECK(game().createPlayer(L"Anna"));
    });
    if (screen == Place::Level) {
        steps.then([] {
                 for (ZCWindow* open : windows().openWindows) open->hide(true);
                 CHILD_CHECK(game().startLevel("pack_1.level02"));
             })
            .waitForShown("GP_Start")
            .then([] { handClick(512, 384 + 92); })  // play
            .waitUntil("the level running", [] { return game().levelRunsUnpaused(); });
    }
    steps.then([] {
             game().save();
             // Changed after the last save: only the save at the loss keeps it.
             game().currentPlayer()->statistic.setInt("money", 77);
         })
        .waitFrames(3)
        .shot(name);
    if (screen == Place::Level) {
        // The player goes on clicking about the field while the display goes.
        for (int click = 0; click < 4; ++click)
            steps.then([click] { handClick(420 + 40 * click, 300 + 30 * click); });
    }
    steps.then([loss] {
             // A game still there after the limit is ended by the alarm, which fails the run.
             limitChild(kEndLimit, "the game's end after the display's loss");
             lose(loss, gameXWindow());
         })
        .waitUntil("the game's end", [] { return false; }, kFrameLimit);
    EXPECT_EXIT(
        {
            setenv("DISPLAY", std::getenv(kDisplayVariable), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            ztest::withoutShaderCacheThread();
            // A start or a level that hangs on the display ends the run, which fails, instead
            // of the wait for the child.
            limitChild(kSetupLimit, "the game's start, its load and the screen before the loss");
            runGameAsMain(folder, steps);
        },
        ExitedWithCode(kStatusOk), "")
        << name;
    if (child) return;

    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str())) << name;
    const pugi::xml_node anna = players.document_element().child("player");
    const pugi::xml_node money = anna.child("statistic").find_child_by_attribute("key", "money");
    EXPECT_STREQ(money.attribute("value").value(), "77") << name;
}

}  // namespace

TEST_P(LostDisplayTest, TheGameSavesAndEndsWithStatus0EveryTime) {
    const ztest::WindowManager manager = std::get<0>(GetParam());
    if (manager != ztest::WindowManager::Absent && !ztest::installed(ztest::managerProgram(manager)))
        GTEST_SKIP() << ztest::managerProgram(manager) << " is not installed";
    for (int run = 0; run < kRuns; ++run) runOnce(GetParam(), run);
}

INSTANTIATE_TEST_SUITE_P(
    EveryManager, LostDisplayTest,
    ::testing::Combine(::testing::Values(ztest::WindowManager::Absent, ztest::WindowManager::Openbox,
                                         ztest::WindowManager::IceWm),
                       ::testing::Values(Loss::ServerKilled, Loss::ConnectionCut, Loss::WindowDestroyed),
                       ::testing::Values(Place::Title, Place::Level)),
    [](const ::testing::TestParamInfo<Setup>& info) {
        const ztest::WindowManager manager = std::get<0>(info.param);
        std::string name = manager == ztest::WindowManager::Absent ? "NoManager"
                           : manager == ztest::WindowManager::Openbox ? "Openbox"
                                                                     : "IceWm";
        const Loss loss = std::get<1>(info.param);
        name += loss == Loss::ServerKilled ? "ServerKilled" : loss == Loss::ConnectionCut ? "ConnectionCut" : "WindowDestroyed";
        name += std::get<2>(info.param) == Place::Title ? "OnTheTitle" : "InALevel";
        return name;
    });
