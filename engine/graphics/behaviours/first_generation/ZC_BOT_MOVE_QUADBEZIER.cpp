/*
 * Supplies the quadratic curve to the shared curve move and ends it with an exact write of the end
 * point. Increments carry the target until the tick that uses up the time.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_QUADBEZIER.h"

#include "engine/core/app/ZE_RESULT.h"

namespace ZEM {

ZC_BOT_MOVE_QUADBEZIER::ZC_BOT_MOVE_QUADBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control,
                                               const ZS_VECTOR3& end, float duration, float speed, float delay)
    : ZC_BOT_MOVE_CURVE(L"bot_move_quadbezier", target, end, duration, speed, delay), control(control) {}

ZS_VECTOR3 ZC_BOT_MOVE_QUADBEZIER::pointAt(float at) const {
    if (at == 0.0f) return start;
    if (at == 1.0f) return end;
    const float v = 1.0f - at;
    // The weights add up to 1; at 0.5 they are 0.25, 0.5 and 0.25.
    const float a = v * v, b = 2.0f * at * v, c = at * at;
    return ZS_VECTOR3{a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y,
                      a * start.z + b * control.z + c * end.z};
}

int ZC_BOT_MOVE_QUADBEZIER::tick(float step) {
    // The time comes off before the move, so 1 s in steps of 0.25 makes three increments, and the
    // fourth tick writes the end.
    if (remaining > 0.0f) remaining -= step;
    if (remaining <= 0.0f) {  // also a path of no length at a speed: straight to the end
        finish();
        return RESULT_DONE;
    }
    advance(step);
    return 0;
}

void ZC_BOT_MOVE_QUADBEZIER::finish() {
    remaining = 0.0f;
    // An absolute write, which replaces any other motion added to the position along the way.
    if (target) target->position = end;
    complete();
}

}  // namespace ZEM
