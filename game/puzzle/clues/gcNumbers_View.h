#pragma once
// One clue strip beside the grid: the lengths of the row clues in the strip left of the field
// (orientation 1, the "numbersLeft" element of the gameplay "numbers" file) or of the column
// clues in the strip above it (orientation 0, "numbersUp"). Every length is written with one
// bitmap font, centred on its place, in the normal colour or, once its clue is crossed, in the
// crossed colour; a crossed clue also plays the strip's marker animation over its number.
//
// Number places, in whole screen pixels (truncated toward zero), counted from the field's
// top-left corner and the offset "shift_first":
//   row strip      line i lies at y = trunc(top + offset y) + i x cell size, moved back by the
//                  block gap at the start of every block (line 0 included); its last clue sits
//                  at x = trunc(left - offset x), each earlier one `interval` pixels further left;
//   column strip   the same with the axes swapped: line i at x = trunc(left + offset x) + ...,
//                  its last clue at y = trunc(top - offset y), earlier ones higher up.
// With offset y = half the cell height (offset x = half the cell width for columns) and the
// field's negative block shift as the gap, the numbers stand on the lines' centres.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "game/puzzle/clues/gcNumbers.h"

class ZCFont;

class gcNumbers_View {
public:
    static constexpr std::int32_t ROWS = 1;     // the row clues, left of the field
    static constexpr std::int32_t COLUMNS = 0;  // the column clues, above it

    explicit gcNumbers_View(std::int32_t orientation);
    gcNumbers_View(const gcNumbers_View&) = delete;
    gcNumbers_View& operator=(const gcNumbers_View&) = delete;

    // Reads the strip's element: "font", "font_color", "font_cross", "interval", "shift_first"
    // in that order (false, and nothing more read, at the first one missing; false without an
    // element), then the marker animation from the same element. The field values are the block
    // gap, cell size, line count and block size along the strip's lines.
    bool load(pugi::xml_node element, std::int32_t blockGap, std::int32_t cellSize, std::int32_t lineCount,
              std::int32_t blockSize);
    // Takes the marker's texture and the clue lists (the row lists for the row strip), and gives
    // every clue a copy of the marker placed on its number.
    void layout(const gcNumberLines& lines);
    // The font of the font registry named by "font"; none when it is not registered.
    void resolveFont();
    // The markers of the crossed clues advance by the frame step.
    void updateMarkers();
    void drawRowClues();
    void drawColumnClues();
    // The markers of the crossed clues, whether or not there is a font.
    void drawMarkers();

    // The place (x, y) of a number of line `line`, `fromLast` clues before the line's last one,
    // laid out as a row strip (rows) or a column strip.
    ZEM::ZS_POINT numberPlace(bool rows, std::int32_t line, std::size_t fromLast) const;

    std::int32_t orientation;
    ZCFont* font = nullptr;                      // not owned
    const gcNumberLines* lines = nullptr;        // not owned
    std::uint32_t crossedColor = 0xFFFFFFFFu;
    std::uint32_t normalColor = 0xFFFFCC00u;
    std::string fontName;
    ZEM::G_ANIMATION marker;                     // copied into every clue by layout
    ZEM::ZS_VECTOR2 shiftFirst;                  // "shift_first"
    std::int32_t interval = 10;                  // pixels between the numbers of one line
    ZEM::ZS_VECTOR2 topLeft;                     // the field's top-left corner
    std::int32_t blockGap = 0;
    std::int32_t cellSize = 0;
    std::int32_t lineCount = 0;
    std::int32_t blockSize = 0;

private:
    // Writes every line's lengths with the font, each number on its place.
    void drawNumbers(bool rows);
};
