/*
 * Turns the level's hidden picture into row and column clues and crosses them off as cells open.
 * build() makes the clue lists; later events read the cells afresh through cellAt(), so no opened
 * state is cached here and the cell vector must stay alive while events can come. An opened cell
 * reaches onCellOpened(), which repeats crossLine() on its row and column until no rule fires. An
 * undo reaches onUndo(), which takes crossings back without running the rules again.
 */
#include "game/puzzle/clues/gcNumbers.h"

#include <algorithm>

#include "engine/core/events/GEEvent.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/field/GridPlaces.h"

namespace {

void onCellEvent(void* self, gcElement* cell) {
    if (cell) static_cast<gcNumbers*>(self)->onCellOpened(cell->row, cell->column);
}

void onUndoEvent(void* self, std::vector<gcElement*>* cells) {
    if (cells) static_cast<gcNumbers*>(self)->onUndo(*cells);
}

bool isFilled(const gcElement* cell) { return cell && cell->type == GEElement::SQUARE; }
bool isOpened(const gcElement* cell) { return cell && cell->opened; }

// The place of position `i` along a line: a column of row `line`, or a row of column `line`.
ZEM::ZS_POINT placeOnLine(bool rows, std::int32_t line, std::int32_t i) {
    return rows ? ZEM::ZS_POINT{i, line} : ZEM::ZS_POINT{line, i};
}

// Builds the clues of one line of `count` places, read by `filledAt(i)`.
template <class FilledAt>
void buildLine(gcNumberLine& clues, bool rows, std::int32_t line, std::int32_t count, FilledAt filledAt) {
    // `clues` must come in empty. Filled, filled, empty, filled in a row gives a length 2 clue on
    // columns 0 to 1 and a length 1 clue on column 3.
    bool previousFilled = false;
    for (std::int32_t i = 0; i < count; ++i) {
        const bool filled = filledAt(i);
        // previousFilled is true only after a clue was pushed, so back() exists here.
        if (filled && previousFilled) {
            gcNumber& clue = *clues.back();
            (rows ? clue.lastColumn : clue.lastRow) += 1;
            clue.length += 1;
        } else if (filled) {
            const ZEM::ZS_POINT p = placeOnLine(rows, line, i);
            clues.push_back(std::make_unique<gcNumber>(p.x, p.y, 1u));
        }
        previousFilled = filled;
    }
    // The zero-length clue spans the line so that an undone cell anywhere along it uncrosses it.
    if (clues.empty()) {
        const ZEM::ZS_POINT first = placeOnLine(rows, line, 0);
        const ZEM::ZS_POINT last = placeOnLine(rows, line, count - 1);
        auto clue = std::make_unique<gcNumber>(first.x, first.y, 0u);
        clue->lastColumn = last.x;
        clue->lastRow = last.y;
        clues.push_back(std::move(clue));
    }
}

}  // namespace

gcNumbers::gcNumbers(ZEM::gDispatcher& dispatcher) : m_dispatcher(&dispatcher) {
    // Right and wrong opens share one handler because the rules look at a cell's opened state, not
    // at the player's mark.
    registerHandler(EVENT_CELL_OPENED_WRONG, this, &onCellEvent);
    registerHandler(EVENT_CELL_OPENED_RIGHT, this, &onCellEvent);
    registerHandler(EVENT_OPEN_UNDONE, this, &onUndoEvent);
    m_dispatcher->addListener(this);
}

// The dispatcher is not owned and must still exist at this point.
gcNumbers::~gcNumbers() { m_dispatcher->removeListener(this); }

void gcNumbers::build(const std::vector<gcElement*>* cells, std::int32_t columns, std::int32_t rows) {
    clear();
    m_cells = cells;
    // Both counts must be set before buildLine() reads cells: cellAt() uses them as its limits and
    // the column count as its row stride. Negative counts become 0.
    m_columnCount = std::max<std::int32_t>(columns, 0);
    m_rowCount = std::max<std::int32_t>(rows, 0);
    m_rows.resize(static_cast<std::size_t>(m_rowCount));
    m_columns.resize(static_cast<std::size_t>(m_columnCount));
    for (std::int32_t r = 0; r < m_rowCount; ++r)
        buildLine(m_rows[r], true, r, m_columnCount, [&](std::int32_t c) { return isFilled(cellAt(c, r)); });
    for (std::int32_t c = 0; c < m_columnCount; ++c)
        buildLine(m_columns[c], false, c, m_rowCount, [&](std::int32_t r) { return isFilled(cellAt(c, r)); });
}

