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
