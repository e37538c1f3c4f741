// The windows around a level and the bars beside the lists in the real game, with real input
// through SDL's event queue: a level starts behind its start window, the pause button brings
// the pause menu, which resumes and restarts it (for a heart); the level is won with one mistake
// and the finish window shows the two stars earned; next starts the following level behind its
// start window, and leaving it from the pause menu (for another heart) brings the level list's
// bars, whose hearts and money are the player's. Each screen is kept in
// build/test-output/level-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/gamedata/packs/ZCPack.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/puzzle/cells/gcElement.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr std::uint32_t kPanel = 0x353642, kGold = 0xF2C94C, kPanelEdge = 0x4A4C5C;
// Where the puzzle screen's pause button stands.
constexpr int kPauseX = 976, kPauseY = 47;

ZCLevel& currentLevel() {
    const ZCPack* pack = gcConfig::instance()->gApp->packRegistry.currentPack;
    CHILD_CHECK(pack && pack->currentLevel);
    return *pack->currentLevel;
}

int openFilledCells() { return static_cast<int>(screen().process.set(GEElementSet::FILLED_AND_OPENED).size()); }

// Clicks the hidden filled cells one after another, a click every third frame, until the level
// is won.
bool solvedByClicks() {
    static int frames = 0;
    if (screen().endDecided) return true;
    if (++frames % 3 == 0)
        if (const gcElement* cell = hiddenCell(true)) clickCell(cell);
    return false;
}

class LevelWindowsGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(LevelWindowsGameTest, ALevelFromItsStartThroughPauseRestartAndWinToTheNextAndBackToTheBars) {
    const bool child = inGameChild("level-windows");
    const GameFolder folder = gameFolder("level-windows");
    Steps steps;
    steps.waitForGame()
        // Every frame a 60th of a second of the game's time, however slowly it is made: the
        // frames counted for the stars' pop and for the hearts' countdown are that much time.
        .then([] { holdFrameStep(1.0f / 60.0f); })
        .then([] {
            // Whatever the first screen is, the level starts from code over an empty screen.
            for (ZCWindow* open : windows().openWindows) open->hide(true);
            CHILD_CHECK(game().createPlayer(L"Anna"));
            CHILD_CHECK(player().health.count == 5);
            CHILD_CHECK(game().startLevel("pack_1.level02"));
        })
        .waitForShown("GP_Start")
        .shot("level-start",
              [](const Frame& frame) {
                  CHILD_CHECK(label("GP_Start", 2) == L"Level 2");
                  CHILD_CHECK(screen().paused);
                  checkColour(frame, 512 - 220, 384, kPanel);
              })
        .then([] { click(512, 384 + 92); })  // play
        .waitForClosed("GP_Start")
        .then([] {
            CHILD_CHECK(game().levelRunsUnpaused());
            clickCell(hiddenCell(true));
        })
        .waitUntil("a cell open", [] { return openFilledCells() == 1; })
        .waitFrames(10)
        .shot("level-in-play")
        .then([] { click(kPauseX, kPauseY); })
        .waitForShown("GP_Menu")
        .shot("level-pause-menu", [](const Frame& frame) { checkColour(frame, 512 - 140, 384, kPanel); })
        .then([] {
            CHILD_CHECK(screen().paused);
            click(512, 384 - 100);  // resume
        })
        .waitForClosed("GP_Menu")
        .then([] {
            CHILD_CHECK(game().levelRunsUnpaused());
            CHILD_CHECK(openFilledCells() == 1);
            click(kPauseX, kPauseY);
        })
        .waitForShown("GP_Menu")
        .then([] { click(512, 384 - 36); })  // restart
        .waitForShown("Confirm_Restart_Level")
        .shot("level-restart-question")
        .then([] { click(512 - 88, 384 + 60); })  // yes
        .waitForClosed("GP_Menu")
        .waitForClosed("Confirm_Restart_Level")
        .then([] {
            // The level from its start, for a heart.
            CHILD_CHECK(openFilledCells() == 0);
            CHILD_CHECK(player().health.count == 4);
            CHILD_CHECK(game().levelRunsUnpaused());
            clickCell(hiddenCell(false));  // filling an empty cell: a mistake
        })
        .waitUntil("the mistake", [] { return screen().results.mistakes == 1; })
        .waitUntil("the level won", solvedByClicks, 1200)
        // A trophy the win earned is announced before the finish window: its pop-up is closed
        // with its button ("Great!"), and the pointer comes to rest over the finish window.
        .waitUntil("the finish window, after any trophy earned",
                   [] {
                       if (windowShown("Trophy_Get")) click(512, 384 + 148);
                       return windowShown("GP_Finish");
                   })
        .then([] { moveMouse(512 + 176, 384 + 152); })
        .waitFrames(90)  // the stars pop in
        .shot("level-finish",
              [](const Frame& frame) {
                  CHILD_CHECK(screen().paused);
                  CHILD_CHECK(currentLevel().properties.find("stars")->intValue == 2);
                  checkColour(frame, 512 - 80, 384 - 96, kGold, 12);  // two stars won
                  checkColour(frame, 512, 384 - 96, kGold, 12);
                  checkColour(frame, 512 + 80, 384 - 94, kPanelEdge, 12);  // the third slot empty
                  CHILD_CHECK(label("GP_Finish", 6) == L"1");
                  CHILD_CHECK(label("GP_Finish", 9) == L"Level 2 solved");
                  CHILD_CHECK(wideToUtf8(label("GP_Finish", 10)) == player().statistic.find("money")->text);
                  CHILD_CHECK(label("GP_Finish", 7) == std::to_wstring(screen().results.money));
              })
        .then([] { click(512 + 176, 384 + 152); })  // next
        .waitForShown("GP_Start")
        .then([] {
            CHILD_CHECK(screen().levelName == "pack_1 level03.xml");
            CHILD_CHECK(label("GP_Start", 2) == L"Level 3");
            CHILD_CHECK(!windows().findOpen("GP_Finish"));
            click(512, 384 + 92);
        })
        .waitForClosed("GP_Start")
        .then([] { click(kPauseX, kPauseY); })
        .waitForShown("GP_Menu")
        .then([] { click(512, 384 + 28); })  // leave the level
        .waitForShown("Confirm_Close_Lvl")
        .then([] { click(512 - 88, 384 + 60); })  // yes
        .waitForClosed("Fade_Transition")
        .waitForShown("Heart")
        .waitForShown("Sumie")
        .waitFrames(70)  // a second for the hearts' countdown to show again
        .shot("level-list-bars", [](const Frame& frame) {
            CHILD_CHECK(!screen().running);
            CHILD_CHECK(windowOpen("Sidebar") && windowOpen("Back"));
            const gcHealth& hearts = player().health;
            CHILD_CHECK(hearts.count == 3 && hearts.countdown > 0.0);
            CHILD_CHECK(label("Heart", 1) == L"3");
            const std::wstring countdown = label("Heart", 2);
            CHILD_CHECK(countdown == formatTime(hearts.countdown) || countdown == formatTime(hearts.countdown + 1.0));
            CHILD_CHECK(wideToUtf8(label("Sumie", 2)) == player().statistic.find("money")->text);
            CHILD_CHECK(label("Sumie", 1) == std::to_wstring(gcConfig::instance()->gApp->packRegistry.totalStars()));
            CHILD_CHECK(label("Sumie", 1) == L"2");
            checkColour(frame, 30, 384, kPanel);  // the sidebar
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;

    // What the bars showed is what the game saved for the player.
    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str()));
    const pugi::xml_node anna = players.document_element().find_child_by_attribute("name", "Anna");
    ASSERT_TRUE(anna);
    EXPECT_EQ(anna.child("health").attribute("count").as_int(), 3);
    EXPECT_EQ(anna.child("health").attribute("increment").as_string(), std::string("true"));
    const pugi::xml_node money = anna.child("statistic").find_child_by_attribute("key", "money");
    EXPECT_GT(money.attribute("value").as_int(), 0);
}