void gcNumbers::clear() {
    m_rows.clear();
    m_columns.clear();
}

const gcElement* gcNumbers::cellAt(std::int32_t column, std::int32_t row) const {
    if (!m_cells || column < 0 || row < 0 || column >= m_columnCount || row >= m_rowCount) return nullptr;
    const std::size_t index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * m_columnCount;
    return index < m_cells->size() ? (*m_cells)[index] : nullptr;
}

bool gcNumbers::isSegmentSolved(bool rows, std::int32_t line, std::int32_t first, std::int32_t last) const {
    bool anyFilled = false, allOpened = true;
    for (std::int32_t i = first; i <= last; ++i) {
        const ZEM::ZS_POINT p = placeOnLine(rows, line, i);
        const gcElement* cell = cellAt(p.x, p.y);
        if (isFilled(cell) && !isOpened(cell)) return false;
        anyFilled = anyFilled || isFilled(cell);
        allOpened = allOpened && isOpened(cell);
    }
    return anyFilled || allOpened;
}

bool gcNumbers::isRowSegmentSolved(std::int32_t row, std::int32_t first, std::int32_t last) const {
    return isSegmentSolved(true, row, first, last);
}

bool gcNumbers::isColumnSegmentSolved(std::int32_t column, std::int32_t first, std::int32_t last) const {
    return isSegmentSolved(false, column, first, last);
}

std::int32_t gcNumbers::longestFreeRun(const ZEM::ZS_POINT& first, const ZEM::ZS_POINT& last) const {
    std::int32_t count = 0, best = 0;
    walkRun(first, last, [&](const ZEM::ZS_POINT& p) {
        const gcElement* cell = cellAt(p.x, p.y);
        if (!isOpened(cell)) {
            ++count;
        } else if (isFilled(cell)) {
            // Another run must leave a gap beside this filled cell, so count - 1 drops the free
            // cell before it and restarting at -1 drops the one after it. Three closed cells, an
            // opened filled one and two closed ones give best 2, then count -1, 0, 1: the result
            // is 2.
            best = std::max(best, count - 1);
            count = -1;
        } else {
            best = std::max(best, count);
            count = 0;
        }
    });
    return std::max(best, count);
}

bool gcNumbers::isClueBounded(bool rows, const gcNumber& clue) const {
    // Signed 64-bit arithmetic lets leftEnd fall below zero, where the unsigned length mixed with
    // 32-bit places would wrap. Take a run of 3 on places 2 to 4 in a line of 10, everything else
    // closed: the right side is 6 to 9, 4 free cells, so it does not bound the clue; leftEnd is 4
    // - 3 - 1 = 0, one free cell, fewer than 3, so the clue is bounded.
    const std::int64_t length = clue.length;
    const std::int64_t lineCount = rows ? m_columnCount : m_rowCount;
    const std::int32_t line = rows ? clue.firstRow : clue.firstColumn;
    const std::int64_t first = rows ? clue.firstColumn : clue.firstRow;
    const std::int64_t last = rows ? clue.lastColumn : clue.lastRow;
    auto freeRun = [&](std::int64_t a, std::int64_t b) {
        return longestFreeRun(placeOnLine(rows, line, static_cast<std::int32_t>(a)),
                              placeOnLine(rows, line, static_cast<std::int32_t>(b)));
    };
    // The side after the run, from two cells past its end to the line's end.
    const std::int64_t rightStart = first + length + 1;
    if (rightStart > lineCount - 1) return true;
    if (freeRun(rightStart, lineCount - 1) < length) return true;
    // The side before it, from the line's start to two cells before the run.
    const std::int64_t leftEnd = last - length - 1;
    if (leftEnd < 0) return true;
    return freeRun(0, leftEnd) < length;
}

