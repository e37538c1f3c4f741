// The clue model: clues built from pictures, the crossing rules as a table of line states, the
// repeat until nothing changes, undo, levels with missing cells, and the model hearing real opens
// ahead of the puzzle state.
#include "game/puzzle/clues/gcNumbers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/gDispatcher.h"
#include "game/puzzle/cells/gcElement.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;

namespace {

using Lines = std::vector<std::string>;

// Cells of a picture ('#' filled, anything else empty), row by row, and the clue model over them.
class ClueGrid {
public:
    explicit ClueGrid(const std::vector<std::string>& rows) : numbers(dispatcher) {
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                owned.push_back(std::make_unique<gcElement>(rows[r][c] == '#' ? GEElement::SQUARE : GEElement::CROSS,
                                                            static_cast<int>(r), static_cast<int>(c)));
                cells.push_back(owned.back().get());
            }
        columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
        numbers.build(&cells, columns, static_cast<int>(rows.size()));
    }
    gcElement* at(int c, int r) { return cells[c + r * columns]; }
    // Opens the cells marked 'o' in `pattern` (of row `r`), one after another, as their timers do.
    void open(int r, const std::string& pattern) {
        for (std::size_t c = 0; c < pattern.size(); ++c)
            if (pattern[c] == 'o') {
                at(static_cast<int>(c), r)->opened = true;
                numbers.onCellOpened(r, static_cast<int>(c));
            }
    }
    // "x" for a crossed clue, "-" for one that is not, in line order.
    static std::string crossed(const gcNumberLine& line) {
        std::string out;
        for (const auto& clue : line) out += clue->crossed ? 'x' : '-';
        return out;
    }
    // "first-last:length" of every clue of a line, first and last along the line.
    static std::string runs(const gcNumberLine& line, bool rows) {
        std::string out;
        for (const auto& clue : line) {
            if (!out.empty()) out += ' ';
            out += std::to_string(rows ? clue->firstColumn : clue->firstRow) + "-" +
                   std::to_string(rows ? clue->lastColumn : clue->lastRow) + ":" + std::to_string(clue->length);
        }
        return out;
    }

    ZEM::gDispatcher dispatcher;
    std::vector<std::unique_ptr<gcElement>> owned;
    std::vector<gcElement*> cells;
    int columns = 0;
    gcNumbers numbers;
};

TEST(gcNumbers, BuildsOneClueForEachRunAndAZeroForAnEmptyLine) {
    ClueGrid g({"##.#", "....", "#..#", "####"});
    const gcNumberLines& rows = g.numbers.rowClues();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(ClueGrid::runs(rows[0], true), "0-1:2 3-3:1");
    EXPECT_EQ(ClueGrid::runs(rows[1], true), "0-3:0");
    EXPECT_EQ(ClueGrid::runs(rows[2], true), "0-0:1 3-3:1");
    EXPECT_EQ(ClueGrid::runs(rows[3], true), "0-3:4");
    const gcNumberLines& columns = g.numbers.columnClues();
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(ClueGrid::runs(columns[0], false), "0-0:1 2-3:2");
    EXPECT_EQ(ClueGrid::runs(columns[1], false), "0-0:1 3-3:1");
    EXPECT_EQ(ClueGrid::runs(columns[2], false), "3-3:1");
    EXPECT_EQ(ClueGrid::runs(columns[3], false), "0-0:1 2-3:2");
    // A row clue's rows and a column clue's columns are the line's own.
    EXPECT_EQ(rows[2][1]->firstRow, 2);
    EXPECT_EQ(rows[2][1]->lastRow, 2);
    EXPECT_EQ(columns[3][1]->firstColumn, 3);
    for (const gcNumberLines* lines : {&rows, &columns})
        for (const gcNumberLine& line : *lines)
            for (const auto& clue : line) {
                EXPECT_FALSE(clue->crossed);
                EXPECT_FALSE(clue->marker.playing());
            }
    g.numbers.clear();
    EXPECT_TRUE(g.numbers.rowClues().empty());
    EXPECT_TRUE(g.numbers.columnClues().empty());
}

