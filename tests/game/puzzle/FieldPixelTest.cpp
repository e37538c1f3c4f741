// What a player sees of a small shipped level (the 10 x 10 house) on OpenGL: the clue numbers
// centred on their rows and columns beside the field, crossed clues in their colour with their
// markers, the highlight bars through the hovered cell, the mistakes panel's marks and locks and
// the money counter.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/puzzle/FieldScene.h"

using namespace ptest;

namespace {

class FieldPixels : public FieldScene {
protected:
    void SetUp() override {
        FieldScene::SetUp();
        ASSERT_TRUE(loadLevel("level02.xml"));
        // Row 4 opened whole (its clue crossed), four crosses on row 0, two filled cells of row 1
        // marked empty (two mistakes); then the cursor rests on (6, 7).
        mark(GEElement::SQUARE, 0, 4, 9, 4);
        mark(GEElement::CROSS, 0, 0, 3, 0);
        mark(GEElement::CROSS, 4, 1, 5, 1);
        ambient->money = 42;
        frames(64);
        ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 6, 7, false));
        drawField();
    }
    // The middle of the number `fromLast` clues before the last of a row (rows) or column, as
    // drawn: the centre of its pixels near `colour`, within the line (short of the separator on
    // the line's last pixels).
    std::pair<double, double> numberCentre(bool rows, int line, int fromLast, std::uint32_t colour) {
        const ZEM::ZS_POINT p = (rows ? process->rowClues : process->columnClues).numberPlace(rows, line, fromLast);
        return centreOf(p.x - 10, p.y - 10, p.x + 11, p.y + 11, colour, 40);
    }
};

TEST_F(FieldPixels, TheCluesStandOnTheCentresOfTheirRowsAndColumns) {
    // Row 2 (clue 6) and column 1 (clue 7): one digit each, in ink on the strips' paper.
    for (const auto& [rows, line] : {std::pair{true, 2}, std::pair{true, 9}, std::pair{false, 1}, std::pair{false, 8}}) {
        SCOPED_TRACE(std::string(rows ? "row " : "column ") + std::to_string(line));
        const gcElement* first = rows ? cell(0, line) : cell(line, 0);
        const auto [x, y] = numberCentre(rows, line, 0, kInk);
        ASSERT_GE(x, 0.0);
        if (rows) {
            EXPECT_NEAR(y, first->transform.position.y, 1.5);
            EXPECT_NEAR(x, layout.topLeft.x - process->rowClues.shiftFirst.x, 1.5);
        } else {
            EXPECT_NEAR(x, first->transform.position.x, 1.5);
            EXPECT_NEAR(y, layout.topLeft.y - process->columnClues.shiftFirst.y, 1.5);
        }
    }
    // Row 6 (clues 1 2 1): earlier clues stand one interval further left each.
    const double last = numberCentre(true, 6, 0, kInk).first, middle = numberCentre(true, 6, 1, kInk).first;
    EXPECT_NEAR(last - middle, process->rowClues.interval, 1.5);
    // The strips are paper between the numbers, and their lines meet the field's.
    EXPECT_TRUE(nearColour(pixel(static_cast<int>(layout.topLeft.x) - 60, static_cast<int>(cell(0, 3)->transform.position.y)),
                     kPaper));
    EXPECT_TRUE(nearColour(pixel(static_cast<int>(layout.topLeft.x) - 60, static_cast<int>(layout.topLeft.y + 1)), kInk, 40));
}

