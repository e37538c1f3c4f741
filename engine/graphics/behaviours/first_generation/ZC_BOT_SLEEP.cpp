/*
 * Counts a duration down and completes in the tick in which nothing is left, so a duration of 0
 * still waits for its first tick.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_SLEEP.h"

#include "engine/core/app/ZE_RESULT.h"

namespace ZEM {

ZC_BOT_SLEEP::ZC_BOT_SLEEP(float duration, const ZCCallback* callback, float value)
    : ZC_BOT_BASE(L"bot_sleep", 0.0f), duration(duration), remaining(duration), value(value) {
    if (callback) setDoneCallback(*callback);
}

int ZC_BOT_SLEEP::tick(float step) {
    remaining -= step;
    if (remaining > 0.0f) return 0;
    finish();
    return RESULT_DONE;
}

void ZC_BOT_SLEEP::finish() {
    remaining = 0.0f;
    complete();
}

}  // namespace ZEM
