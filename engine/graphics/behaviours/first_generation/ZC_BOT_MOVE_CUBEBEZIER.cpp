/*
 * Supplies the cubic curve and its countdown to the shared curve move. The base captures the start
 * and settles remaining; tick() then moves by increments until the time is spent.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_CUBEBEZIER.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/geometry/ZGeometry.h"

namespace ZEM {

ZC_BOT_MOVE_CUBEBEZIER::ZC_BOT_MOVE_CUBEBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control1,
                                               const ZS_VECTOR3& control2, const ZS_VECTOR3& end, float duration,
                                               float speed, float delay)
    : ZC_BOT_MOVE_CURVE(L"bot_move_cubebezier", target, end, duration, speed, delay), control1(control1),
      control2(control2) {}

ZS_VECTOR3 ZC_BOT_MOVE_CUBEBEZIER::pointAt(float at) const {
    ZS_VECTOR3 point;
    return cubicBezier(point, start, control1, control2, end, at);
}

int ZC_BOT_MOVE_CUBEBEZIER::tick(float step) {
    if (remaining <= 0.0f) {
        finish();
        return RESULT_DONE;
    }
    // Moves before the time is taken off, so the step that spends the last of it still counts. For
    // 1 s in steps of 0.25, four ticks bring u to 1 and the fifth finishes.
    advance(step);
    remaining -= step;
    return 0;
}

void ZC_BOT_MOVE_CUBEBEZIER::finish() {
    remaining = 0.0f;
    complete();
}

}  // namespace ZEM