TEST_F(FieldPixels, ACrossedClueTurnsGreyAboveItsMarker) {
    // Row 4's clue 10 is crossed: no ink digits there any more, grey ones, and the marker's rule
    // under them, clear of the digits (paper between the digits' rows and the rule's ends).
    const ZEM::ZS_POINT p = process->rowClues.numberPlace(true, 4, 0);
    const std::uint32_t grey = 0xff7e8090;
    EXPECT_EQ(countNear(p.x - 14, p.y - 10, p.x + 14, p.y + 10, kInk, 20), 0);
    EXPECT_GT(countNear(p.x - 14, p.y - 7, p.x + 14, p.y + 7, grey, 20), 20);
    EXPECT_GT(countNear(p.x - 7, p.y + 8, p.x + 7, p.y + 9, grey, 40), 10);  // the rule
    EXPECT_EQ(countNear(p.x - 14, p.y + 8, p.x - 8, p.y + 9, kPaper, 8), 6);
    EXPECT_EQ(countNear(p.x + 8, p.y + 8, p.x + 14, p.y + 9, kPaper, 8), 6);
    // Row 2's clue (open cells none) keeps the ink colour and has no marker.
    const ZEM::ZS_POINT q = process->rowClues.numberPlace(true, 2, 0);
    EXPECT_GT(countNear(q.x - 10, q.y - 10, q.x + 10, q.y + 10, kInk, 20), 20);
    EXPECT_EQ(countNear(q.x - 7, q.y + 8, q.x + 7, q.y + 9, grey, 40), 0);
}

TEST_F(FieldPixels, TheHighlightCrossesAtTheHoveredCell) {
    const auto at = [&](int c, int r) {
        return pixel(static_cast<int>(cell(c, r)->transform.position.x) + 6, static_cast<int>(cell(c, r)->transform.position.y) + 6);
    };
    const std::uint32_t plain = at(2, 8), inRow = at(2, 7), inColumn = at(6, 2), crossing = at(6, 7);
    EXPECT_TRUE(nearColour(plain, kPaper, 4));
    // A quarter of the accent over paper along the row and the column, twice at the crossing.
    EXPECT_FALSE(nearColour(inRow, kPaper, 8));
    EXPECT_LT(inRow & 0xff0000u, plain & 0xff0000u);
    EXPECT_EQ(inRow, inColumn);
    EXPECT_LT(crossing & 0xff0000u, inRow & 0xff0000u);
    EXPECT_GT(crossing & 0xffu, (crossing >> 16) & 0xffu);  // bluer than red
}

// A cell opened against the player's mark looks unlike one marked right: a filled cell the
// player crossed keeps its ink square ringed in the cross colour, an empty cell the player filled
// is a square of the cross colour with the cross in paper, while right marks show the plain
// square and cross.
TEST_F(FieldPixels, CellsOpenedAgainstTheMarkLookWrong) {
    mark(GEElement::SQUARE, 9, 0, 9, 0);  // an empty cell filled: a third mistake
    frames(64);
    drawField();
    const auto near = [&](int c, int r, std::uint32_t colour, int tolerance) {
        const gcElement* e = cell(c, r);
        const int x = static_cast<int>(e->topLeft.x), y = static_cast<int>(e->topLeft.y);
        return countNear(x + 1, y + 1, x + e->size.x - 1, y + e->size.y - 1, colour, tolerance);
    };
    ASSERT_EQ(cell(4, 1)->type, GEElement::SQUARE);
    ASSERT_FALSE(cell(4, 1)->right);
    ASSERT_TRUE(cell(0, 4)->right);
    // The crossed filled cell: ink and a ring of the cross colour; the right one: ink, no red.
    EXPECT_GT(near(4, 1, kInk, 24), 100);
    EXPECT_GT(near(4, 1, kCross, 40), 60);
    EXPECT_GT(near(0, 4, kInk, 24), 100);
    EXPECT_EQ(near(0, 4, kCross, 40), 0);
    // The filled empty cell: a square of the cross colour over most of the cell with the cross
    // in paper on it; a right cross: the cross on paper, red only along its strokes.
    ASSERT_FALSE(cell(9, 0)->right);
    ASSERT_TRUE(cell(0, 0)->right);
    const int area = (cell(9, 0)->size.x - 2) * (cell(9, 0)->size.y - 2);
    EXPECT_GT(near(9, 0, kCross, 40), area / 2);
    EXPECT_GT(near(9, 0, kPaper, 24), 40);  // the cross
    EXPECT_GT(near(0, 0, kCross, 40), 40);
    EXPECT_LT(near(0, 0, kCross, 40), area / 4);
    EXPECT_GT(near(0, 0, kPaper, 8), area / 2);
}

