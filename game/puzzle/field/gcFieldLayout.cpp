#include "game/puzzle/field/gcFieldLayout.h"

#include "engine/core/text/ZTextUtils.h"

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

}  // namespace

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
    if (block.x != 0) blocksAcross = blocksFor(grid.x, block.x);
    if (block.y != 0) blocksDown = blocksFor(grid.y, block.y);
    fieldSize.x = fieldLength(elSize.x, block.x, blocksAcross, shiftBlock.x);
    fieldSize.y = fieldLength(elSize.y, block.y, blocksDown, shiftBlock.y);
    topLeft.x = position.x - static_cast<float>(fieldSize.x) * 0.5f;
    topLeft.y = position.y - static_cast<float>(fieldSize.y) * 0.5f;
    origin.x = topLeft.x - static_cast<float>(shiftBlock.x);
    origin.y = topLeft.y - static_cast<float>(shiftBlock.y);
}
