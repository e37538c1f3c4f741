#pragma once
// Moves a transform's x and y from a begin point to an end point over a duration (z is left
// alone). The transform is put at the begin point when the bot is made.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/behaviours/second_generation/ZCBot.h"

class ZCBot_Move : public ZCBot {
public:
    ZCBot_Move(ZEM::ZS_TRANSFORM3* transform, const ZEM::ZS_VECTOR3& begin, const ZEM::ZS_VECTOR3& end, float duration,
               float delay);

    int tick(float step) override;
    void finishNow() override { elapsed = duration; }  // the next tick lands on the end

    ZEM::ZS_VECTOR3 begin;
    ZEM::ZS_VECTOR3 end;
    float duration;
    float elapsed = 0.0f;
    ZEM::ZS_TRANSFORM3* transform;
};
