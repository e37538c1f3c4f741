#pragma once
// Moves a transform by a displacement in constant steps. The motion is relative, so it adds to
// whatever else moves the transform; it stops in the tick in which the remaining time goes
// below 0 and makes no final correction, so it lands on start + displacement only when the
// duration is a multiple of the step. It keeps the base's name, priority and layer, and
// ignores MSG_FINISH.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"

namespace ZEM {

class ZC_BOT_MOVE_ON : public ZC_BOT_BASE {
public:
    // Duration 0 with a speed: distance / speed; both 0: 1 s (and the speed the distance);
    // a duration without a speed: speed = distance / duration. `unused` is kept for callers.
    ZC_BOT_MOVE_ON(float duration, float speed, ZS_TRANSFORM3* target, float dx, float dy, float unused = 0.0f);

    ZS_TRANSFORM3* target;
    float dx, dy;
    float speed;
    float remaining;
    float total;

protected:
    int tick(float step) override;
    void finish() override {}
};

}  // namespace ZEM
