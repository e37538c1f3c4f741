#pragma once
// Moves a transform back and forth between two points for as long as it runs: each leg is a
// ZCBot_Move in the bot's own list, and every later leg waits the pause between legs first.
// The completion callback runs at the end of every leg; the loop ends only when it is removed
// or sent MSG_FINISH.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/behaviours/second_generation/ZCBot.h"

class ZCBot_MoveLoop : public ZCBot {
public:
    ZCBot_MoveLoop(ZEM::ZS_TRANSFORM3* transform, const ZEM::ZS_VECTOR3& begin, const ZEM::ZS_VECTOR3& end,
                   float duration, float legDelay, float delay);

    void onStart() override;
    int tick(float step) override;  // done only once its own list is empty
    void finishNow() override { m_bots.clear(); }

    ZEM::ZS_VECTOR3 begin;
    ZEM::ZS_VECTOR3 end;
    float duration;
    float legDelay;  // the pause before each later leg
    ZEM::ZS_VECTOR3 goal;
    ZEM::ZS_TRANSFORM3* transform;

private:
    static int nextLeg(uintptr_t self);
    void appendLeg(const ZEM::ZS_VECTOR3& from, float delay);
    bool m_towardsEnd = true;
};
