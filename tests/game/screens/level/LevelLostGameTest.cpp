// A lost level in the real game, with real clicks through SDL's event queue: a new player goes
// from the title to pack 1's first level and fills empty cells until the mistakes allowance is
// reached; the level takes a heart, and 2 s later the loss dialog pauses it. Trying again
// restarts the level for no further heart; losing once more and leaving brings the level list,
// whose heart bar agrees with the saved profile. A player who loses the last heart gets the
// dialog without a retry, and the level list then asks for hearts before any level starts.
// Each screen is kept in build/test-output/level-lost-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// Design pixels of the title's play button, the name prompt's OK, the level start's play, and
// the loss dialogs' buttons (their window files).
constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;
constexpr int kStartPlayX = 512, kStartPlayY = 384 + 92;
constexpr int kTryAgainX = 512 - 88, kLeaveX = 512 + 88, kOkX = 512, kAnswerY = 384 + 56;
// The tutorial question's "no" (a new player is asked it on this level).
constexpr int kNoLessonsX = 512 + 88, kNoLessonsY = 384 + 60;
constexpr std::uint32_t kPanel = 0x353642;
// The mistakes a new player may make in a level (the player template's item "error").
constexpr int kAllowance = 3;

// The profile file's only player (each test makes one), in `players`.
pugi::xml_node savedPlayer(const GameFolder& folder, pugi::xml_document& players) {
    if (!players.load_file((folder.userFolder() / "players.xml").c_str())) return {};
    return players.document_element().child("player");
}

// The heart count the profile file holds now; -1 without one.
int savedHearts(const GameFolder& folder) {
    pugi::xml_document players;
    const pugi::xml_node saved = savedPlayer(folder, players);
    return saved ? saved.child("health").attribute("count").as_int(-1) : -1;
}

// Fills empty cells with real clicks, one mistake at a time, until the level is lost.
Steps& loseByMistakes(Steps& steps) {
    for (int mistake = 1; mistake <= kAllowance; ++mistake)
        steps.then([] { clickCell(hiddenCell(false)); })  // filling an empty cell: a mistake
            .waitUntil("mistake " + std::to_string(mistake), [mistake] { return screen().results.mistakes == mistake; });
    return steps;
}

// The tutorial question and the level's start window are answered and played away, whenever
// they show, until the level runs.
bool levelRunning() {
    if (windowShown("GP_Tutorial_Question")) click(kNoLessonsX, kNoLessonsY);
    if (windowShown("GP_Start")) click(kStartPlayX, kStartPlayY);
    return game().levelRunsUnpaused() && !windows().findOpen("Fade_Transition") && !windows().findOpen("GP_Start");
}

class LevelLostGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(LevelLostGameTest, ANewPlayerLosesTheFirstLevelTriesAgainLosesOnceMoreAndLeaves) {
    const bool child = inGameChild("level-lost");
    const GameFolder folder = gameFolder("level-lost");
    Steps steps;
    steps.waitForGame()
        // Every frame a 60th of a second of the game's time, however slowly it is made: the
        // frames counted for the hearts' countdown are a second of it.
        .then([] { holdFrameStep(1.0f / 60.0f); })
        .waitForShown("Title")
        .shot("level-lost-title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .shot("level-lost-name")
        .then([] { click(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .shot("level-lost-packs")
        .then([] { clickCard(packCard(0)); })
        .waitForShown("Levels")
        .waitFrames(2)
        .shot("level-lost-levels")
        .then([] {
            CHILD_CHECK(player().health.count == 5);
            clickCard(levelCard(0));
        })
        .waitForShown("GP_Tutorial_Question")
        .then([] { click(kNoLessonsX, kNoLessonsY); })
        .waitForShown("GP_Start")
        .shot("level-lost-start")
        .waitUntil("the level running", levelRunning)
        .then([] { CHILD_CHECK(screen().levelName == "pack_1 level01.xml"); });
    loseByMistakes(steps)
        .then([] {
            // The end is decided at once and the heart taken; the dialog waits its 2 s.
            CHILD_CHECK(screen().endDecided && screen().inputBlocked);
            CHILD_CHECK(player().health.count == 4);
            CHILD_CHECK(!windowShown("Confirm_Restart_Finish"));
        })
        .waitFrames(20)
        .shot("level-lost-mistakes")
        .waitForShown("Confirm_Restart_Finish")
        .shot("level-lost-dialog",
              [folder](const Frame& frame) {
                  CHILD_CHECK(screen().paused);
                  CHILD_CHECK(!windowOpen("Confirm_SecondChance"));
                  CHILD_CHECK(label("Confirm_Restart_Finish", 6) == L"Too Many Mistakes");
                  CHILD_CHECK(label("Confirm_Restart_Finish", 2) == L"The level took a heart.\nTry it again?");
                  checkColour(frame, 512 - 200, 384, kPanel);
                  // The heart the loss took is already in the profile file.
                  CHILD_CHECK(savedHearts(folder) == 4);
              })
        .then([] { click(kTryAgainX, kAnswerY); })
        .waitForClosed("Confirm_Restart_Finish")
        .waitUntil("the level running again", [] {
            // A restart asks nothing about the lessons: it is the same level.
            CHILD_CHECK(!windowOpen("GP_Tutorial_Question"));
            return levelRunning();
        })
        .waitFrames(10)
        .shot("level-lost-again",
              [](const Frame&) {
                  // The same level from its start, without taking another heart.
                  CHILD_CHECK(screen().levelName == "pack_1 level01.xml");
                  CHILD_CHECK(screen().results.mistakes == 0 && !screen().endDecided && !screen().inputBlocked);
                  CHILD_CHECK(screen().process.set(GEElementSet::FILLED_AND_OPENED).empty());
                  CHILD_CHECK(player().health.count == 4);
              });
    loseByMistakes(steps)
        .waitForShown("Confirm_Restart_Finish")
        .shot("level-lost-dialog-again", [](const Frame&) { CHILD_CHECK(player().health.count == 3); })
        .then([] { click(kLeaveX, kAnswerY); })
        .waitForClosed("Confirm_Restart_Finish")
        .waitForShown("Levels")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .waitForShown("Heart")
        .waitFrames(70)  // a second for the hearts' countdown to show again
        .shot("level-lost-left", [](const Frame&) {
            CHILD_CHECK(!screen().running);
            CHILD_CHECK(label("Heart", 1) == L"3");
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;

    // Two lost levels: two hearts gone, both refilling, and no level won.
    pugi::xml_document players;
    const pugi::xml_node saved = savedPlayer(folder, players);
    ASSERT_TRUE(saved) << readFile(folder.userFolder() / "players.xml");
    EXPECT_EQ(saved.child("health").attribute("count").as_int(), 3);
    EXPECT_EQ(saved.child("health").attribute("increment").as_string(), std::string("true"));
    const pugi::xml_node fails = saved.child("statistic").find_child_by_attribute("key", "fail_level_in_row");
    EXPECT_EQ(fails.attribute("value").as_int(), 2);
}

TEST_F(LevelLostGameTest, LosingTheLastHeartOffersNoRetryAndTheLevelListThenAsksForHearts) {
    const bool child = inGameChild("level-lost-last-heart");
    const GameFolder folder = gameFolder("level-lost-last-heart");
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .then([] {
            CHILD_CHECK(game().createPlayer(L"Anna"));
            while (player().health.count > 1) CHILD_CHECK(player().health.lose());
            click(kPlayX, kPlayY);  // a player: straight to the pack list
        })
        .waitForShown("Packs")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([] { clickCard(packCard(0)); })
        .waitForShown("Levels")
        .then([] { clickCard(levelCard(0)); })
        .waitUntil("the level running", levelRunning);
    loseByMistakes(steps)
        .waitForShown("confirm_restart_health_is_empty")
        .shot("level-lost-last-heart",
              [folder](const Frame& frame) {
                  CHILD_CHECK(screen().paused);
                  CHILD_CHECK(player().health.count == 0);
                  CHILD_CHECK(!windowOpen("Confirm_Restart_Finish"));
                  CHILD_CHECK(label("confirm_restart_health_is_empty", 2) ==
                              L"That was your last heart.\nHearts come back with time.");
                  checkColour(frame, 512 - 200, 384, kPanel);
                  checkColour(frame, 512 - 200, 384 - 64, kPanel);
                  CHILD_CHECK(savedHearts(folder) == 0);
              })
        .then([] { click(kOkX, kAnswerY); })
        .waitForClosed("confirm_restart_health_is_empty")
        .waitForShown("Levels")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([] {
            CHILD_CHECK(!screen().running);
            clickCard(levelCard(0));
        })
        .waitForShown("confirm_health_is_empty")
        .shot("level-lost-no-hearts", [](const Frame&) { CHILD_CHECK(!screen().running); });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;
    EXPECT_EQ(savedHearts(folder), 0);
}
