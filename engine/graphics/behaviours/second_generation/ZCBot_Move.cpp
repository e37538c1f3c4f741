/*
 * Works out x and y afresh from the elapsed share of the duration instead of adding to the
 * position, so position errors do not build up and the last tick lands exactly on the end point.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot_Move.h"

#include "engine/core/app/ZE_RESULT.h"

ZCBot_Move::ZCBot_Move(ZEM::ZS_TRANSFORM3* transform, const ZEM::ZS_VECTOR3& begin, const ZEM::ZS_VECTOR3& end,
                       float duration, float delay)
    : ZCBot(delay), begin(begin), end(end), duration(duration), transform(transform) {
    if (transform) {
        transform->position.x = begin.x;
        transform->position.y = begin.y;
    }
}

int ZCBot_Move::tick(float step) {
    elapsed += step;
    // A duration of 0 or less has nothing in between: the end at once.
    const float t = duration > 0.0f ? elapsed / duration : 1.0f;
    // Without a transform the bot still runs its full time and calls back.
    if (transform) {
        if (t <= 0.0f) {
            transform->position.x = begin.x;
            transform->position.y = begin.y;
        } else if (t >= 1.0f) {
            transform->position.x = end.x;
            transform->position.y = end.y;
        } else {
            // From x 100 to 300 with duration 2 and elapsed 0.5, t is 0.25 and x becomes 150.
            transform->position.x = begin.x + (end.x - begin.x) * t;
            transform->position.y = begin.y + (end.y - begin.y) * t;
        }
    }
    if (elapsed < duration) return 0;
    callDone();
    return ZEM::RESULT_DONE;
}
