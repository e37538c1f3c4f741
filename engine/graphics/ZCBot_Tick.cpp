/*
 * Adds up steps and ends on the tick that reaches `duration`.
 */
#include "engine/graphics/ZCBot_Tick.h"

#include "engine/core/ZE_RESULT.h"

int ZCBot_Tick::tick(float step) {
    elapsed += step;
    if (elapsed < duration) return 0;
    callDone();
    return ZEM::RESULT_DONE;
}