// Each rule of the crossing on a single row: the picture, the cells opened (in order from the
// left), and which of the row's clues end up crossed.
TEST(gcNumbers, CrossingRulesOnOneLine) {
    struct Case {
        const char* rule;
        const char* picture;
        const char* opened;
        const char* crossed;
    } cases[] = {
        {"0 line closed", ".....", "-----", "-"},
        {"0 line partly open", ".....", "oo-oo", "-"},
        {"0 line fully open", ".....", "ooooo", "x"},
        {"every filled cell open", "##.#..#", "oo-o--o", "xxx"},
        {"nothing open", "###.#.#...", "----------", "---"},
        {"a: unique longest", "###.#.#...", "ooo-------", "x--"},
        {"d: left neighbour crossed", "###.#.#...", "ooo-o-----", "xx-"},
        {"a is not enough with a tie", "##..##..##", "----oo----", "---"},
        {"b: first, run at column 0", "##...##...", "oo--------", "x-"},
        {"b: first, run at column 1", ".##...##..", "-oo-------", "x-"},
        {"b: first, run at column 2", "..##...##.", "--oo------", "x-"},
        {"b fails: run at column 3", "...##..##.", "---oo-----", "--"},
        {"b: column 3, left side split by an open cell", "...##..##.", "-o-oo-----", "x-"},
        {"c: last, at the end of the line", "##......##", "--------oo", "-x"},
        {"c: last, one cell behind the gap", "##....##..", "------oo--", "-x"},
        {"c fails: last with room behind", "##...##...", "-----oo---", "--"},
        {"e: right neighbour crossed", "...#.#.###", "-----o-ooo", "-xx"},
        {"f: left neighbour shorter, bounded", "#..###.###", "---ooo----", "-x-"},
        {"g: right neighbour shorter, bounded", "###.###..#", "----ooo---", "-x-"},
        {"repeat: a, then e in the next pass", "#.#.###", "--o-ooo", "-xx"},
    };
    for (const Case& c : cases) {
        ClueGrid g({c.picture});
        g.open(0, c.opened);
        EXPECT_EQ(ClueGrid::crossed(g.numbers.rowClues()[0]), c.crossed) << c.rule;
    }
}

TEST(gcNumbers, AColumnIsCrossedByTheSameRules) {
    // The row case "a then d" turned on its side.
    ClueGrid g({"#", "#", "#", ".", "#", ".", "#", ".", ".", "."});
    for (int r : {0, 1, 2, 4}) {
        g.at(0, r)->opened = true;
        g.numbers.onCellOpened(r, 0);
    }
    EXPECT_EQ(ClueGrid::crossed(g.numbers.columnClues()[0]), "xx-");
}

TEST(gcNumbers, CrossingStartsTheMarkerAndUndoStopsItWhereItIs) {
    ClueGrid g({"###.#.#..."});
    gcNumber& three = *g.numbers.rowClues()[0][0];
    three.marker.setFrameCount(4);
    three.marker.clock().reverese = false;
    g.open(0, "ooo");
    EXPECT_TRUE(three.crossed);
    EXPECT_TRUE(three.marker.playing());
    EXPECT_EQ(three.marker.frame(), 3);  // without "reverese", from the last frame
    three.cross();                       // crossing again changes nothing
    EXPECT_EQ(three.marker.frame(), 3);
    g.numbers.onUndo({g.at(1, 0)});
    EXPECT_FALSE(three.crossed);
    EXPECT_FALSE(three.marker.playing());
    EXPECT_EQ(three.marker.frame(), 3);
}

TEST(gcNumbers, UndoUncrossesOnlyTheCluesWhoseRunsHoldAnUndoneCell) {
    ClueGrid g({"###.#.#...", ".........."});
    g.open(0, "ooo-o");
    ASSERT_EQ(ClueGrid::crossed(g.numbers.rowClues()[0]), "xx-");
    // Undo the 3's cells: the 3 goes back; the 1 crossed because of it stays.
    std::vector<gcElement*> undone = {g.at(0, 0), g.at(1, 0), g.at(2, 0)};
    for (gcElement* e : undone) e->opened = false;
    g.numbers.onUndo(undone);
    EXPECT_EQ(ClueGrid::crossed(g.numbers.rowClues()[0]), "-x-");
    // The columns of those cells go back too; the column of the 1 keeps its crossing.
    EXPECT_EQ(ClueGrid::crossed(g.numbers.columnClues()[0]), "-");
    EXPECT_EQ(ClueGrid::crossed(g.numbers.columnClues()[4]), "x");

    // A line without filled cells: its 0 is uncrossed by any of its cells.
    g.open(1, "oooooooooo");
    ASSERT_EQ(ClueGrid::crossed(g.numbers.rowClues()[1]), "x");
    g.at(7, 1)->opened = false;
    g.numbers.onUndo({g.at(7, 1)});
    EXPECT_EQ(ClueGrid::crossed(g.numbers.rowClues()[1]), "-");
}

