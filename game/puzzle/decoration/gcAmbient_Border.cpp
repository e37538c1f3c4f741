/*
 * Draws the block picture in a grid below the cells and a frame above them, in two separate calls
 * so that the screen can draw the cells in between. load copies the picture and centres the frame,
 * then show takes the textures and sizes the frame from its minimum size, so show has to follow
 * each load.
 */
#include "game/puzzle/decoration/gcAmbient_Border.h"

#include <algorithm>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "game/puzzle/field/gcFieldLayout.h"

void gcAmbient_Border::load(pugi::xml_node root) {
    const gcFieldLayout& l = *layout;
    if (pugi::xml_node border = root.child("border")) {
        frame.load(border);
        // The halves are whole numbers: a field 301 wide puts the centre 150 from its left edge.
        frame.transform().position = {static_cast<float>(l.fieldSize.x / 2) + l.topLeft.x,
                                      static_cast<float>(l.fieldSize.y / 2) + l.topLeft.y, 0.0f};
    }
    blockSprite = l.blockSprite;
    blockSprite.setAnchor(ZEM::HS_UL);
}

void gcAmbient_Border::show() {
    blockSprite.acquireTexture();
    frame.prepare();
    // Each axis: the field plus half the frame's minimum size, never below the minimum.
    const auto requested = [](float minimum, std::int32_t field) {
        // With a minimum of 40, a field of 300 gives 300 + 20 = 320, while a field of 10 gives 30
        // and is raised to 40.
        return std::max(minimum, static_cast<float>(field) - static_cast<float>(static_cast<int>(-0.5f * minimum)));
    };
    frame.setSize(requested(frame.minWidth(), layout->fieldSize.x), requested(frame.minHeight(), layout->fieldSize.y));
    frame.layout();
}

void gcAmbient_Border::hide() {
    blockSprite.releaseTexture();
    for (int p = 0; p < ZCSpriteFrame::PART_COUNT; ++p) frame.part(static_cast<ZCSpriteFrame::Part>(p)).releaseTexture();
}

void gcAmbient_Border::draw() {
    const gcFieldLayout& l = *layout;
    ZEM::ZS_TRANSFORM3& t = *blockSprite.transform();
    // One sprite serves every block, so its transform is put back after the loop.
    const ZEM::ZS_TRANSFORM3 saved = t;
    t.rotation = {0.0f, 0.0f, 0.0f};
    t.scale = {1.0f, 1.0f, 1.0f};
    float y = l.topLeft.y;
    for (std::int32_t j = 0; j < l.blocksDown; ++j) {
        float x = l.topLeft.x;
        for (std::int32_t i = 0; i < l.blocksAcross; ++i) {
            t.position = {x, y, 0.0f};
            blockSprite.draw();
            x += static_cast<float>(l.shiftBlock.x) + blockSprite.width();
        }
        y += static_cast<float>(l.shiftBlock.y) + blockSprite.height();
    }
    t = saved;
}

void gcAmbient_Border::drawFrame() { frame.draw(); }
