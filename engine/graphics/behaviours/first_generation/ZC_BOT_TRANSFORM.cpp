/*
 * Blends a transform from its captured state to a fixed end, computing each tick from the elapsed
 * time and overwriting the target's animated parts. The end is resolved at construction, but the
 * start is captured only once the delay is over. finish() serves both the normal end and
 * MSG_FINISH.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_TRANSFORM.h"

#include "engine/core/app/ZE_RESULT.h"

namespace ZEM {

namespace {

void lerp(ZS_VECTOR3& out, const ZS_VECTOR3& a, const ZS_VECTOR3& b, float t) {
    out.x = a.x + (b.x - a.x) * t;
    out.y = a.y + (b.y - a.y) * t;
    out.z = a.z + (b.z - a.z) * t;
}

// The twelve animated floats; the parent and the leading word stay as they are.
void copyParts(ZS_TRANSFORM3& out, const ZS_TRANSFORM3& from) {
    out.pivot = from.pivot;
    out.rotation = from.rotation;
    out.scale = from.scale;
    out.position = from.position;
}

}  // namespace

ZC_BOT_TRANSFORM::ZC_BOT_TRANSFORM(float duration, ZS_TRANSFORM3* target, const ZS_TRANSFORM3& endTransform,
                                   float delay)
    : ZC_BOT_BASE(L"bot_transform", delay), target(target), duration(duration) {
    endTransform.toWorld(end);
    if (delay == 0.0f) captureStart();
}

void ZC_BOT_TRANSFORM::captureStart() {
    if (target) copyParts(start, *target);
}

int ZC_BOT_TRANSFORM::tick(float step) {
    // Advances before blending, so the first tick already moves. For 1 s in steps of 0.25, t runs
    // 0.25, 0.5, 0.75 and 1, and the fifth tick finishes.
    elapsed += step;
    if (duration <= 0.0f || elapsed > duration) {
        finish();
        return RESULT_DONE;
    }
    if (target) {
        const float t = elapsed / duration;
        if (t == 0.0f) {
            copyParts(*target, start);
        } else if (t == 1.0f) {
            // Copies the end as it is, since a + (b - a) can differ from b by rounding.
            copyParts(*target, end);
        } else {
            lerp(target->pivot, start.pivot, end.pivot, t);
            // Each component is blended as a plain number, with no search for the shorter way
            // round.
            lerp(target->rotation, start.rotation, end.rotation, t);
            lerp(target->scale, start.scale, end.scale, t);
            lerp(target->position, start.position, end.position, t);
        }
    }
    return 0;
}

void ZC_BOT_TRANSFORM::finish() {
    if (target) {
        copyParts(*target, end);
        // finish() has written the end, so the transform is let go and later changes to it stand.
        target = nullptr;
    }
    elapsed = duration + 1.0f;
    complete();
}

}  // namespace ZEM
