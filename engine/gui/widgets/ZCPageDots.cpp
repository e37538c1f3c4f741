/*
 * Draws a row of page dots by moving a single sprite along and drawing it once per page. load has
 * to come before draw, since it sizes the sprite from the texture and that width is also the
 * spacing.
 */
#include "engine/gui/widgets/ZCPageDots.h"

#include "engine/core/text/ZE_HOT_SPOT.h"

ZCPageDots::ZCPageDots() : dot(new ZEM::G_SPRITE()) {}

ZCPageDots::~ZCPageDots() { delete dot; }

void ZCPageDots::load() {
    dot->acquireTexture();
    const ZEM::ZS_TEXTURE* texture = dot->mesh().texture;
    if (texture != nullptr) dot->setSize(static_cast<float>(texture->width) / 2.0f, static_cast<float>(texture->height));
    dot->setHotSpot(0.0f, 0.0f, ZEM::HS_ML);
}

void ZCPageDots::unload() { dot->releaseTexture(); }

void ZCPageDots::draw() {
    if (pageCount < 2 || dot->transform() == nullptr) return;
    ZEM::ZS_TRANSFORM3 world;
    transform.toWorld(world);
    const float w = dot->width();
    // The halving is in whole numbers. With dots 16 wide and the row at x 100, both 4 and 5 pages
    // start at 68.
    const float x0 = world.position.x - static_cast<float>(pageCount / 2) * w;
    // Each dot is drawn on its own at a screen place: no parent, no turn, scale 1.
    ZEM::ZS_TRANSFORM3& at = *dot->transform();
    at.parent = nullptr;
    at.rotation = {0.0f, 0.0f, 0.0f};
    at.scale = {1.0f, 1.0f, 1.0f};
    for (std::uint32_t i = 0; i < pageCount; ++i) {
        const bool current = static_cast<std::int64_t>(i) == currentPage;
        dot->setTexCoords(current ? 0.0f : 0.5f, 0.0f, current ? 0.5f : 1.0f, 1.0f);
        at.position = {x0 + static_cast<float>(i) * w, world.position.y, 0.0f};
        dot->draw();
    }
}
