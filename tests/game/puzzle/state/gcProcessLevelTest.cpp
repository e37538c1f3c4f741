// A level file becomes a grid of cells: their order, types and places on the field, the bonus
// cells, the look-up by place and under the cursor, the reset, and the clue strips it reads.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/text/gStdRandomState.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;

namespace {

class LevelCells : public PuzzleTest {};

TEST_F(LevelCells, CellsArePlacedRowByRowWithTheBlockShift) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    const auto& all = set(GEElementSet::ALL);
    ASSERT_EQ(all.size(), 150u);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 15; ++c) {
            const gcElement* e = all[c + r * 15];
            ASSERT_EQ(e, cell(c, r));
            EXPECT_EQ(e->column, c);
            EXPECT_EQ(e->row, r);
            EXPECT_EQ(e->size.x, 30);
            EXPECT_FLOAT_EQ(e->topLeft.x, e->transform.position.x - 15.0f);
            EXPECT_FLOAT_EQ(e->topLeft.y, e->transform.position.y - 15.0f);
            EXPECT_FLOAT_EQ(e->transform.position.z, 0.0f);
        }
    // The first cell's centre lies 17 pixels right of and below the field's top-left corner.
    EXPECT_FLOAT_EQ(cell(0, 0)->transform.position.x - layout.topLeft.x, 17.0f);
    EXPECT_FLOAT_EQ(cell(0, 0)->transform.position.y - layout.topLeft.y, 17.0f);
    // Within a block the cells are 30 pixels apart; the first cell of the next block 32.
    EXPECT_FLOAT_EQ(cell(4, 0)->transform.position.x - cell(3, 0)->transform.position.x, 30.0f);
    EXPECT_FLOAT_EQ(cell(5, 0)->transform.position.x - cell(4, 0)->transform.position.x, 32.0f);
    EXPECT_FLOAT_EQ(cell(10, 0)->transform.position.x - cell(9, 0)->transform.position.x, 32.0f);
    EXPECT_FLOAT_EQ(cell(0, 5)->transform.position.y - cell(0, 4)->transform.position.y, 32.0f);
    // The last cell ends 2 pixels inside the field's far corner.
    EXPECT_FLOAT_EQ(layout.topLeft.x + layout.fieldSize.x - (cell(14, 9)->transform.position.x + 15.0f), 2.0f);
    EXPECT_FLOAT_EQ(layout.topLeft.y + layout.fieldSize.y - (cell(14, 9)->transform.position.y + 15.0f), 2.0f);

    // FILLED holds the filled cells in file order.
    std::vector<gcElement*> filled;
    for (gcElement* e : all)
        if (e->type == GEElement::SQUARE) filled.push_back(e);
    EXPECT_EQ(set(GEElementSet::FILLED), filled);
    EXPECT_TRUE(set(GEElementSet::FILLED_AND_OPENED).empty());
    EXPECT_TRUE(set(GEElementSet::SELECTED).empty());
}

