/*
 * Connects the shared colour fade to a mesh: the first vertex supplies the start colour and
 * setColor() takes each new one.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR.h"

namespace ZEM {

ZC_BOT_COLOR::ZC_BOT_COLOR(float duration, ZC_MESH* target, uint32_t endColor, float delay)
    : ZC_BOT_COLOR_BASE(duration, endColor, delay), target(target) {
    // Captured here and not in the base constructor, because captureStart() calls readColor(),
    // which is still pure virtual there and needs the target.
    if (delay == 0.0f) captureStart();
}

uint32_t ZC_BOT_COLOR::readColor() const {
    return target && target->vertices && target->vertexCount > 0 ? target->vertices[0].color : 0u;
}

void ZC_BOT_COLOR::writeColor(uint32_t argb) {
    if (target) target->setColor(argb);
}

}  // namespace ZEM

ZEM::ZC_BOT_COLOR* createColorBot(float duration, ZEM::ZC_QUAD* quad, uint32_t endColor, float delay) {
    return new ZEM::ZC_BOT_COLOR(duration, quad, endColor, delay);
}
