#include "game/puzzle/field/gcFieldLayout.h"

#include "engine/core/text/ZTextUtils.h"

#include <cmath>

namespace {

const char* const kElSize = "elSize";
const char* const kGrid = "grid";
const char* const kBlock = "block";
const char* const kShiftBlock = "shiftBlock";
const char* const kPosition = "position";
const char* const kBonuses = "bonuses";
const char* const kSelectionYes = "selection_yes";
const char* const kSelectionNo = "selection_no";

// Blocks needed for `cells` cells at `perBlock` cells a block, rounded up (perBlock not 0).
std::int32_t blocksFor(std::int32_t cells, std::int32_t perBlock) {
    const std::int64_t a = cells, b = perBlock;
    std::int64_t q = a / b;
    if (a % b != 0 && (a > 0) == (b > 0)) ++q;
    return static_cast<std::int32_t>(q);
}

// cell x perBlock x blocks - (blocks + 1) x shift in 32-bit integer arithmetic, wrapping as the
// machine's integers do rather than overflowing.
std::int32_t fieldLength(std::int32_t cell, std::int32_t perBlock, std::int32_t blocks, std::int32_t shift) {
    const std::uint32_t u = static_cast<std::uint32_t>(cell) * static_cast<std::uint32_t>(perBlock) *
                                static_cast<std::uint32_t>(blocks) -
                            (static_cast<std::uint32_t>(blocks) + 1u) * static_cast<std::uint32_t>(shift);
    return static_cast<std::int32_t>(u);
}

// The centre of line `index` along one axis, `cell` pixels a line, `perBlock` lines a block (0:
// no blocks), every block after the first moved back by `shift`.
float lineCentre(float origin, std::int32_t cell, std::int32_t perBlock, std::int32_t shift, std::int32_t index) {
    const std::int32_t k = perBlock != 0 ? index / perBlock : 0;
    return origin + static_cast<float>(cell) * (static_cast<float>(index) + 0.5f) -
           static_cast<float>(k) * static_cast<float>(shift);
}

// The line under `offset` pixels past the origin along one axis, through lineCentre's placement:
// whole blocks of `perBlock` lines repeat every block length minus `shift`. A point in a gap
// between two blocks (a negative shift) goes to the nearer line beside it, the later one from the
// gap's middle on.
bool lineAt(double offset, std::int32_t cell, std::int32_t perBlock, std::int32_t shift, std::int32_t& line) {
    if (cell <= 0 || !(offset > -1.0e9 && offset < 1.0e9)) return false;
    const double blockLength = double(cell) * perBlock, pitch = blockLength - shift;
    double index = std::floor(offset / cell);
    if (perBlock > 0 && pitch > 0.0) {
        const double k = std::floor(offset / pitch), within = offset - k * pitch;
        if (within < blockLength) index = k * perBlock + std::floor(within / cell);
        else if (within - blockLength < -0.5 * shift) index = k * perBlock + perBlock - 1;
        else index = (k + 1) * perBlock;
    }
    if (!(index > -2147483648.0 && index < 2147483647.0)) return false;
    line = static_cast<std::int32_t>(index);
    return true;
}

}  // namespace

ZEM::ZS_VECTOR2 gcFieldLayout::cellCentre(std::int32_t column, std::int32_t row) const {
    return {lineCentre(origin.x, elSize.x, block.x, shiftBlock.x, column),
            lineCentre(origin.y, elSize.y, block.y, shiftBlock.y, row)};
}

bool gcFieldLayout::placeAt(float x, float y, ZEM::ZS_POINT& place) const {
    return lineAt(double(x) - origin.x, elSize.x, block.x, shiftBlock.x, place.x) &&
           lineAt(double(y) - origin.y, elSize.y, block.y, shiftBlock.y, place.y);
}

bool gcFieldLayout::load(pugi::xml_node settings) {
    if (!settings) return false;
    struct PointItem {
        const char* name;
        ZEM::ZS_POINT* target;
    };
    for (const PointItem& item : {PointItem{kElSize, &elSize}, PointItem{kGrid, &grid}, PointItem{kBlock, &block},
                                  PointItem{kShiftBlock, &shiftBlock}}) {
        pugi::xml_attribute attribute = settings.attribute(item.name);
        if (!attribute) return false;
        item.target->parse(attribute.value());
    }
    pugi::xml_attribute attribute = settings.attribute(kPosition);
    if (!attribute) return false;
    position.parse(attribute.value());
    attribute = settings.attribute(kBonuses);
    if (!attribute) return false;
    std::uint32_t count = 0;
    if (!tryParseUInt(attribute.value(), count)) count = 0;
    bonuses = static_cast<std::int32_t>(count);

    struct SpriteItem {
        const char* name;
        ZEM::G_SPRITE* target;
    };
    for (const SpriteItem& item : {SpriteItem{kBlock, &blockSprite}, SpriteItem{kSelectionYes, &selectionYesSprite},
                                   SpriteItem{kSelectionNo, &selectionNoSprite}}) {
        pugi::xml_node element = settings.child(item.name);
        if (!element) return false;
        // Reloaded from scratch: nothing of the previous level's sprite stays.
        *item.target = ZEM::G_SPRITE();
        item.target->load(element);
    }
    if (grid.x < 0 || grid.y < 0 || grid.x > MAX_GRID_LINES || grid.y > MAX_GRID_LINES) return false;
    computeGeometry();
    return true;
}

void gcFieldLayout::computeGeometry() {
    // An axis without blocks is its lines side by side: no block to count and no shift between
    // blocks, so nothing of the level loaded before stays in its geometry.
    const bool blocksX = block.x != 0, blocksY = block.y != 0;
    blocksAcross = blocksX ? blocksFor(grid.x, block.x) : 0;
    blocksDown = blocksY ? blocksFor(grid.y, block.y) : 0;
    fieldSize.x = blocksX ? fieldLength(elSize.x, block.x, blocksAcross, shiftBlock.x)
                          : fieldLength(elSize.x, grid.x, 1, 0);
    fieldSize.y = blocksY ? fieldLength(elSize.y, block.y, blocksDown, shiftBlock.y)
                          : fieldLength(elSize.y, grid.y, 1, 0);
    topLeft.x = position.x - static_cast<float>(fieldSize.x) * 0.5f;
    topLeft.y = position.y - static_cast<float>(fieldSize.y) * 0.5f;
    origin.x = topLeft.x - static_cast<float>(blocksX ? shiftBlock.x : 0);
    origin.y = topLeft.y - static_cast<float>(blocksY ? shiftBlock.y : 0);
}
