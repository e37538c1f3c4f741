#pragma once
// The field record of the running level: the cell grid's geometry from the level file's
// "settings" element (cell size, grid, block size and shift, the field's centre and the number
// of bonus cells), what follows from it (block counts, field size and corners), the level's three
// sprites, and what the gameplay effects file gives every level (named animations, settings such
// as "open_delay", the font style of the selection's numbers). One record lives in the puzzle
// screen and is shared by pointer with the puzzle state, the decoration, the clue views and the
// controls; every drawing of the puzzle takes its geometry from here.
//
// Blocks: the grid is cut into blocks of block.x by block.y cells (0: no blocks along that axis).
// Every block after the first along an axis is moved back by one shiftBlock, and the field size
// subtracts one shift more than there are blocks, so a negative shift leaves gaps of its size
// between the blocks and around them. An axis without blocks has no shift: its field length is
// its lines times the cell size.
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/fonts/ZCFontStyle.h"

class gcFieldLayout {
public:
    // The most columns or rows a level may have. The clue model keeps a list per line and walks
    // every place of the grid, so a level file claiming millions of lines is refused instead.
    static constexpr std::int32_t MAX_GRID_LINES = 1024;

    // Every number 0, default sprites, no animations or settings, a white selection font style.
    gcFieldLayout() = default;
    gcFieldLayout(const gcFieldLayout&) = delete;
    gcFieldLayout& operator=(const gcFieldLayout&) = delete;

    // Reads the level's "settings" element: the attributes "elSize", "grid", "block",
    // "shiftBlock", "position", "bonuses", then the sprite children "block", "selection_yes"
    // and "selection_no", in this order. False for a missing element and as soon as one item is
    // missing (the rest is not read), and for a grid outside 0 ... MAX_GRID_LINES; otherwise the
    // derived geometry is computed and the answer is true. A pair with fewer than two numbers
    // keeps its value (the previous level's); an unreadable "bonuses" gives 0.
    bool load(pugi::xml_node settings);

    // The centre of the cell at a place of the grid, where the puzzle draws it: counted from
    // `origin`, every block after the first along an axis moved back by one shiftBlock.
    ZEM::ZS_VECTOR2 cellCentre(std::int32_t column, std::int32_t row) const;
    // The place of the drawn cell under a point of the screen, through the same placement; a
    // point in a gap between blocks (or in the gap around the field) belongs to the nearer
    // cell's place, the later one from the gap's middle on. False for a point that maps to no
    // line (cells of no size, a field too far off the screen); the place found may still lie
    // outside the grid, which the caller checks.
    bool placeAt(float x, float y, ZEM::ZS_POINT& place) const;

    ZEM::ZS_POINT elSize;            // cell width and height
    ZEM::ZS_POINT shiftBlock;        // block shift x and y
    ZEM::ZS_POINT grid;              // columns and rows
    ZEM::ZS_POINT block;             // columns and rows of one block; 0: no blocks
    ZEM::ZS_POINT fieldSize;         // computed
    ZEM::ZS_VECTOR2 position;        // the field's centre on the screen
    ZEM::ZS_VECTOR2 topLeft;         // computed: position - fieldSize / 2
    ZEM::ZS_VECTOR2 origin;          // computed: topLeft - shiftBlock (no shift along an axis
                                     // without blocks); cells are counted from here
    std::int32_t bonuses = 0;
    std::int32_t blocksAcross = 0;   // computed; 0 along an axis without blocks
    std::int32_t blocksDown = 0;
    ZEM::G_SPRITE blockSprite;       // drawn behind every block by the decoration
    ZEM::G_SPRITE selectionYesSprite;
    ZEM::G_SPRITE selectionNoSprite;
    std::map<std::string, ZEM::G_ANIMATION> animations;  // from the effects file
    ZCPropertyMap settings;          // from the effects file: "open_delay", "end_level_time"
    ZCFontStyle selectionFont;       // from the effects file: "font_selected"

private:
    void computeGeometry();
};
