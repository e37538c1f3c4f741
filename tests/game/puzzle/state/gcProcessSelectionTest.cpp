// The straight-line selection: a press anchors it, cursor moves snap it to the anchor's row or
// column, and it is cancelled or committed as an open command; the events it posts, and blocked
// cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/cells/gcCommand_Open.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;

namespace {

using Lines = std::vector<std::string>;

class Selection : public PuzzleTest {
protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    }
    void pressAt(int column, int row, int action = GEElement::SQUARE) {
        cursorOnCell(column, row);
        ASSERT_TRUE(process->press(action));
    }
    void dragTo(int column, int row, int action = GEElement::SQUARE) {
        cursorOnCell(column, row);
        process->drag(action);
    }
    std::vector<std::string> selected() { return places(set(GEElementSet::SELECTED)); }
};

TEST_F(Selection, SnapsToTheAnchorsRowOrColumnAndTiesGoToTheRow) {
    pressAt(2, 5);
    EXPECT_TRUE(process->selecting);
    EXPECT_EQ(selected(), (Lines{"2,5"}));
    const struct {
        int column, row;
        Lines expected;
    } moves[] = {
        {6, 7, {"2,5", "3,5", "4,5", "5,5", "6,5"}},
        {4, 9, {"2,5", "2,6", "2,7", "2,8", "2,9"}},
        {5, 8, {"2,5", "3,5", "4,5", "5,5"}},  // |dx| = |dy| = 3
        {0, 4, {"2,5", "1,5", "0,5"}},         // towards the start of the row, anchor first
        {3, 0, {"2,5", "2,4", "2,3", "2,2", "2,1", "2,0"}},
        {2, 5, {"2,5"}},
        {14, 5, {"2,5", "3,5", "4,5", "5,5", "6,5", "7,5", "8,5", "9,5", "10,5", "11,5", "12,5", "13,5", "14,5"}},
    };
    for (const auto& m : moves) {
        dragTo(m.column, m.row);
        EXPECT_EQ(selected(), m.expected) << m.column << "," << m.row;
    }
}

TEST_F(Selection, PressAndMovesPostTheirEventsAroundEachChange) {
    pressAt(2, 5, GEElement::CROSS);
    EXPECT_EQ(process->action, GEElement::CROSS);
    dragTo(6, 7, GEElement::CROSS);
    dragTo(6, 5, GEElement::CROSS);  // the line's end cell itself: nothing changes
    dragTo(6, 6, GEElement::SQUARE);  // the same line again, now with the fill action
    EXPECT_EQ(log->lines, (Lines{"starting 2,5 cross", "started 2,5 cross", "changing 6,5 cross", "changed 6,5 cross",
                                 "changing 6,5 square", "changed 6,5 square"}));
    EXPECT_EQ(process->action, GEElement::SQUARE);
}

TEST_F(Selection, OffTheGridAPressedSelectionStaysAndAHoverSelectionGoes) {
    // Hover: no button held, the cell under the cursor is a one-cell selection.
    dragTo(3, 3);
    EXPECT_EQ(selected(), (Lines{"3,3"}));
    EXPECT_FALSE(process->selecting);
    dragTo(4, 8);
    EXPECT_EQ(selected(), (Lines{"4,8"}));
    log->lines.clear();
    gMousePos->x = 10;
    gMousePos->y = 10;
    process->drag(GEElement::SQUARE);
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(log->lines.empty());  // silently

    pressAt(1, 1);
    dragTo(1, 4);
    gMousePos->x = 10;
    process->drag(GEElement::SQUARE);
    EXPECT_EQ(selected(), (Lines{"1,1", "1,2", "1,3", "1,4"}));
    EXPECT_TRUE(process->selecting);
}

