/*
 * Keeps the state that the curve moves share: captureStart() fixes the start point, the timing and
 * u = 0, and advance() then carries the target along the pointAt() of the derived class.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_CURVE.h"

#include <cmath>

namespace ZEM {

ZC_BOT_MOVE_CURVE::ZC_BOT_MOVE_CURVE(const wchar_t* behaviourName, ZS_TRANSFORM3* target, const ZS_VECTOR3& end,
                                     float duration, float speed, float delay)
    : ZC_BOT_BASE(behaviourName, delay), target(target), end(end), duration(duration), speed(speed) {
    // Qualified: the start capture needs nothing of the derived curves.
    if (delay == 0.0f) ZC_BOT_MOVE_CURVE::captureStart();
}

void ZC_BOT_MOVE_CURVE::captureStart() {
    if (target) start = target->position;
    const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    // Measured along the straight line and not along the curve, so a bent path covers more ground
    // in the same time than the speed suggests.
    settleTiming(std::sqrt(dx * dx + dy * dy + dz * dz), duration, speed);
    remaining = duration;
    u = 0.0f;
}

void ZC_BOT_MOVE_CURVE::advance(float step) {
    // With a duration of 4 s, a step of 0.5 s raises u by 0.125.
    const float next = u + step / duration;
    if (target) {
        const ZS_VECTOR3 from = pointAt(u), to = pointAt(next);
        target->position.x += to.x - from.x;
        target->position.y += to.y - from.y;
        target->position.z += to.z - from.z;
    }
    // Advances without a target too, so u keeps pace with the time.
    u = next;
}

}  // namespace ZEM
