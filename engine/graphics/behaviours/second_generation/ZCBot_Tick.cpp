/*
 * Sums the frame steps; a duration of 0 ends in the first tick.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot_Tick.h"

#include "engine/core/app/ZE_RESULT.h"

int ZCBot_Tick::tick(float step) {
    elapsed += step;
    if (elapsed < duration) return 0;
    callDone();
    return ZEM::RESULT_DONE;
}
