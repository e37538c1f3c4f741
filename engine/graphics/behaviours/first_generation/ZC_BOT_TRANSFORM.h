#pragma once
// Carries a whole transform (pivot, rotation, scale and position) to an end transform, given in
// any frame and resolved to its world form at construction. Paged views slide pages with it.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"

namespace ZEM {

class ZC_BOT_TRANSFORM : public ZC_BOT_BASE {
public:
    ZC_BOT_TRANSFORM(float duration, ZS_TRANSFORM3* target, const ZS_TRANSFORM3& endTransform, float delay);

    ZS_TRANSFORM3* target;
    ZS_TRANSFORM3 start;
    ZS_TRANSFORM3 end;  // world form of the end transform
    float duration;
    float elapsed = 0.0f;

protected:
    void captureStart() override;
    int tick(float step) override;
    void finish() override;
};

}  // namespace ZEM
