/*
 * Turns messages into the life of a behaviour. Each tick first spends the start delay, then goes
 * to the derived tick(), which ends by way of complete(). From then on m_finished makes ticks
 * answer RESULT_DONE and makes MSG_FINISH do nothing.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"

namespace ZEM {

ZC_BOT_BASE::ZC_BOT_BASE(const wchar_t* behaviourName, float delay) : delay(delay) {
    if (behaviourName) {
        name = behaviourName;
        priority = BEHAVIOUR_PRIORITY;
        layer = 0;
    }
}

int ZC_BOT_BASE::handleMessage(int message, float, float, float, void* argument) {
    switch (message) {
        case MSG_TICK: {
            if (m_finished) return RESULT_DONE;
            const float step = gAppCallbacks.frameDelta;
            // With a delay of 0.05 and steps of 0.02 the ticks leave 0.03, 0.01 and -0.01. The
            // third one captures the start, and its overshoot of 0.01 is not handed on to tick().
            if (delay > 0.0f) {
                delay -= step;
                if (delay <= 0.0f) captureStart();
                return 0;  // no change in the tick that spends the delay
            }
            return tick(step);
        }
        case MSG_SET_DONE_CALLBACK:
            if (argument) setDoneCallback(*static_cast<const ZCCallback*>(argument));
            return 0;
        case MSG_FINISH:
            if (!m_finished) finish();
            return 0;
        default:
            return 0;
    }
}

void ZC_BOT_BASE::setDoneCallback(const ZCCallback& callback) {
    m_done.userWord = callback.userWord;
    m_done.text = callback.text;
    m_done.function = callback.function;
}

void ZC_BOT_BASE::settleTiming(float distance, float& duration, float& speed) {
    if (duration == 0.0f) {
        if (speed != 0.0f) {
            duration = distance / speed;
        } else {
            duration = 1.0f;
            speed = distance;
        }
    } else if (speed == 0.0f) {
        // A distance of 10 with a duration of 4 gives a speed of 2.5. When both values are given,
        // neither branch runs and they stay as they are, even if they disagree.
        speed = distance / duration;
    }
}

void ZC_BOT_BASE::complete() {
    if (m_finished) return;
    // Set before the callback runs, so a callback that sends MSG_FINISH back to this object cannot
    // run the completion a second time.
    m_finished = true;
    if (m_done.function) m_done.function(m_done.userWord);
}

}  // namespace ZEM