TEST_F(LevelCells, AnOddCellWidthCentresEveryRowsFirstCellHalfACellFromTheOrigin) {
    std::string cells;
    for (int i = 0; i < 30; ++i) cells += R"(<c type="100"/>)";
    ASSERT_TRUE(loadText(R"(<level><settings elSize="31 17" grid="10 3" block="5 5" shiftBlock="-3 -3" position="400.25 300"
        bonuses="0"><block/><selection_yes/><selection_no/></settings><gElements>)" + cells + "</gElements></level>"));
    for (int r = 0; r < 3; ++r) {
        EXPECT_FLOAT_EQ(cell(0, r)->transform.position.x, layout.origin.x + 15.5f) << r;
        EXPECT_FLOAT_EQ(cell(0, r)->transform.position.y, layout.origin.y + 17.0f * (r + 0.5f)) << r;
        EXPECT_FLOAT_EQ(cell(5, r)->transform.position.x, layout.origin.x + 31.0f * 5.5f + 3.0f) << r;
    }
}

TEST_F(LevelCells, TypesAsTheFileGivesThemAndChildrenBeyondTheGrid) {
    ASSERT_TRUE(loadFile(fixture("types.xml")));
    const auto& all = set(GEElementSet::ALL);
    std::vector<int> types;
    for (const gcElement* e : all) types.push_back(e->type);
    // filled, empty, absent, unreadable, another number, filled; then one child past the grid.
    EXPECT_EQ(types, (std::vector<int>{100, 101, 0, 0, 7, 100, 100}));
    EXPECT_EQ(place(all[6]), "0,2");
    EXPECT_EQ(cell(0, 2), nullptr);  // below the grid: no look-up reaches it
    EXPECT_EQ(places(set(GEElementSet::FILLED)), (std::vector<std::string>{"0,0", "2,1", "0,2"}));
    // Block size 0: no shift along either axis.
    EXPECT_FLOAT_EQ(cell(2, 1)->transform.position.x - cell(0, 1)->transform.position.x, 20.0f);
    // More bonuses than filled cells: every filled cell is a bonus cell, no other.
    for (const gcElement* e : all) EXPECT_EQ(e->bonus, e->type == GEElement::SQUARE) << place(e);
}

TEST_F(LevelCells, AShortListLeavesTheLastRowIncomplete) {
    ASSERT_TRUE(loadFile(fixture("short_3x3.xml")));
    EXPECT_EQ(set(GEElementSet::ALL).size(), 7u);
    EXPECT_NE(cell(0, 2), nullptr);
    EXPECT_EQ(cell(1, 2), nullptr);
    EXPECT_EQ(cell(2, 2), nullptr);
    EXPECT_EQ(cell(3, 0), nullptr);
    EXPECT_EQ(cell(-1, 0), nullptr);
}

TEST_F(LevelCells, CellsNeedTheirElementButMayBeNone) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    process->reset();
    EXPECT_FALSE(process->load(document.first_child().child("no_such_element")));
    EXPECT_FALSE(process->buildCells(pugi::xml_node()));
    ASSERT_TRUE(loadText(R"(<level><settings elSize="10 10" grid="3 3" block="3 3" shiftBlock="0 0" position="0 0"
        bonuses="5"><block/><selection_yes/><selection_no/></settings><gElements/></level>)"));
    EXPECT_TRUE(set(GEElementSet::ALL).empty());
    EXPECT_EQ(process->cellAt(0, 0), nullptr);
    EXPECT_EQ(process->pickHintCell(), nullptr);
    EXPECT_FLOAT_EQ(process->progress(), 0.0f);  // a level without filled cells is never won
}

TEST_F(LevelCells, BonusCellsAreAShuffleOfTheFilledCellsFromTheSharedSequence) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    auto bonusCells = [&] {
        std::vector<std::string> out;
        for (const gcElement* e : set(GEElementSet::ALL))
            if (e->bonus) out.push_back(place(e));
        return out;
    };
    gStdRandomState = 1;
    ASSERT_TRUE(loadDocument());
    const std::vector<std::string> first = bonusCells();
    EXPECT_EQ(first.size(), 4u);
    for (const gcElement* e : set(GEElementSet::ALL)) {
        if (e->bonus) {
            EXPECT_EQ(e->type, GEElement::SQUARE) << place(e);
        }
    }
    const std::uint32_t after = gStdRandomState;
    EXPECT_NE(after, 1u);
    gStdRandomState = 1;
    ASSERT_TRUE(loadDocument());
    EXPECT_EQ(bonusCells(), first);  // the same place in the sequence picks the same cells
    EXPECT_EQ(gStdRandomState, after);
}

TEST_F(LevelCells, ResetDeletesTheLevel) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 0, 0, false));
    ASSERT_TRUE(process->applySelection(GEElement::SQUARE, false));
    EXPECT_EQ(process->history.size(), 1u);
    ASSERT_TRUE(process->pressCell(GEElement::SQUARE, 3, 3, false));
    process->reset();
    for (GEElementSet s : {GEElementSet::ALL, GEElementSet::FILLED, GEElementSet::FILLED_AND_OPENED, GEElementSet::SELECTED})
        EXPECT_TRUE(set(s).empty());
    EXPECT_EQ(process->history.size(), 0u);
    EXPECT_TRUE(process->numbers.rowClues().empty());
    EXPECT_FALSE(process->selecting);
    EXPECT_EQ(process->cellAt(0, 0), nullptr);
}

TEST_F(LevelCells, TheCellUnderTheCursorIsTheDrawnCellThereWithGapsGoingToTheNearerCell) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    ASSERT_FLOAT_EQ(layout.origin.x, 285.0f);
    ASSERT_FLOAT_EQ(layout.origin.y, 233.0f);
    // 30-pixel cells in blocks of 5 with 2-pixel gaps between the blocks and around the field
    // (x 283 ... 741): block k's cells are drawn k x 2 pixels further right and down.
    struct Case {
        int x, y;
        const char* expected;
        const char* why;
    } cases[] = {
        {285, 233, "0,0", "the origin"},
        {284, 233, "0,0", "the inner pixel of the gap around the field"},
        {283, 233, "-", "the outer pixel of that gap"},
        {285, 231, "-", "above it"},
        {314, 262, "0,0", "the first cell's last pixel"},
        {315, 233, "1,0", "the second cell"},
        {434, 233, "4,0", "the last pixel of the first block"},
        {435, 233, "4,0", "the first pixel of the gap between blocks, nearer cell 4"},
        {436, 233, "5,0", "the second pixel of that gap, nearer cell 5"},
        {437, 233, "5,0", "the first pixel of the second block"},
        {572, 233, "9,0", "the centre of the drawn cell 9, 0"},
        {586, 233, "9,0", "the last pixel of the drawn cell 9, 0"},
        {300, 520, "0,9", "the centre of the drawn cell 0, 9"},
        {300, 534, "0,9", "the bottom pixel of the drawn cell 0, 9"},
        {738, 534, "14,9", "the last pixel of the grid"},
        {739, 535, "14,9", "the inner pixel of the gap around the field, bottom right"},
        {740, 233, "-", "right of the grid"},
        {300, 536, "-", "below the grid"},
    };
    for (const Case& c : cases) {
        gMousePos->x = c.x;
        gMousePos->y = c.y;
        EXPECT_EQ(place(process->cellUnderCursor()), c.expected) << c.why;
    }
    // Every cell is found at its own centre, which is where it is drawn.
    for (const gcElement* cell : process->set(GEElementSet::ALL)) {
        gMousePos->x = static_cast<int>(cell->transform.position.x);
        gMousePos->y = static_cast<int>(cell->transform.position.y);
        EXPECT_EQ(process->cellUnderCursor(), cell);
    }
    // A field far off the screen, or cells of no width, find nothing.
    layout.origin.x = -3.0e38f;
    EXPECT_EQ(process->cellUnderCursor(), nullptr);
    layout.origin.x = 285.0f;
    layout.elSize.x = 0;
    EXPECT_EQ(process->cellUnderCursor(), nullptr);
}

}  // namespace

