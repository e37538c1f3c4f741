// A wrong move on the smallest cells in the real game: on the 25 x 25 level (24-pixel cells) an
// empty cell the player filled, opened against the mark, is told apart from a cell the player
// crossed by its pixels (a red square with a paper cross, against a red cross on the paper),
// and a filled cell the player crossed shows its red ring. The field is kept in
// build/test-output/small-cells-wrong-moves.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcGameScreens.h"
#include "game/puzzle/cells/gcElement.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;

bool fadeGone() { return !windows().findOpen("Fade_Transition"); }

// A click with `button` on the cell's centre: move, press and release.
void clickCellWith(const gcElement* cell, Uint8 button) {
    const int x = static_cast<int>(cell->transform.position.x), y = static_cast<int>(cell->transform.position.y);
    ztest::pushMotion(x, y);
    ztest::pushButton(SDL_MOUSEBUTTONDOWN, button, x, y);
    ztest::pushButton(SDL_MOUSEBUTTONUP, button, x, y);
}

// The index-th hidden cell of the level, filled or empty, away from the field's edges.
const gcElement* innerHiddenCell(bool filled, int index) {
    for (const gcElement* cell : screen().process.set(GEElementSet::ALL))
        if ((cell->type == GEElement::SQUARE) == filled && !cell->opened && !cell->pending() && cell->column > 0 &&
            cell->row > 0 && cell->column < 24 && cell->row < 24 && index-- == 0)
            return cell;
    CHILD_CHECK(false);
    return nullptr;
}

// How many pixels inside the cell (1 pixel in from its edges, clear of the grid lines) are
// clearly red: the red channel well above green and blue.
int redPixels(const Frame& frame, const gcElement* cell) {
    int red = 0;
    const int left = static_cast<int>(cell->topLeft.x), top = static_cast<int>(cell->topLeft.y);
    for (int y = top + 1; y < top + cell->size.y - 1; ++y)
        for (int x = left + 1; x < left + cell->size.x - 1; ++x) {
            const std::uint32_t rgb = frame.rgb(x, y);
            const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
            if (r > g + 80 && r > b + 80) ++red;
        }
    return red;
}

class WrongMoveOnSmallCellsGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(WrongMoveOnSmallCellsGameTest, AWrongMoveReadsAsWrongOn24PixelCells) {
    inGameChild("small-cells");
    const GameFolder folder = gameFolder("small-cells");
    // Filled by mistake, crossed, filled cell crossed by mistake.
    static std::vector<const gcElement*> cells;
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", fadeGone)
        .then([] {
            // The lists go as a level card's start takes them away; the 25 x 25 level is still
            // locked for a new player, so it is started by name.
            closeOtherScreens(game(), "");
            closeTopBars(game());
        })
        .waitForClosed("Packs")
        .then([] { CHILD_CHECK(game().startLevel("pack_1.level04")); })
        .waitUntil("the question or the level start",
                   [] { return windowShown("GP_Tutorial_Question") || windowShown("GP_Start"); })
        .then([] {
            if (!windowOpen("GP_Tutorial_Question")) return;
            const ZEM::ZS_VECTOR3 no = screentest::widgetAt("GP_Tutorial_Question", 4);
            click(static_cast<int>(no.x), static_cast<int>(no.y));
        })
        .waitForShown("GP_Start")
        .then([] {
            const ZEM::ZS_VECTOR3 start = screentest::widgetAt("GP_Start", 1);
            click(static_cast<int>(start.x), static_cast<int>(start.y));
        })
        .waitUntil("the level running", [] { return game().levelRunsUnpaused() && !windows().findOpen("GP_Start"); })
        .waitFrames(10)
        .then([] {
            CHILD_CHECK(screen().layout.elSize.x == 24 && screen().layout.grid.x == 25);
            cells = {innerHiddenCell(false, 0), innerHiddenCell(false, 1), innerHiddenCell(true, 0)};
            clickCellWith(cells[0], SDL_BUTTON_LEFT);
        })
        .waitFrames(20)
        .then([] { clickCellWith(cells[1], SDL_BUTTON_RIGHT); })
        .waitFrames(20)
        .then([] { clickCellWith(cells[2], SDL_BUTTON_RIGHT); })
        .waitUntil("the three cells open", [] { return cells[0]->opened && cells[1]->opened && cells[2]->opened; })
        .then([] { moveMouse(1000, 740); })  // the pointer off the field
        .waitFrames(30)
        .shot("small-cells-wrong-moves", [](const Frame& frame) {
            CHILD_CHECK(!cells[0]->right && cells[1]->right && !cells[2]->right);
            const int area = (cells[0]->size.x - 2) * (cells[0]->size.y - 2);
            const int wrong = redPixels(frame, cells[0]), crossed = redPixels(frame, cells[1]);
            const int ringed = redPixels(frame, cells[2]);
            std::fprintf(stderr, "red pixels of %d: wrong %d, crossed %d, filled crossed %d\n", area, wrong, crossed, ringed);
            // The wrong cell is red over most of its area, the crossed one only along its strokes.
            CHILD_CHECK(wrong * 2 > area);
            CHILD_CHECK(crossed * 4 < area);
            CHILD_CHECK(wrong > 3 * crossed);
            // The filled cell crossed by mistake shows a red ring of at least a pixel all round.
            CHILD_CHECK(ringed >= 4 * 14);
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
