// The second chance in the real game's in-app edition (game.xml names "pc_inapp"; its window list
// holds the second chance's dialogs and its purchases go to the test back-end), from a fresh home
// with real clicks: a new player loses pack 1's first level to too many mistakes, which takes a
// heart; the loss dialog offers the second chance, its price dialog buys it, the purchase arrives
// two seconds later, and the player's OK gives the heart back and lets the same level play on
// with its moves kept and its mistakes cleared. The desktop edition loads neither dialog. Each
// screen is kept in build/test-output/second-chance-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/puzzle/screen/gcFieldParts.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;
constexpr std::uint32_t kPanel = 0x353642;
constexpr int kAllowance = 3;  // the player template's "error"
const char* const kOffer = "Confirm_SecondChance";
const char* const kBuy = "Confirm_SecondChanceBuy";

bool fadeGone() { return !windows().findOpen("Fade_Transition"); }
bool isConfirm(const char* name) { return dynamic_cast<ZCWindow_Confirm*>(loadedWindow(name)) != nullptr; }
int errorMarks() { return dynamic_cast<gcFieldParts&>(screen().parts()).ambient.errorPanel.count; }

class SecondChanceGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(SecondChanceGameTest, ABoughtSecondChanceGivesTheHeartBackAndPlaysOnWithTheMistakesCleared) {
    const bool child = inGameChild("second-chance");
    const GameFolder folder = gameFolder("second-chance");
    if (!child) folder.replace("game.xml", R"(key="edition" value="pc")", R"(key="edition" value="pc_inapp")");
    auto opened = std::make_shared<std::size_t>(0);
    Steps steps;
    steps.waitForGame()
        .then([] { CHILD_CHECK(isConfirm(kOffer) && isConfirm(kBuy)); })
        .waitForShown("Title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", fadeGone)
        .then([] { clickCard(packCard(0)); })
        .waitForShown("Levels")
        .then([] { clickCard(levelCard(0)); })
        // A new player is asked about the lessons first: no, to the level.
        .waitForShown("GP_Tutorial_Question");
    screentest::clickWidget(steps, "GP_Tutorial_Question", ZCWindow_Confirm::NO_ID).waitForShown("GP_Start");
    screentest::clickWidget(steps, "GP_Start", 1)
        .waitUntil("the level running", [] { return game().levelRunsUnpaused() && !windows().findOpen("GP_Start"); })
        .then([] {
            // One right move first, which the second chance keeps.
            clickCell(hiddenCell(true));
        })
        .waitUntil("a cell open", [opened] {
            *opened = screen().process.set(GEElementSet::FILLED_AND_OPENED).size();
            return *opened == 1;
        });
    for (int mistake = 1; mistake <= kAllowance; ++mistake)
        steps.then([] { clickCell(hiddenCell(false)); })
            .waitUntil("mistake " + std::to_string(mistake), [mistake] { return screen().results.mistakes == mistake; });
    steps.then([] {
             CHILD_CHECK(screen().endDecided && screen().inputBlocked);
             CHILD_CHECK(player().health.count == 4);
         })
        .waitForShown(kOffer)
        .shot("second-chance-offer",
              [](const Frame& frame) {
                  CHILD_CHECK(screen().paused);
                  CHILD_CHECK(!windowOpen("Confirm_Restart_Finish"));
                  CHILD_CHECK(errorMarks() == kAllowance);
                  checkColour(frame, 512 - 260, 384, kPanel);
              });
    screentest::clickWidget(steps, kOffer, ZCWindow_Confirm::NO_ID)  // "Second chance"
        .waitForShown(kBuy)
        .shot("second-chance-price", [](const Frame&) {
            // The test back-end's price.
            CHILD_CHECK(label(kBuy, 2).find(L"for 0?") != std::wstring::npos);
        });
    screentest::clickWidget(steps, kBuy, ZCWindow_Confirm::YES_ID)
        // The purchase holds the game (only its wait animation moves) until the store answers.
        .waitUntil("the purchase running", [] { return game().purchaseRunning != 0; }, 5)
        .shot("second-chance-buying", [](const Frame&) { CHILD_CHECK(!windowOpen(kOffer)); })
        .waitUntil("the purchase's end", [] { return !game().purchaseRunning; }, 60 * 4)
        .waitForClosed(kBuy)
        .waitForShown("purchase_success")
        .waitFrames(3)
        .shot("second-chance-bought", [](const Frame&) {
            // Not before the player's OK.
            CHILD_CHECK(player().health.count == 4 && screen().endDecided);
        });
    screentest::clickWidget(steps, "purchase_success", ZCWindow_Confirm::YES_ID)
        .waitForClosed("purchase_success")
        .then([opened] {
            CHILD_CHECK(player().health.count == 5);
            CHILD_CHECK(!screen().endDecided && !screen().inputBlocked && !screen().paused);
            CHILD_CHECK(screen().results.mistakes == 0 && errorMarks() == 0);
            CHILD_CHECK(screen().levelName == "pack_1 level01.xml");
            CHILD_CHECK(screen().process.set(GEElementSet::FILLED_AND_OPENED).size() == *opened);
            CHILD_CHECK(game().levelRunsUnpaused());
        })
        .waitFrames(10)
        .shot("second-chance-resumed")
        // Play goes on: the next right move opens its cell.
        .then([] { clickCell(hiddenCell(true)); })
        .waitUntil("another cell open",
                   [opened] { return screen().process.set(GEElementSet::FILLED_AND_OPENED).size() == *opened + 1; })
        .shot("second-chance-playing", [](const Frame&) { CHILD_CHECK(screen().results.mistakes == 0); });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;

    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str()));
    EXPECT_STREQ(players.document_element().child("player").child("health").attribute("count").value(), "5");
}
