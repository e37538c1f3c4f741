#pragma once
// The frame shared by the curve moves (ZC_BOT_MOVE_QUADBEZIER, ZC_BOT_MOVE_CUBEBEZIER): the start
// is where the target stands when the move starts, duration and speed are settled from the
// distance between start and end (a given duration wins), and the position is moved by the
// curve's increments, so other motion of the transform adds up.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"

namespace ZEM {

class ZC_BOT_MOVE_CURVE : public ZC_BOT_BASE {
public:
    // The curve point at u; u = 0 and 1 give the start and the end exactly.
    virtual ZS_VECTOR3 pointAt(float u) const = 0;

    ZS_TRANSFORM3* target;
    ZS_VECTOR3 start;
    ZS_VECTOR3 end;
    float duration;
    float speed;
    float remaining = 0.0f;
    float u = 0.0f;

protected:
    // Captures the start at once when there is no delay.
    ZC_BOT_MOVE_CURVE(const wchar_t* behaviourName, ZS_TRANSFORM3* target, const ZS_VECTOR3& end, float duration,
                      float speed, float delay);

    void captureStart() override;
    // Adds the curve's increment from u to u + step / duration to the target's position and
    // advances u. Only for a positive duration (a positive remaining time implies one).
    void advance(float step);
};

}  // namespace ZEM
