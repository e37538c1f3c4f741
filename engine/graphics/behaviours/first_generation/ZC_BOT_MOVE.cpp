/*
 * Moves a position along a straight line by computing it anew from start, end and elapsed time in
 * each tick. Rounding therefore does not build up, but whatever else moved the transform between
 * ticks is overwritten. The duration is settled at construction, while the start point is captured
 * only when the delay is over.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE.h"

#include <cmath>

#include "engine/core/app/ZE_RESULT.h"

namespace ZEM {

ZC_BOT_MOVE::ZC_BOT_MOVE(float duration, float speed, ZS_TRANSFORM3* target, float endX, float endY, float endZ,
                         float delay)
    : ZC_BOT_BASE(L"bot_move", delay), target(target), end{endX, endY, endZ}, duration(duration), speed(speed) {
    // The parameter hides the member of the same name, so without this-> the settled duration
    // would be lost when the constructor returns.
    if (this->duration == 0.0f) {
        if (speed != 0.0f && target) {
            const ZS_VECTOR3& p = target->position;
            const float dx = endX - p.x, dy = endY - p.y, dz = endZ - p.z;
            // From (0, 0, 0) to (3, 4, 0) at speed 10 the distance is 5 and the duration 0.5 s.
            this->duration = std::sqrt(dx * dx + dy * dy + dz * dz) / speed;
        } else {
            this->duration = 1.0f;
        }
    }
    if (this->duration > 0.0f) inverseDuration = 1.0f / this->duration;
    if (delay == 0.0f) captureStart();
}

void ZC_BOT_MOVE::captureStart() {
    if (target) start = target->position;
}

int ZC_BOT_MOVE::tick(float step) {
    // A duration of 0 or less has no way between start and end: straight to the end.
    if (duration <= 0.0f || elapsed > duration) {
        finish();
        return RESULT_DONE;
    }
    if (target) {
        // Uses the time before this step, so the first moving tick writes the start point.
        const float t = elapsed * inverseDuration;
        ZS_VECTOR3& p = target->position;
        if (t <= 0.0f) {
            p = start;
        } else if (t >= 1.0f) {
            p = end;
        } else {
            p.x = start.x + (end.x - start.x) * t;
            p.y = start.y + (end.y - start.y) * t;
            p.z = start.z + (end.z - start.z) * t;
        }
    }
    elapsed += step;
    return 0;
}

void ZC_BOT_MOVE::finish() {
    elapsed = duration + 1.0f;
    if (target) {
        target->position = end;
        // Once the end is written the pointer is dropped, so this behaviour no longer touches the
        // transform.
        target = nullptr;
    }
    complete();
}

}  // namespace ZEM
