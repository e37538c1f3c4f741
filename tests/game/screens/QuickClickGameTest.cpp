// Quick clicks in the real game: the pointer's move, the press and the release reach the game in
// one frame (a quick hand, a tap after a flick, a remote desktop), or the press comes with no move
// before it at all, or two clicks come in one frame. Each must do what a slow click does, on the
// title's buttons, a dialog's buttons, the sidebar of every list screen (the pack list reached
// from a level list through the sidebar included), a pack card, a level card and the field's
// cells. No step waits for hover: the clicks come as soon as the screen is up. Every screen is
// kept in build/test-output/quick-*.png.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/screens/bars/gcWindow_Sidebar.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// Design pixels of the title's play button and the name prompt's OK (their window files).
constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;

bool fadeGone() { return !windows().findOpen("Fade_Transition"); }

// Where the sidebar's button `id` stands.
std::pair<int, int> sidebarButton(int id) {
    const ZEM::ZS_VECTOR3 at = screentest::widgetAt("Sidebar", id);
    return {static_cast<int>(at.x), static_cast<int>(at.y)};
}

// A quick click on the sidebar's button `id`; then `window` shows and the list `closes` goes.
Steps& sidebarTo(Steps& steps, int id, const std::string& window, const std::string& closes, const std::string& shot) {
    return steps.waitUntil("the sidebar shown and the fade gone", [] { return windowShown("Sidebar") && fadeGone(); })
        .then([id] {
            const auto [x, y] = sidebarButton(id);
            click(x, y);
        })
        .waitForShown(window)
        .waitForClosed(closes)
        .waitUntil("the fade gone", fadeGone)
        .shot(shot);
}

// The index-th cell of the running level that is filled and neither open nor opening.
const gcElement* hiddenFilledCell(int index) {
    for (const gcElement* cell : screen().process.set(GEElementSet::ALL))
        if (cell->type == GEElement::SQUARE && !cell->opened && !cell->pending() && index-- == 0) return cell;
    CHILD_CHECK(false);
    return nullptr;
}

bool openOrOpening(const gcElement* cell) { return cell->opened || cell->pending(); }

class QuickClickGameTest : public ztest::ChildProcessTest {};

}  // namespace

// The title's play button, the name prompt's OK and a pack card clicked quickly; from the level
// list the sidebar's packs, then from that pack list the
// sidebar's trophies (the pointer leaves the packs button it just clicked and lands on trophies
// in one frame), the shop and back, the lessons, and home.
TEST_F(QuickClickGameTest, TitleDialogCardsAndTheSidebarOfEveryListTakeAQuickClick) {
    inGameChild("quick-screens");
    const GameFolder folder = gameFolder("quick-screens");
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitUntil("the fade gone", fadeGone)
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .shot("quick-prompt")
        .then([] { click(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", fadeGone)
        .then([] { clickCard(packCard(0)); })
        .waitForShown("Levels")
        .waitUntil("the fade gone", fadeGone)
        .shot("quick-levels");
    sidebarTo(steps, gcWindow_Sidebar::PACKS_ID, "Packs", "Levels", "quick-packs-from-levels");
    sidebarTo(steps, gcWindow_Sidebar::TROPHIES_ID, "Trophy", "Packs", "quick-trophies-from-packs");
    steps.then([] {
             const auto [x, y] = sidebarButton(gcWindow_Sidebar::SHOP_ID);
             click(x, y);
         })
        .waitForShown("Shop")
        .shot("quick-shop")
        .then([] { click(512 + 308, 384 - 268); })  // the shop's close button
        .waitForClosed("Shop")
        .then([] { CHILD_CHECK(windowOpen("Trophy")); });
    sidebarTo(steps, gcWindow_Sidebar::TUTORIAL_ID, "Tutorial", "Trophy", "quick-lessons-from-trophies");
    sidebarTo(steps, gcWindow_Sidebar::PACKS_ID, "Packs", "Tutorial", "quick-packs-from-lessons");
    sidebarTo(steps, gcWindow_Sidebar::TROPHIES_ID, "Trophy", "Packs", "quick-trophies-from-packs-again");
    sidebarTo(steps, gcWindow_Sidebar::HOME_ID, "Title", "Trophy", "quick-home-from-trophies");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

// The title's play button and the name prompt's OK pressed with no move before them, a level card
// and the question's answer clicked quickly, the level start's button pressed with no move
// before it, then the field: a cell pressed with no move before it, and two cells clicked
// in one frame, each opening the cell under its own press.
TEST_F(QuickClickGameTest, LevelCardDialogAndFieldCellsTakeAQuickClick) {
    inGameChild("quick-level");
    const GameFolder folder = gameFolder("quick-level");
    static std::vector<const gcElement*> cells;
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitUntil("the fade gone", fadeGone)
        .then([] { clickWithoutMotion(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { clickWithoutMotion(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", fadeGone)
        .then([] { clickCard(packCard(0)); })
        .waitForShown("Levels")
        .waitUntil("the fade gone", fadeGone)
        .then([] { clickCard(levelCard(0)); })
        .waitForShown("GP_Tutorial_Question")
        .shot("quick-question")
        .then([] {
            const ZEM::ZS_VECTOR3 no = screentest::widgetAt("GP_Tutorial_Question", 4);
            click(static_cast<int>(no.x), static_cast<int>(no.y));
        })
        .waitForShown("GP_Start")
        .shot("quick-level-start")
        .then([] {
            const ZEM::ZS_VECTOR3 start = screentest::widgetAt("GP_Start", 1);
            clickWithoutMotion(static_cast<int>(start.x), static_cast<int>(start.y));
        })
        .waitUntil("the level running", [] { return game().levelRunsUnpaused() && !windows().findOpen("GP_Start"); })
        .waitFrames(10)
        .then([] {
            cells = {hiddenFilledCell(0), hiddenFilledCell(1), hiddenFilledCell(2)};
            clickWithoutMotion(static_cast<int>(cells[0]->transform.position.x), static_cast<int>(cells[0]->transform.position.y));
        })
        .waitFrames(2)
        .then([] {
            CHILD_CHECK(openOrOpening(cells[0]));
            CHILD_CHECK(!openOrOpening(cells[1]) && !openOrOpening(cells[2]));
            clickTwice(static_cast<int>(cells[1]->transform.position.x), static_cast<int>(cells[1]->transform.position.y),
                       static_cast<int>(cells[2]->transform.position.x), static_cast<int>(cells[2]->transform.position.y));
        })
        .waitFrames(2)
        .then([] { CHILD_CHECK(openOrOpening(cells[1]) && openOrOpening(cells[2])); })
        .waitFrames(30)
        .shot("quick-field");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
