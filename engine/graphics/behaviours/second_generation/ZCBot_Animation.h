#pragma once
// Plays a grid animation once when its delay has run out and finishes when it stops playing.
// An animation with its "reverese" flag on plays forward from frame 0; with it off it plays
// backwards from its last frame (the direction its frame tables are made for), so a one-shot
// animation ends either way. A looping animation, or none at all, never finishes by itself.

#include "engine/graphics/behaviours/second_generation/ZCBot.h"
#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"

class ZCBot_Animation : public ZCBot {
public:
    ZCBot_Animation(ZIBotAnimation* animation, float delay) : ZCBot(delay), animation(animation) {}

    void onStart() override;
    int tick(float step) override;
    void finishNow() override {}

    ZIBotAnimation* animation;  // may be null
};
