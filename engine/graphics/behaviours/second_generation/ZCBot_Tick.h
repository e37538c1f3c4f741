#pragma once
// A bot that only waits: its completion callback runs in the tick in which the summed frame
// steps reach the duration. The puzzle's cell timers and level end use it.

#include "engine/graphics/behaviours/second_generation/ZCBot.h"

class ZCBot_Tick : public ZCBot {
public:
    ZCBot_Tick(float duration, float delay) : ZCBot(delay), duration(duration) {}

    int tick(float step) override;
    void finishNow() override { elapsed = duration; }  // the next tick finishes

    float duration;
    float elapsed = 0.0f;
};
