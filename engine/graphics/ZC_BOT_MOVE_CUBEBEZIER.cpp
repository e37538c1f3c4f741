/*
 * Moves a position along a cubic curve by adding, on each tick, the difference between two points
 * of the curve. Since only differences are added, movement that other code gives the same position
 * is kept. captureStart() has to run before the first tick, as it sets the start point, the timing
 * and the curve parameter.
 */
#include "engine/graphics/ZC_BOT_MOVE_CUBEBEZIER.h"

#include <cmath>

#include "engine/core/ZE_RESULT.h"
#include "engine/core/ZGeometry.h"

namespace ZEM {

ZC_BOT_MOVE_CUBEBEZIER::ZC_BOT_MOVE_CUBEBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control1,
                                               const ZS_VECTOR3& control2, const ZS_VECTOR3& end, float duration,
                                               float speed, float delay)
    : ZC_BOT_BASE(L"bot_move_cubebezier", delay), target(target), control1(control1), control2(control2), end(end),
      duration(duration), speed(speed) {
    if (delay == 0.0f) captureStart();
}

void ZC_BOT_MOVE_CUBEBEZIER::captureStart() {
    if (target) start = target->position;
    const float dx = end.x - start.x, dy = end.y - start.y, dz = end.z - start.z;
    // The distance is the straight line, not the curve's length: (0,0,0) to (3,4,0) counts as 5
    // whatever the control points.
    settleTiming(std::sqrt(dx * dx + dy * dy + dz * dz), duration, speed);
    remaining = duration;
    u = 0.0f;
}

int ZC_BOT_MOVE_CUBEBEZIER::tick(float step) {
    // Tested before the step is taken off, so a duration of 1 with steps of 0.5 moves on two ticks
    // and finishes on the third.
    if (remaining <= 0.0f) {
        finish();
        return RESULT_DONE;
    }
    const float next = u + step / duration;  // remaining > 0 implies a positive duration
    if (target) {
        ZS_VECTOR3 from, to;
        cubicBezier(from, start, control1, control2, end, u);
        cubicBezier(to, start, control1, control2, end, next);
        target->position.x += to.x - from.x;
        target->position.y += to.y - from.y;
        target->position.z += to.z - from.z;
    }
    u = next;
    remaining -= step;
    return 0;
}

void ZC_BOT_MOVE_CUBEBEZIER::finish() {
    remaining = 0.0f;
    complete();
}

}  // namespace ZEM
