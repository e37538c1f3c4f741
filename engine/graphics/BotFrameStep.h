#pragma once
// The frame step every behaviour and timer of this folder advances by.
// STAND-IN: until the application frame's callback table lands, the step is kept here and
// set by whoever drives the frame (the tests); botFrameStep() then reads gAppCallbacks'
// frameDelta and setBotFrameStepStandIn() goes away.

namespace ZEM {

float botFrameStep();
void setBotFrameStepStandIn(float step);

}  // namespace ZEM