TEST(gcNumbers, FreeRunsAndBounds) {
    struct Case {
        const char* picture;
        const char* opened;
        int longest;
    } cases[] = {
        {".....", "-----", 5}, {"#....", "o----", 3}, {"..#..", "--o--", 1},
        {"..#..", "-----", 5}, {".....", "--o--", 2}, {"##...", "oo---", 2},
    };
    for (const Case& c : cases) {
        ClueGrid g({c.picture});
        for (int i = 0; c.opened[i]; ++i) g.at(i, 0)->opened = c.opened[i] == 'o';
        EXPECT_EQ(g.numbers.longestFreeRun({0, 0}, {4, 0}), c.longest) << c.picture << " " << c.opened;
    }
    ClueGrid g({"..##......", "#.#.###.#."});
    const gcNumber& two = *g.numbers.rowClues()[0][0];
    EXPECT_TRUE(g.numbers.isRowClueBounded(two));  // the left side, 0 .. 0, holds no run of 2
    EXPECT_FALSE(g.numbers.isRowSegmentSolved(0, 0, 1));  // no filled cell and not all open
    EXPECT_FALSE(g.numbers.isRowSegmentSolved(0, 1, 3));  // a closed filled cell
    g.at(0, 0)->opened = g.at(1, 0)->opened = true;
    EXPECT_TRUE(g.numbers.isRowSegmentSolved(0, 0, 1));
    g.at(2, 0)->opened = g.at(3, 0)->opened = true;
    EXPECT_TRUE(g.numbers.isRowSegmentSolved(0, 2, 9));   // its filled cells are open
    EXPECT_EQ(g.numbers.uniqueLongestRowClue(1), g.numbers.rowClues()[1][2].get());
    EXPECT_EQ(g.numbers.uniqueLongestColumnClue(0), g.numbers.columnClues()[0][0].get());
    EXPECT_EQ(g.numbers.uniqueLongestRowClue(5), nullptr);
}

TEST(gcNumbers, MissingCellsCountAsNotFilledAndNotOpened) {
    // A 3 x 3 grid with 7 cells: the last row has only its first cell.
    ClueGrid g({"###", "#.#", "#"});
    g.numbers.build(&g.cells, 3, 3);
    EXPECT_EQ(ClueGrid::runs(g.numbers.rowClues()[2], true), "0-0:1");
    EXPECT_EQ(ClueGrid::runs(g.numbers.columnClues()[1], false), "0-0:1");
    EXPECT_EQ(ClueGrid::runs(g.numbers.columnClues()[2], false), "0-1:2");
    // Segments over missing cells are never solved by opening: nothing there can open.
    EXPECT_FALSE(g.numbers.isRowSegmentSolved(2, 1, 2));
    EXPECT_EQ(g.numbers.longestFreeRun({0, 2}, {2, 2}), 3);
    g.at(0, 2)->opened = true;
    g.numbers.onCellOpened(2, 0);
    EXPECT_EQ(ClueGrid::crossed(g.numbers.rowClues()[2]), "x");
    // An event for a place outside the grid is ignored.
    g.numbers.onCellOpened(7, 9);
    // No cells at all.
    gcNumbers empty(g.dispatcher);
    empty.build(nullptr, 2, 2);
    EXPECT_EQ(ClueGrid::runs(empty.rowClues()[1], true), "0-1:0");
}

class CluesInALevel : public PuzzleTest {};

TEST_F(CluesInALevel, TheClueModelHearsEveryOpenBeforeThePuzzleStateAndItsUndo) {
    ASSERT_TRUE(loadFile(fixture("field_15x10.xml")));
    const gcNumberLines& rows = process->numbers.rowClues();
    ASSERT_EQ(rows.size(), 10u);
    ASSERT_EQ(process->numbers.columnClues().size(), 15u);
    // Row 5: ######......... ; mark it all as empty: every filled cell is opened wrong.
    setOpenDelay(0.0f);
    ASSERT_TRUE(process->pressCell(GEElement::CROSS, 0, 5, false));
    ASSERT_TRUE(process->extendSelection(GEElement::CROSS, 5, 5, false));
    ASSERT_TRUE(process->applySelection(GEElement::CROSS, false));
    frames(2);
    EXPECT_EQ(ClueGrid::crossed(rows[5]), "x");  // wrongly opened cells count as opened
    process->onCommand({"undo"});
    EXPECT_EQ(ClueGrid::crossed(rows[5]), "-");
    // The short level builds without reading past its cells.
    ASSERT_TRUE(loadFile(fixture("short_3x3.xml")));
    EXPECT_EQ(ClueGrid::runs(process->numbers.columnClues()[2], false), "0-1:2");
}

}  // namespace
