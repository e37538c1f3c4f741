#pragma once
// What ZCBot_Animation needs of a grid animation: its frame clock (flags, step, start delay,
// frame count), showing a frame at once, and advancing by the frame step. ZEM::G_ANIMATION
// implements it; tests may use a double.

#include "engine/graphics/drawables/ZS_FRAME_CLOCK.h"

class ZIBotAnimation {
public:
    virtual ~ZIBotAnimation() = default;
    virtual ZEM::ZS_FRAME_CLOCK& frameClock() = 0;
    // Shows frame n now (the frame clock's frame and the drawn cell).
    virtual void setFrame(int n) = 0;
    // Advances by the frame step of the current update; 1 when a frame was shown.
    virtual int update() = 0;
};

// Starts an animation to play once from now: playing, no start delay, forward from frame 0 when
// its "reverese" flag is set, else backwards from its last frame (stepping forward from the last
// frame would wrap round for ever). Every one-shot player of grid animations starts them so.
inline void startAnimationOnce(ZIBotAnimation& animation) {
    ZEM::ZS_FRAME_CLOCK& clock = animation.frameClock();
    clock.playing = true;
    clock.step = clock.reverese ? 1 : -1;
    clock.startDelay = 0.0f;
    animation.setFrame(clock.reverese ? 0 : clock.frameCount - 1);
}
