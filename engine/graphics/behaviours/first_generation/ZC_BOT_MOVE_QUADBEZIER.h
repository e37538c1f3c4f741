#pragma once
// Moves a transform's position along a quadratic Bezier curve from where it stands at the start
// through the pull of a control point to an end point, and writes the end exactly at the finish.
// The position is moved by the curve's increments, so other motion of the transform adds up.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_CURVE.h"

namespace ZEM {

class ZC_BOT_MOVE_QUADBEZIER : public ZC_BOT_MOVE_CURVE {
public:
    // Duration and speed are settled from the curve's chord at the start (a given duration wins).
    ZC_BOT_MOVE_QUADBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control, const ZS_VECTOR3& end, float duration,
                           float speed, float delay);

    // The curve point at u: (1-u)^2 start + 2u(1-u) control + u^2 end; u = 0 and 1 give the ends.
    ZS_VECTOR3 pointAt(float u) const override;

    ZS_VECTOR3 control;

protected:
    int tick(float step) override;
    void finish() override;
};

}  // namespace ZEM