TEST_F(LevelCells, TheClueStripsComeFromTheNumbersFileAndStandOnTheField) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    // The row strip takes the field's values along the rows, the column strip along the columns.
    const gcNumbers_View& rows = process->rowClues;
    const gcNumbers_View& columns = process->columnClues;
    EXPECT_EQ(rows.orientation, gcNumbers_View::ROWS);
    EXPECT_EQ(rows.fontName, "numbers");
    EXPECT_EQ(rows.blockGap, -2);
    EXPECT_EQ(rows.cellSize, 30);
    EXPECT_EQ(rows.lineCount, 10);
    EXPECT_EQ(rows.blockSize, 5);
    EXPECT_EQ(columns.lineCount, 15);
    EXPECT_FLOAT_EQ(rows.topLeft.x, layout.topLeft.x);
    EXPECT_FLOAT_EQ(columns.topLeft.y, layout.topLeft.y);
    // Laid out over the clue model's lists.
    EXPECT_EQ(rows.lines, &process->numbers.rowClues());
    EXPECT_EQ(columns.lines, &process->numbers.columnClues());
}

// The numbers file is the edition's, for levels of every cell size: along its line each number
// stands on the line's centre (half a cell on, whatever the file says there), across it the
// file's offsets hold.
TEST_F(LevelCells, TheNumbersStandOnTheCentresOfTheirLinesWhateverTheCellSize) {
    std::string cells;
    for (int i = 0; i < 100; ++i) cells += i % 3 == 0 ? R"(<c type="100"/>)" : R"(<c type="101"/>)";
    for (const char* size : {"24 24", "40 40", "31 17"}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(loadText(std::string(R"(<level><settings elSize=")") + size +
                             R"(" grid="10 10" block="5 5" shiftBlock="-2 -2" position="500.5 400" bonuses="0"><block/>
            <selection_yes/><selection_no/></settings><gElements>)" + cells + "</gElements></level>"));
        for (int line = 0; line < 10; ++line) {
            EXPECT_NEAR(process->rowClues.numberPlace(true, line, 0).y, cell(0, line)->transform.position.y, 1.0) << line;
            EXPECT_NEAR(process->columnClues.numberPlace(false, line, 0).x, cell(line, 0)->transform.position.x, 1.0)
                << line;
        }
        EXPECT_FLOAT_EQ(process->rowClues.shiftFirst.x, 18.0f);
        EXPECT_FLOAT_EQ(process->columnClues.shiftFirst.y, 14.0f);
    }
}

TEST_F(LevelCells, ANumbersFileWithoutAStripFailsTheLevel) {
    // Any gameplay file without "numbersLeft" and "numbersUp" will do.
    content->gameplayFiles.setString("numbers", content->gameplayFiles.find("settings")->text);
    EXPECT_FALSE(loadFile(fixture("field_15x10.xml")));
}

TEST_F(LevelCells, AMissingNumbersFileEndsTheProgram) {
    EXPECT_EXIT(
        {
            content->gameplayFiles.setString("numbers", "data/share/main/gameplay no_such_file.xml");
            static_cast<void>(loadFile(fixture("field_15x10.xml")));
        },
        ::testing::ExitedWithCode(255), "Resources/data/share/main/gameplay/no_such_file\\.xml");
    // Without the list of gameplay files the box names the setting that should name the file.
    EXPECT_EXIT(
        {
            gPuzzleServices.gameplayFiles = nullptr;
            static_cast<void>(loadFile(fixture("field_15x10.xml")));
        },
        ::testing::ExitedWithCode(255), "the file the setting \"gameplay\\.numbers\" names");
}