TEST_F(FieldPixels, TheMistakesPanelShowsTwoMarksAnEmptySlotAndLocksBeyondTheAllowance) {
    const ZEM::G_ANIMATION& mark = ambient->errorPanel.sprite;
    const int half = static_cast<int>(mark.width() / 2);
    for (int slot = 0; slot < 5; ++slot) {
        const ZEM::ZS_VECTOR2 s = ambient->errorPanel.slotPosition(slot);
        const int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        const int crosses = countNear(x - half, y - half, x + half, y + half, kCross, 30);
        const int locks = countNear(x - half, y - half, x + half, y + half, 0xff838592, 30);
        // Every slot's empty ring, from the panel's background, dimmer than the locks.
        const int rings = countNear(x - half, y - half, x + half, y + half, 0xff575966, 12);
        SCOPED_TRACE(slot);
        EXPECT_EQ(crosses > 20, slot < 2);
        EXPECT_EQ(locks > 20, slot >= 3);
        if (slot == 2) {
            EXPECT_GT(rings, 20);  // allowed, not yet used: the ring alone
        }
    }
}

TEST_F(FieldPixels, TheMoneyCounterShowsItsAmountRightOfACoin) {
    const ZEM::ZS_POINT p = ambient->moneyPosition;
    // The amount starts at the counter's place, centred on its line.
    const auto [x, y] = centreOf(p.x - 4, p.y - 24, p.x + 80, p.y + 24, kGold, 30);
    EXPECT_GT(x, p.x + 8.0);
    EXPECT_NEAR(y, p.y, 3.0);
    // The coin stands left of it.
    const ZEM::ZS_VECTOR3 coin = ambient->moneyIcon.transform()->position;
    ASSERT_TRUE(ambient->hasMoneyIcon);
    EXPECT_LT(coin.x, static_cast<float>(p.x) - 12.0f);
    EXPECT_GT(countNear(static_cast<int>(coin.x) - 10, static_cast<int>(coin.y) - 10, static_cast<int>(coin.x) + 10,
                        static_cast<int>(coin.y) + 10, kGold, 40),
              100);
}

}  // namespace

namespace {

// The largest shipped level (25 x 25) in play, with everything on screen at once: opened cells
// of both kinds, a crossed row, a selection being dragged with its numbers, the highlight, two
// mistakes, money, the controls with three hints left.
class LargestField : public FieldScene {};

TEST_F(LargestField, EverythingFitsTheScreenBesideTheControls) {
    ASSERT_TRUE(loadLevel("level04.xml"));
    for (int r = 0; r < 25; r += 3) mark(GEElement::SQUARE, 0, r, 24, r);
    mark(GEElement::CROSS, 3, 1, 3, 24);
    ambient->money = 128;
    controls->setHintCount(3);
    frames(64);
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 10, 10, false));
    ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 10, 16, false));
    drawField();
    // The field and its strips stay inside the screen with half its margin at least (the
    // largest field is too tall for all of it), left of the controls' column.
    const float right = layout.topLeft.x + layout.fieldSize.x;
    EXPECT_EQ(layout.elSize.x, 24);
    EXPECT_LE(right, 868.0f);
    EXPECT_GE(layout.topLeft.x - ambient->leftEar.background.height(), 12.0f);
    EXPECT_GE(layout.topLeft.y - ambient->upEar.background.height(), 12.0f);
    EXPECT_LE(layout.topLeft.y + layout.fieldSize.y, 756.0f);
    // Every control draws in the column: the pause button, the hint button (its count badge in
    // the accent colour), the switch and the reset button.
    EXPECT_GT(countNear(952, 24, 1000, 72, kPanelEdge, 30), 200);
    EXPECT_GT(countNear(950, 194, 966, 210, kAccent, 30), 50);
    EXPECT_GT(countNear(900, 540, 994, 580, kPanelEdge, 30), 500);
    EXPECT_FALSE(nearColour(pixel(946, 640), kBackdrop, 6));
    // Nothing of the controls' column lies on the field.
    for (int y = 0; y < 768; y += 8) EXPECT_TRUE(nearColour(pixel(static_cast<int>(right) + 4, y), kBackdrop, 4)) << y;
}

}  // namespace
