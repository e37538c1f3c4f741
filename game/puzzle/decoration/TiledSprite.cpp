/*
 * Makes a sprite's texture repeat by resizing the quad, recomputing its coordinates and switching
 * the mesh's addressing mode.
 */
#include "game/puzzle/decoration/TiledSprite.h"

#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"

void sizeTiled(ZEM::G_SPRITE& sprite, float width, float height) {
    sprite.setSize(width, height);
    sprite.tileTexCoords();
    std::uint32_t& flags = sprite.mesh().flags;
    // The old mode bits are cleared first; other flags stay.
    flags = (flags & ~ZEM::RF_ADDRESS_MASK) | (3u << ZEM::RF_ADDRESS_SHIFT);
}
