/*
 * Keeps one shared step, 0 until set, for botFrameStep() to return.
 */
#include "engine/graphics/BotFrameStep.h"

namespace ZEM {

namespace {
float gStandInStep = 0.0f;
}

float botFrameStep() { return gStandInStep; }
void setBotFrameStepStandIn(float step) { gStandInStep = step; }

}  // namespace ZEM
