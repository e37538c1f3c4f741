#pragma once
// Moves a transform's position on a straight line to an end point, over a duration or at a
// speed (the duration then follows from the distance), after an optional start delay.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"

namespace ZEM {

class ZC_BOT_MOVE : public ZC_BOT_BASE {
public:
    // A duration of 0 becomes distance / speed with a speed, else 1 s. A move that has nothing
    // to cover (distance 0 at a speed) finishes at its first moving tick.
    ZC_BOT_MOVE(float duration, float speed, ZS_TRANSFORM3* target, float endX, float endY, float endZ,
                float delay);

    ZS_TRANSFORM3* target;
    ZS_VECTOR3 start;
    ZS_VECTOR3 end;
    float duration;
    float speed;
    float inverseDuration = 0.0f;
    float elapsed = 0.0f;

protected:
    void captureStart() override;
    int tick(float step) override;
    void finish() override;
};

}  // namespace ZEM
