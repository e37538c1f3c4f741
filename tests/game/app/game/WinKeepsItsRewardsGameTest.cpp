// A won level keeps everything it earned whatever ends the game soon after the winning move: a
// new player wins the first level of the first pack in under a minute (earning "Against the
// Clock"), and the window's close, SIGTERM or the loss of the X display comes 0.1, 1 or 3 s of
// game time later, before the trophy's window or the finish window shows. players.xml then holds
// the three stars and the money with the trophy's reward; the next start has it, and winning the
// level again pays its money only, with no trophy shown. Each run is the whole game in a child
// process with real input through SDL's event queue; the screens are kept in
// build/test-output/win-rewards-*.png.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

const char* const kInTime = "achievements_txt_intime01_name";
const char* const kServerVariable = "ZEMVO_TEST_WIN_REWARDS_SERVER";
const char* const kDisplayVariable = "ZEMVO_TEST_WIN_REWARDS_DISPLAY";

enum class End { WindowClose, Sigterm, DisplayLost };

struct EndCase {
    End end;
    double seconds;  // of game time after the win
};

std::string endName(End end) {
    switch (end) {
        case End::WindowClose: return "close";
        case End::Sigterm: return "sigterm";
        case End::DisplayLost: return "display-lost";
    }
    return "";
}

void PrintTo(const EndCase& c, std::ostream* out) { *out << endName(c.end) << " " << c.seconds << " s"; }

gcAppContext& app() { return *gcConfig::instance()->gApp; }
int money() { return player().statistic.intOf("money"); }

// The three stars and the money players.xml holds for `name`'s level 1 of the first pack.
struct Saved {
    std::string stars;
    std::string money;
};
Saved saved(const fs::path& file, const std::string& name) {
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) return {"(unreadable)", "(unreadable)"};
    const pugi::xml_node element = document.document_element().find_child_by_attribute("player", "name", name.c_str());
    const pugi::xml_node level =
        element.child("levels").find_child_by_attribute("level", "name", "pack_1.level01");
    return {level.find_child_by_attribute("param", "key", "stars").attribute("value").value(),
            element.child("statistic").find_child_by_attribute("param", "key", "money").attribute("value").value()};
}

// Level 1 of the first pack started from wherever the game is, the lessons' question (asked of a
// player who has none) answered no, and the level played from its start window.
Steps& startLevelOne(Steps& steps) {
    return steps
        .then([] {
            for (ZCWindow* open : std::vector<ZCWindow*>(windows().openWindows)) open->hide(true);
            CHILD_CHECK(game().startLevel("pack_1.level01"));
        })
        .waitUntil("the level's first window",
                   [] { return windowShown("GP_Tutorial_Question") || windowShown("GP_Start"); })
        .then([] {
            if (windowShown("GP_Tutorial_Question")) click(512 + 88, 384 + 60);  // no
        })
        .waitForShown("GP_Start")
        .then([] { click(512, 384 + 92); })  // play
        .waitForClosed("GP_Start");
}

// Clicks the hidden filled cells one after another, a click every third frame, until the level
// is won; the level must be won without a mistake in under a minute.
Steps& winLevel(Steps& steps) {
    auto frames = std::make_shared<int>(0);
    return steps
        .waitUntil("the level won",
                   [frames] {
                       if (screen().endDecided) return true;
                       if (++*frames % 3 == 0)
                           if (const gcElement* cell = hiddenCell(true)) clickCell(cell);
                       return false;
                   },
                   1200)
        .then([] {
            CHILD_CHECK(screen().results.mistakes == 0);
            CHILD_CHECK(screen().results.time < 60.0f);
        });
}

class WinKeepsItsRewardsTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<EndCase> {};

}  // namespace

