/*
 * Counts frame steps on tick messages and fires its function once the period is reached.
 */
#include "engine/graphics/behaviours/first_generation/ZCTimer.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"

ZCTimer::ZCTimer(uintptr_t userWord, Function function, float period)
    : userWord(userWord), function(function), period(period) {}

int ZCTimer::handleMessage(int message, float, float, float, void*) {
    if (message == ZEM::MSG_FINISH) {
        // The function is not called here; a timer still running passes the period test on its
        // next tick.
        elapsed = period;
        return 0;
    }
    if (message != ZEM::MSG_TICK || !running) return 0;
    elapsed += gAppCallbacks.frameDelta;
    if (elapsed < period) return 0;
    // State is settled before the call, and no member is touched after it.
    running = false;
    elapsed = 0.0f;
    if (function) function(userWord);
    return ZEM::RESULT_DONE;
}
