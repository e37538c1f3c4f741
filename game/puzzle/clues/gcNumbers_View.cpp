/*
 * Places, writes and animates the numbers of one clue strip over clue lists it does not own.
 * load() reads the settings, layout() keeps a pointer to the lists and gives each clue its marker
 * copy, and the update and draw methods walk those lists. topLeft must be set before layout(),
 * which fixes the marker places, while number places are worked out at each draw. Newly built
 * clues need layout() again to get their markers.
 */
#include "game/puzzle/clues/gcNumbers_View.h"

#include <algorithm>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "game/puzzle/services/gcPuzzleServices.h"

namespace {

// Truncated toward zero, held inside the int range (a broken offset must not overflow).
std::int32_t truncated(float value) {
    // The negated comparison also catches NaN, which then gives the low limit. 2147483520 is 2^31
    // - 128, the largest float below 2^31; converting a float outside the int range is undefined.
    if (!(value > -2147483520.0f)) return -2147483520;
    if (!(value < 2147483520.0f)) return 2147483520;
    return static_cast<std::int32_t>(value);
}

}  // namespace

gcNumbers_View::gcNumbers_View(std::int32_t orientation) : orientation(orientation) { marker.resetToSingleFrame(); }

bool gcNumbers_View::load(pugi::xml_node element, std::int32_t gap, std::int32_t cell, std::int32_t count,
                          std::int32_t block) {
    if (!element) return false;
    blockGap = gap;
    cellSize = cell;
    lineCount = count;
    blockSize = block;
    pugi::xml_attribute a = element.attribute("font");
    if (!a) return false;
    fontName = a.value();
    if (!(a = element.attribute("font_color"))) return false;
    normalColor = parseHex(a.value());
    if (!(a = element.attribute("font_cross"))) return false;
    crossedColor = parseHex(a.value());
    if (!(a = element.attribute("interval"))) return false;
    interval = parseInt(a.value());
    if (!(a = element.attribute("shift_first"))) return false;
    shiftFirst.parse(a.value());
    marker.load(element);
    return true;
}

ZEM::ZS_POINT gcNumbers_View::numberPlace(bool rows, std::int32_t line, std::size_t fromLast) const {
    // Along the lines the row strip steps down and the column strip to the right; across them
    // the numbers run away from the field, to the left of it or above it.
    const float along = rows ? topLeft.y + shiftFirst.y : topLeft.x + shiftFirst.x;
    const float across = rows ? topLeft.x - shiftFirst.x : topLeft.y - shiftFirst.y;
    const std::int64_t blocks = blockSize != 0 ? line / blockSize + 1 : 0;
    const auto a = static_cast<std::int32_t>(truncated(along) + std::int64_t(line) * cellSize - blocks * blockGap);
    const auto c = static_cast<std::int32_t>(truncated(across) - static_cast<std::int64_t>(fromLast) * interval);
    return rows ? ZEM::ZS_POINT{c, a} : ZEM::ZS_POINT{a, c};
}

void gcNumbers_View::layout(const gcNumberLines& clueLines) {
    marker.acquireTexture();
    lines = &clueLines;
    for (std::size_t l = 0; l < clueLines.size(); ++l) {
        const gcNumberLine& line = clueLines[l];
        for (std::size_t k = 0; k < line.size(); ++k) {
            gcNumber& clue = *line[line.size() - 1 - k];
            // The fresh copy comes first because the place is added to the marker's own offset;
            // without it a second layout() would add the place twice.
            clue.marker = marker;
            const ZEM::ZS_POINT place = numberPlace(orientation == ROWS, static_cast<std::int32_t>(l), k);
            ZEM::ZS_VECTOR3& p = clue.marker.transform()->position;
            p.x += static_cast<float>(place.x);
            p.y += static_cast<float>(place.y);
        }
    }
}

void gcNumbers_View::resolveFont() { font = gPuzzleServices.fonts ? gPuzzleServices.fonts->find(fontName) : nullptr; }

void gcNumbers_View::updateMarkers() {
    if (!lines) return;
    for (const gcNumberLine& line : *lines)
        for (const auto& clue : line)
            if (clue->crossed) clue->marker.update();
}

// Meant for a strip whose orientation is ROWS: layout() places the markers by orientation, so the
// other draw method would put the numbers away from them.
void gcNumbers_View::drawRowClues() { drawNumbers(true); }

void gcNumbers_View::drawColumnClues() { drawNumbers(false); }

void gcNumbers_View::drawNumbers(bool rows) {
    if (!font || !lines) return;
    font->setColor(normalColor);
    const int savedHotSpot = font->alignment();
    // The font comes from the registry and may serve other text, so its alignment is put back at
    // the end.
    font->setAlignment(ZEM::HS_MID);
    // A negative lineCount is raised to 0 first, since as an unsigned size it would be huge and
    // lift the limit.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(lineCount, 0)), lines->size());
    for (std::size_t l = 0; l < count; ++l) {
        const gcNumberLine& line = (*lines)[l];
        for (std::size_t k = 0; k < line.size(); ++k) {
            const gcNumber& clue = *line[line.size() - 1 - k];
            font->setColor(clue.crossed ? crossedColor : normalColor);
            const ZEM::ZS_POINT place = numberPlace(rows, static_cast<std::int32_t>(l), k);
            font->drawText(static_cast<float>(place.x), static_cast<float>(place.y), L"%i",
                           static_cast<int>(clue.length));
        }
    }
    font->setAlignment(savedHotSpot);
}

void gcNumbers_View::drawMarkers() {
    if (!lines) return;
    // Covers all lines in the lists, not limited by lineCount as the numbers are.
    for (const gcNumberLine& line : *lines)
        for (const auto& clue : line)
            if (clue->crossed) clue->marker.draw();
}
