#pragma once
// Moves a transform's position along a cubic Bezier curve from where it stands at the start,
// through two control points, to an end point, by the curve's increments. Unlike the quadratic
// move it does not write the end point when it finishes: the increments bring it there.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_CURVE.h"

namespace ZEM {

class ZC_BOT_MOVE_CUBEBEZIER : public ZC_BOT_MOVE_CURVE {
public:
    ZC_BOT_MOVE_CUBEBEZIER(ZS_TRANSFORM3* target, const ZS_VECTOR3& control1, const ZS_VECTOR3& control2,
                           const ZS_VECTOR3& end, float duration, float speed, float delay);

    // The cubic Bezier point of start, the two control points and the end at u.
    ZS_VECTOR3 pointAt(float u) const override;

    ZS_VECTOR3 control1;
    ZS_VECTOR3 control2;

protected:
    int tick(float step) override;
    void finish() override;
};

}  // namespace ZEM
