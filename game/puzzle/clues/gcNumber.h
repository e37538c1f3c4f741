#pragma once
// One clue: a maximal run of filled cells in a row or a column, from its first to its last cell
// (leftmost or topmost first), or, for a line without filled cells, the single clue of length 0
// that spans the whole line. The clue strips draw its length and, once it is crossed, play its
// marker animation over it.
#include <cstdint>

#include "engine/core/geometry/ZS_POINT.h"
#include "engine/graphics/drawables/G_ANIMATION.h"

class gcNumber {
public:
    gcNumber(std::int32_t firstColumn, std::int32_t firstRow, std::uint32_t length)
        : firstColumn(firstColumn), firstRow(firstRow), lastColumn(firstColumn), lastRow(firstRow),
          length(length) {}

    // Crosses the clue and starts its marker; nothing when it is already crossed.
    void cross();
    // Takes the crossing back; the marker stops where it is.
    void uncross();
    // Whether the clue's run holds the place (column, row).
    bool contains(std::int32_t column, std::int32_t row) const;

    ZEM::ZS_POINT first() const { return {firstColumn, firstRow}; }
    ZEM::ZS_POINT last() const { return {lastColumn, lastRow}; }

    std::int32_t firstColumn, firstRow;
    std::int32_t lastColumn, lastRow;
    std::uint32_t length;
    ZEM::G_ANIMATION marker;   // a still single frame until a clue strip copies its marker in
    bool crossed = false;
};
