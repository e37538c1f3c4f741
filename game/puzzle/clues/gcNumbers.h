#pragma once
// The clue model: the row and column clues derived from the level's picture, crossed off
// automatically while the player opens cells.
//
// Every maximal run of filled cells in a row or column is one clue; a line without filled cells
// has one clue of length 0 spanning the line. When a cell opens (right or wrong: an opened cell
// counts as opened for every test), its row and its column are looked at again:
//   - a line whose filled cells are all open (or, without filled cells, whose cells are all open)
//     has every clue crossed;
//   - otherwise a clue whose own run is fully open is crossed when it is the line's unique
//     longest clue, or it is the first or last clue and bounded, or a neighbour is crossed, or a
//     neighbour is shorter and it is bounded. Bounded: at least one side of the line, beyond the
//     cell next to the run, has no stretch of free cells long enough for another run of its
//     length.
// The passes repeat until a pass over the row and the column crosses nothing by those rules, so
// crossing one clue can cross its neighbours. Undoing an open command uncrosses exactly the
// crossed clues whose runs hold an undone cell.
//
// Cells are read through a bounds-checked look-up into the puzzle state's set of all cells: a
// place without a cell (a level file with fewer cells than the grid) counts as not filled and
// not opened.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/events/gListener.h"
#include "game/puzzle/clues/gcNumber.h"

class gcElement;

using gcNumberLine = std::vector<std::unique_ptr<gcNumber>>;  // one line's clues, in line order
using gcNumberLines = std::vector<gcNumberLine>;               // indexed by row or by column

class gcNumbers : public ZEM::gListener {
public:
    // Registers the handlers of EVENT_CELL_OPENED_WRONG, EVENT_CELL_OPENED_RIGHT and
    // EVENT_OPEN_UNDONE and joins `dispatcher`.
    explicit gcNumbers(ZEM::gDispatcher& dispatcher);
    ~gcNumbers();

    // Builds both clue lists from `cells` (the cell of column c and row r at c + r x columns;
    // not owned, read while the level runs). Clears the previous level's clues first.
    void build(const std::vector<gcElement*>* cells, std::int32_t columns, std::int32_t rows);
    // Deletes every clue; every list is empty afterwards.
    void clear();

    // The handlers.
    void onCellOpened(std::int32_t row, std::int32_t column);
    void onUndo(const std::vector<gcElement*>& cells);

    // A row segment (columns first ... last) or a column segment (rows first ... last) is solved
    // when none of its filled cells is closed and it holds one, or, without filled cells, when
    // every cell of it is open.
    bool isRowSegmentSolved(std::int32_t row, std::int32_t first, std::int32_t last) const;
    bool isColumnSegmentSolved(std::int32_t column, std::int32_t first, std::int32_t last) const;
    // The longest stretch of closed cells in the range from `first` to `last` (one row or column
    // segment), where an opened filled cell also takes one cell from the stretch on each side.
    std::int32_t longestFreeRun(const ZEM::ZS_POINT& first, const ZEM::ZS_POINT& last) const;
    bool isRowClueBounded(const gcNumber& clue) const;
    bool isColumnClueBounded(const gcNumber& clue) const;
    // The line's longest clue when no other clue of the line is as long, else null.
    gcNumber* uniqueLongestRowClue(std::int32_t row) const;
    gcNumber* uniqueLongestColumnClue(std::int32_t column) const;

    const gcNumberLines& rowClues() const { return m_rows; }
    const gcNumberLines& columnClues() const { return m_columns; }
    std::int32_t columns() const { return m_columnCount; }
    std::int32_t rows() const { return m_rowCount; }

private:
    // The cell at a place, or null outside the grid or the cells that exist.
    const gcElement* cellAt(std::int32_t column, std::int32_t row) const;
    // The clue tests along a row (rows true) or a column of the grid.
    bool isSegmentSolved(bool rows, std::int32_t line, std::int32_t first, std::int32_t last) const;
    bool isClueBounded(bool rows, const gcNumber& clue) const;
    gcNumber* uniqueLongestClue(const gcNumberLine& line) const;
    // One pass of the crossing rules over a line; true when a rule crossed a clue.
    bool crossLine(bool rows, std::int32_t line);

    ZEM::gDispatcher* m_dispatcher;
    gcNumberLines m_rows;
    gcNumberLines m_columns;
    std::int32_t m_columnCount = 0;
    std::int32_t m_rowCount = 0;
    const std::vector<gcElement*>* m_cells = nullptr;
};
