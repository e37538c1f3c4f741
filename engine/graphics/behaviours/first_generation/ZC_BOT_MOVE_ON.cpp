/*
 * Spreads a displacement in x and y evenly over a duration, adding a share to the target in each
 * tick and leaving z alone.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_ON.h"

#include <cmath>

#include "engine/core/app/ZE_RESULT.h"

namespace ZEM {

ZC_BOT_MOVE_ON::ZC_BOT_MOVE_ON(float duration, float speed, ZS_TRANSFORM3* target, float dx, float dy, float)
    : ZC_BOT_BASE(nullptr, 0.0f), target(target), dx(dx), dy(dy), speed(speed) {
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Settles the parameter in place, so remaining and total must be taken from it afterwards.
    settleTiming(distance, duration, this->speed);
    remaining = duration;
    total = duration;
}

int ZC_BOT_MOVE_ON::tick(float step) {
    // A tick that brings the time to exactly 0 still moves: 1 s in steps of 0.25 gives four moves
    // of a quarter each, and the fifth tick finishes.
    remaining -= step;
    if (remaining < 0.0f) {
        complete();
        return RESULT_DONE;
    }
    if (target && total > 0.0f) {  // nothing to move by when there is no time to spread it over
        target->position.x += dx / total * step;
        target->position.y += dy / total * step;
    }
    return 0;
}

}  // namespace ZEM
