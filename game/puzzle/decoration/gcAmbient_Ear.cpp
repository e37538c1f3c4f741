/*
 * Loads up to three sprites for a strip and draws the separators by moving one stick sprite from
 * place to place. All positions are local to the strip's transform, so the same code serves the
 * upright and the turned strip. load sets the spacing and sizeBackground the length; both are
 * needed before draw, since a strip counted from its far end subtracts from that length.
 */
#include "game/puzzle/decoration/gcAmbient_Ear.h"

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "game/puzzle/decoration/TiledSprite.h"

gcAmbient_Ear::gcAmbient_Ear() {
    for (ZEM::G_SPRITE* s : {&background, &stick, &stickBlock}) s->transform()->parent = &transform;
}

bool gcAmbient_Ear::load(pugi::xml_node element, std::int32_t blockGap, std::int32_t cell, std::int32_t count,
                         std::int32_t block) {
    if (!element) return false;
    halfGap = static_cast<float>(blockGap) * 0.5f;
    cellSize = cell;
    lineCount = count;
    blockSize = block;
    const struct {
        const char* name;
        ZEM::G_SPRITE* sprite;
        bool* present;
        int hotSpot;
    } parts[] = {{"background", &background, &hasBackground, ZEM::HS_DL},
                 {"stick", &stick, &hasStick, ZEM::HS_MD},
                 {"stickBlock", &stickBlock, &hasStickBlock, ZEM::HS_MD}};
    // Each sprite is replaced by a new one, which drops its link to the strip, so the parent is
    // set again after loading.
    for (const auto& p : parts) {
        *p.sprite = ZEM::G_SPRITE();
        *p.present = false;
        if (pugi::xml_node child = element.child(p.name)) *p.present = p.sprite->load(child);
        p.sprite->setAnchor(p.hotSpot);
        p.sprite->transform()->parent = &transform;
    }
    return true;
}

void gcAmbient_Ear::sizeBackground(float stripLength, float thickness) {
    // Kept because show has to size the background again.
    length = stripLength;
    m_thickness = thickness;
    sizeTiled(background, stripLength, thickness);
}

void gcAmbient_Ear::show() {
    for (ZEM::G_SPRITE* s : {&background, &stick, &stickBlock}) s->acquireTexture();
    // The repeat follows the texture now held.
    sizeTiled(background, length, m_thickness);
}

void gcAmbient_Ear::hide() {
    for (ZEM::G_SPRITE* s : {&background, &stick, &stickBlock}) s->releaseTexture();
}

bool gcAmbient_Ear::isBlockBoundary(std::int32_t i) const { return blockSize != 0 ? i % blockSize == 0 : i == 0; }

float gcAmbient_Ear::separatorAt(std::int32_t i) const {
    // Walking from 0, each line adds a cell, and each block boundary passed takes a whole gap
    // (half before its stick, half after); a block stick itself stands half a gap on.
    const std::int64_t passed = blockSize != 0 ? (std::int64_t(i) + blockSize - 1) / blockSize : (i >= 1 ? 1 : 0);
    // A negative gap moves the sticks further on. With cells of 20, blocks of 5 and halfGap -2,
    // sticks 0, 1, 5 and 6 stand at 2, 24, 106 and 128.
    const float x = static_cast<float>(i) * static_cast<float>(cellSize) -
                    halfGap * static_cast<float>(2 * passed + (isBlockBoundary(i) ? 1 : 0));
    // With a length of 300, the stick at 2 moves to 298.
    return fromFarEnd ? length - x : x;
}

void gcAmbient_Ear::draw() {
    if (hasBackground) background.draw();
    for (std::int32_t i = 0; i <= lineCount; ++i) {
        const bool block = isBlockBoundary(i);
        // A block boundary without a block picture stays empty; the plain stick does not stand in
        // for it.
        if (!(block ? hasStickBlock : hasStick)) continue;
        ZEM::G_SPRITE& separator = block ? stickBlock : stick;
        separator.transform()->position = {separatorAt(i), 0.0f, 0.0f};
        separator.draw();
    }
}