bool gcNumbers::isRowClueBounded(const gcNumber& clue) const { return isClueBounded(true, clue); }

bool gcNumbers::isColumnClueBounded(const gcNumber& clue) const { return isClueBounded(false, clue); }

gcNumber* gcNumbers::uniqueLongestClue(const gcNumberLine& line) const {
    gcNumber* best = nullptr;
    // The first pass keeps the first of equally long clues and the second rejects a tie: lengths
    // 1, 3, 2 give the 3, lengths 3, 1, 3 give null. An empty line gives null too.
    for (const auto& clue : line)
        if (!best || clue->length > best->length) best = clue.get();
    for (const auto& clue : line)
        if (clue.get() != best && clue->length == best->length) return nullptr;
    return best;
}

gcNumber* gcNumbers::uniqueLongestRowClue(std::int32_t row) const {
    return row >= 0 && row < m_rowCount ? uniqueLongestClue(m_rows[row]) : nullptr;
}

gcNumber* gcNumbers::uniqueLongestColumnClue(std::int32_t column) const {
    return column >= 0 && column < m_columnCount ? uniqueLongestClue(m_columns[column]) : nullptr;
}

bool gcNumbers::crossLine(bool rows, std::int32_t line) {
    gcNumberLine& clues = rows ? m_rows[line] : m_columns[line];
    const std::int32_t count = rows ? m_columnCount : m_rowCount;
    // Returns false although clues may just have been crossed: the whole line is done, so no rule
    // has work left in it, and returning true on every pass would keep onCellOpened() looping
    // forever.
    if (isSegmentSolved(rows, line, 0, count - 1)) {
        for (auto& clue : clues) clue->cross();
        return false;
    }
    const gcNumber* unique = uniqueLongestClue(clues);
    bool changed = false;
    const std::size_t n = clues.size();
    for (std::size_t i = 0; i < n; ++i) {
        gcNumber& clue = *clues[i];
        // Skipping crossed clues means that a true result stands for at least one newly crossed
        // clue, so the loop in onCellOpened() must end.
        if (clue.crossed) continue;
        if (!isSegmentSolved(rows, line, rows ? clue.firstColumn : clue.firstRow, rows ? clue.lastColumn : clue.lastRow))
            continue;
        const bool bounded = isClueBounded(rows, clue);
        const gcNumber* before = i > 0 ? clues[i - 1].get() : nullptr;
        const gcNumber* after = i + 1 < n ? clues[i + 1].get() : nullptr;
        // Clues are visited in line order, so a crossing can carry over to the next clue within
        // this pass, but to the previous one only in the following pass.
        const bool cross = &clue == unique ||                               // the unique longest
                           (!before && bounded) || (!after && bounded) ||   // at an end of the line
                           (before && before->crossed) || (after && after->crossed) ||
                           (before && before->length < clue.length && bounded) ||
                           (after && after->length < clue.length && bounded);
        if (cross) {
            clue.cross();
            changed = true;
        }
    }
    return changed;
}

void gcNumbers::onCellOpened(std::int32_t row, std::int32_t column) {
    bool changed = true;
    while (changed) {
        changed = false;
        if (row >= 0 && row < m_rowCount) changed = crossLine(true, row) || changed;
        // crossLine() stands left of the || so that the column is still examined when the row has
        // already changed.
        if (column >= 0 && column < m_columnCount) changed = crossLine(false, column) || changed;
    }
}

void gcNumbers::onUndo(const std::vector<gcElement*>& cells) {
    for (const gcElement* cell : cells) {
        if (!cell) continue;
        // The cell's row clue and column clue are both found this way. Clues that were crossed
        // because of a neighbour keep their crossing unless their own run holds an undone cell.
        for (gcNumberLines* lines : {&m_rows, &m_columns})
            for (gcNumberLine& line : *lines)
                for (auto& clue : line)
                    if (clue->crossed && clue->contains(cell->column, cell->row)) clue->uncross();
    }
}