// The reset-selection button released with nothing selected: its note says what it is for,
// stays a moment and goes by itself; nothing on the field changes and play goes on.
TEST_F(LevelWindowsGameTest, TheResetButtonWithoutASelectionShowsItsNoteForAMoment) {
    inGameChild("level-reset-note");
    const GameFolder folder = gameFolder("level-reset-note");
    // Where the reset button stands (the gameplay file "reset_selection").
    constexpr int kResetX = 946, kResetY = 640;
    Steps steps;
    steps.waitForGame()
        // Every frame a 60th of a second of the game's time: the frames counted after the note
        // came are half a second of its time on screen, past its fade-in and before its fade-out.
        .then([] { holdFrameStep(1.0f / 60.0f); })
        .then([] {
            for (ZCWindow* open : windows().openWindows) open->hide(true);
            CHILD_CHECK(game().createPlayer(L"Anna"));
            CHILD_CHECK(game().startLevel("pack_1.level02"));
        })
        .waitForShown("GP_Start")
        .then([] { click(512, 384 + 92); })  // play
        .waitForClosed("GP_Start")
        .then([] { click(kResetX, kResetY); })
        // It starts to hide once it has shown, and waits its hide delay before it fades.
        .waitUntil("the note", [] { return windows().findOpen("GP_FeedBack_Reset") != nullptr; })
        .waitFrames(30)
        .shot("level-reset-note",
              [](const Frame& frame) {
                  CHILD_CHECK(label("GP_FeedBack_Reset", 2) == L"Release here to cancel a drag");
                  checkColour(frame, 760 - 140, 640, kPanel);
                  CHILD_CHECK(game().levelRunsUnpaused());
              })
        .waitForClosed("GP_FeedBack_Reset")
        .then([] {
            CHILD_CHECK(openFilledCells() == 0 && screen().results.mistakes == 0);
            CHILD_CHECK(game().levelRunsUnpaused());
        })
        .shot("level-reset-note-gone");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