TEST_F(Selection, BlockedCellsStartNothingAndEndNothingButMayLieInsideALine) {
    cell(2, 5)->blocked = true;
    cell(5, 5)->blocked = true;
    cursorOnCell(2, 5);
    EXPECT_FALSE(process->press(GEElement::SQUARE));
    EXPECT_FALSE(process->selecting);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_FALSE(process->pressCell(GEElement::SQUARE, 2, 5, false));
    EXPECT_FALSE(process->pressCell(GEElement::SQUARE, 20, 5, true));  // outside the grid

    pressAt(3, 5);
    dragTo(5, 5);  // a blocked end: no change
    EXPECT_EQ(selected(), (Lines{"3,5"}));
    dragTo(7, 5);  // beyond the blocked cell: it is part of the line
    EXPECT_EQ(selected(), (Lines{"3,5", "4,5", "5,5", "6,5", "7,5"}));
    EXPECT_FALSE(process->extendSelection(GEElement::SQUARE, 5, 5, false));
    EXPECT_TRUE(process->extendSelection(GEElement::SQUARE, 5, 5, true));
    EXPECT_EQ(selected(), (Lines{"3,5", "4,5", "5,5"}));

    // Scripted walks may start on blocked cells.
    EXPECT_TRUE(process->pressCell(GEElement::CROSS, 2, 5, true));
    EXPECT_EQ(selected(), (Lines{"2,5"}));
}

TEST_F(Selection, ResetCancelsWithOrWithoutEvents) {
    EXPECT_FALSE(process->resetSelection(false));  // nothing selected
    pressAt(2, 2);
    dragTo(2, 4);
    log->lines.clear();
    EXPECT_TRUE(process->resetSelection(false));
    EXPECT_EQ(log->lines, (Lines{"resetting", "reset"}));
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(process->selecting);

    pressAt(2, 2);
    log->lines.clear();
    EXPECT_TRUE(process->resetSelection(true));
    EXPECT_TRUE(log->lines.empty());
    EXPECT_FALSE(process->selecting);

    // A blocked anchor: only the silent reset clears it.
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 4, 4, false));
    cell(4, 4)->blocked = true;
    log->lines.clear();
    EXPECT_FALSE(process->resetSelection(false));
    EXPECT_EQ(selected(), (Lines{"4,4"}));
    EXPECT_TRUE(process->selecting);
    EXPECT_TRUE(process->resetSelection(true));
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(log->lines.empty());
}

TEST_F(Selection, CommitRecordsOneOpenCommandWithTheReleasedButtonsAction) {
    dragTo(3, 3);  // a hover selection is not committed
    EXPECT_FALSE(process->applySelection(GEElement::SQUARE, false));
    EXPECT_EQ(process->history.size(), 0u);

    setOpenDelay(0.25f);
    pressAt(3, 3);
    dragTo(3, 1);
    log->lines.clear();
    EXPECT_TRUE(process->applySelection(GEElement::CROSS, false));
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(process->selecting);
    EXPECT_TRUE(log->lines.empty());  // no events, and nothing opens yet
    ASSERT_EQ(process->history.size(), 1u);
    auto* command = dynamic_cast<gcCommand_Open*>(process->history.commands()[0]);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->name, "open");
    EXPECT_EQ(places(command->cells), (Lines{"3,3", "3,2", "3,1"}));
    EXPECT_EQ(command->action, GEElement::CROSS);  // not the stored SQUARE of the press
    EXPECT_FLOAT_EQ(command->interval, 0.25f);
    EXPECT_FALSE(process->applySelection(GEElement::SQUARE, false));  // nothing in progress

    // A cancelled selection commits nothing.
    pressAt(8, 8);
    ASSERT_TRUE(process->resetSelection(false));
    EXPECT_FALSE(process->applySelection(GEElement::SQUARE, false));
    EXPECT_EQ(process->history.size(), 1u);
}

TEST_F(Selection, ABlockedAnchorCommitsOnlyWhenForced) {
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 6, 6, false));
    ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 8, 6, false));
    cell(6, 6)->blocked = true;
    EXPECT_FALSE(process->applySelection(GEElement::SQUARE, false));
    EXPECT_EQ(process->history.size(), 0u);
    EXPECT_TRUE(process->applySelection(GEElement::SQUARE, true));
    EXPECT_EQ(process->history.size(), 1u);
}

TEST_F(Selection, ACommitWhoseCellsAreAllOpenOrPendingLeavesNoCommand) {
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 0, 0, false));
    ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 2, 0, false));
    ASSERT_TRUE(process->applySelection(GEElement::SQUARE, false));
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 2, 0, false));
    ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, 0, 0, false));
    EXPECT_TRUE(process->applySelection(GEElement::SQUARE, false));  // committed, but no cell accepted
    EXPECT_EQ(process->history.size(), 1u);
}

}  // namespace
