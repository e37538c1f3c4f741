#pragma once
// Waits out a delay, then copies a stored value into a target in one step and finishes. Windows
// place themselves with it when they show or hide without a transition: the copy of the resting
// (or leaving) transform lands after the window's delay.

#include "engine/core/app/ZCCallback.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/geometry/ZS_TRANSFORM3_AUTO.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"
#include "engine/graphics/objects/ZC_BASE.h"

namespace ZEM {

template <class T>
class ZT_BOT_SLEEP : public ZC_BASE {
public:
    ZT_BOT_SLEEP(float delay, T* target, const T& value) : value(value), delay(delay), target(target) {
        name = L"bot_sleep_template";
        priority = ZC_BOT_BASE::BEHAVIOUR_PRIORITY;
        layer = 0;
    }

    // MSG_TICK: the step comes off the delay; once it is spent the value goes into the target,
    // the completion callback runs and the answer is RESULT_DONE. MSG_SET_DONE_CALLBACK copies
    // the ZCCallback the argument points to. Others answer 0.
    int handleMessage(int message, float, float, float, void* argument) override {
        if (message == MSG_SET_DONE_CALLBACK) {
            if (argument) done = *static_cast<const ZCCallback*>(argument);
            return 0;
        }
        if (message != MSG_TICK) return 0;
        delay -= gAppCallbacks.frameDelta;
        if (delay > 0.0f) return 0;
        if (target) *target = value;
        if (done.function) done.function(done.userWord);
        return RESULT_DONE;
    }

    T value;
    float delay;
    T* target;
    ZCCallback done;
};

}  // namespace ZEM

// Copies `transform` into `target` after `delay` seconds.
inline ZEM::ZT_BOT_SLEEP<ZEM::ZS_TRANSFORM3_AUTO>* createTransformSleepBot(float delay, ZEM::ZS_TRANSFORM3_AUTO* target,
                                                                          const ZEM::ZS_TRANSFORM3_AUTO& transform) {
    return new ZEM::ZT_BOT_SLEEP<ZEM::ZS_TRANSFORM3_AUTO>(delay, target, transform);
}