TEST_P(WinKeepsItsRewardsTest, PlayersXmlHoldsTheWinAndItsTrophyAndARestartPaysNothingTwice) {
    const EndCase c = GetParam();
    const std::string name = "win-rewards-" + endName(c.end) + "-" + std::to_string(int(c.seconds * 10));
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    const fs::path expected = folder.dir / "expected-money";
    const fs::path players = folder.userFolder() / "players.xml";
    std::unique_ptr<ztest::XServer> server;
    if (!child && c.end == End::DisplayLost) {
        server = std::make_unique<ztest::XServer>("1280x1024x24", ztest::WindowManager::Absent);
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        setenv(kDisplayVariable, server->display.c_str(), 1);
        setenv(kServerVariable, std::to_string(server->serverPid()).c_str(), 1);
    }

    // The first run: a new player, the win, and the end `c.seconds` of game time after it.
    auto before = std::make_shared<int>(0);
    auto sinceWin = std::make_shared<double>(0.0);
    const End end = c.end;
    const double delay = c.seconds;
    Steps first;
    // Every frame a 60th of a second of the game's time, however slowly it is made: the end
    // comes at its moment after the win, not up to a long frame's step past it.
    first.waitForGame().then([] { holdFrameStep(1.0f / 60.0f); }).then([before] {
        CHILD_CHECK(game().createPlayer(L"Anna"));
        CHILD_CHECK(!app().trophyList.find(kInTime)->unlocked);
        *before = money();
    });
    startLevelOne(first);
    winLevel(first)
        .waitUntil("the end's moment",
                   [sinceWin, delay] {
                       *sinceWin += gAppCallbacks.frameDelta;
                       return *sinceWin >= delay;
                   })
        .shot(name + "-won",
              [before, expected](const Frame&) {
                  // The moment the game ends is before anything of the win's rewards is shown.
                  CHILD_CHECK(!windowOpen("Trophy_Get"));
                  CHILD_CHECK(!windowOpen("GP_Finish"));
                  // The win earns that trophy and no other.
                  for (const auto& trophy : app().trophyList.trophies)
                      CHILD_CHECK(!trophy->unlocked || trophy->name == kInTime);
                  const int reward = app().trophyList.find(kInTime)->bonus;
                  std::ofstream(expected) << *before + screen().results.money + reward;
              })
        .then([end] {
            std::fflush(nullptr);
            // A game still there after the limit is ended by the alarm, which fails the run.
            alarm(static_cast<unsigned>(std::ceil(10.0 * ztest::timeScale())));
            if (end == End::WindowClose) requestClose();
            else if (end == End::Sigterm) std::raise(SIGTERM);
            else CHILD_CHECK(kill(static_cast<pid_t>(std::atol(std::getenv(kServerVariable))), SIGKILL) == 0);
        })
        .waitUntil("the game's end", [] { return false; }, kFrameLimit);
    if (end == End::DisplayLost) {
        EXPECT_EXIT(
            {
                setenv("DISPLAY", std::getenv(kDisplayVariable), 1);
                setenv("SDL_VIDEODRIVER", "x11", 1);
                ztest::withoutShaderCacheThread();
                runGameAsMain(folder, first);
            },
            ExitedWithCode(kStatusOk), "");
    } else {
        EXPECT_EXIT(runGame(folder, first), ExitedWithCode(kStatusOk), "");
    }
    const std::string paid = readFile(expected);
    if (!child) {
        ASSERT_FALSE(paid.empty()) << "the first run ended before its end";
        // A new player's first win of that level, with the trophy's 100.
        EXPECT_EQ(paid, "121");
        const Saved win = saved(players, "Anna");
        EXPECT_EQ(win.stars, "3");
        EXPECT_EQ(win.money, paid) << "the win was saved without the reward of the trophy it earned";
    }

    // The restart: the reward is there and the trophy earned; winning the level again pays its
    // money and no trophy, and none is shown before its finish window.
    const fs::path again = folder.dir / "expected-money-again";
    Steps second;
    second.waitForGame().then([expected] {
        CHILD_CHECK(std::to_string(money()) == readFile(expected));
        CHILD_CHECK(app().trophyList.find(kInTime)->unlocked);
        CHILD_CHECK(!windowOpen("Trophy_Get"));
    });
    startLevelOne(second);
    winLevel(second)
        .then([expected, again] {
            const int total = std::stoi(readFile(expected)) + screen().results.money;
            CHILD_CHECK(money() == total);
            std::ofstream(again) << total;
        })
        .waitUntil("the finish window",
                   [] {
                       CHILD_CHECK(!windowOpen("Trophy_Get"));
                       return windowShown("GP_Finish");
                   })
        .shot(name + "-second-finish", [again](const Frame&) {
            CHILD_CHECK(!windowOpen("Trophy_Get"));
            CHILD_CHECK(std::to_string(money()) == readFile(again));
        });
    EXPECT_EXIT(runGame(folder, second), ExitedWithCode(kStatusOk), "");
    if (child) return;
    const std::string total = readFile(again);
    ASSERT_FALSE(total.empty()) << "the second run ended before its second win";
    EXPECT_EQ(total, "142");
    EXPECT_EQ(saved(players, "Anna").money, total);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEnd, WinKeepsItsRewardsTest,
    ::testing::Values(EndCase{End::WindowClose, 0.1}, EndCase{End::WindowClose, 1.0}, EndCase{End::WindowClose, 3.0},
                      EndCase{End::Sigterm, 0.1}, EndCase{End::Sigterm, 1.0}, EndCase{End::Sigterm, 3.0},
                      EndCase{End::DisplayLost, 0.1}, EndCase{End::DisplayLost, 1.0},
                      EndCase{End::DisplayLost, 3.0}),
    [](const ::testing::TestParamInfo<EndCase>& info) {
        const End end = info.param.end;
        std::string name = end == End::WindowClose ? "WindowClose" : end == End::Sigterm ? "Sigterm" : "DisplayLost";
        return name + "After" + std::to_string(int(info.param.seconds * 10)) + "Tenths";
    });
