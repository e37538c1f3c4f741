/*
 * Moves a position along a quadratic curve by adding the difference between two curve points per
 * tick, then sets it to the end point. Movement from other code is kept during the run but
 * overwritten by finish(). captureStart() has to run before the first tick.
 */
#include "engine/graphics/ZC_BOT_MOVE_QUADBEZIER.h"

#include <cmath>

#include "engine/core/ZE_RESULT.h"

namespace ZEM {

ZC_BOT_MOVE_QUADBEZIER::ZC_BOT_MOVE_QUADBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control,
                                               const ZS_VECTOR3& end, float duration, float speed, float delay)
    : ZC_BOT_BASE(L"bot_move_quadbezier", delay), target(target), control(control), end(end), duration(duration),
      speed(speed) {
    if (delay == 0.0f) captureStart();
}

void ZC_BOT_MOVE_QUADBEZIER::captureStart() {
    if (target) start = target->position;
    const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    settleTiming(std::sqrt(dx * dx + dy * dy + dz * dz), duration, speed);
    remaining = duration;
    u = 0.0f;
}

// The three weights add up to 1; at 0.5 they are 0.25, 0.5 and 0.25. Both ends return the stored
// points, free of rounding.
ZS_VECTOR3 ZC_BOT_MOVE_QUADBEZIER::pointAt(float at) const {
    if (at == 0.0f) return start;
    if (at == 1.0f) return end;
    const float v = 1.0f - at;
    const float a = v * v, b = 2.0f * at * v, c = at * at;
    return ZS_VECTOR3{a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y,
                      a * start.z + b * control.z + c * end.z};
}

int ZC_BOT_MOVE_QUADBEZIER::tick(float step) {
    // Time is taken off before the test, so a duration of 1 with steps of 0.5 moves once and
    // finishes on the second tick.
    if (remaining > 0.0f) remaining -= step;
    if (remaining <= 0.0f) {  // also a path of no length at a speed: straight to the end
        finish();
        return RESULT_DONE;
    }
    // remaining > 0 here implies a positive duration.
    const float next = u + step / duration;
    if (target) {
        const ZS_VECTOR3 from = pointAt(u), to = pointAt(next);
        target->position.x += to.x - from.x;
        target->position.y += to.y - from.y;
        target->position.z += to.z - from.z;
    }
    u = next;
    return 0;
}

void ZC_BOT_MOVE_QUADBEZIER::finish() {
    remaining = 0.0f;
    // The finishing tick adds no difference of its own, so this assignment covers the last stretch
    // of the path.
    if (target) target->position = end;
    complete();
}

}  // namespace ZEM
