#pragma once
// A bot that carries a value from a start to an end over a duration and hands each new value
// to a step function (user word, pointer to the value); at the end the step function gets the
// end value exactly, then the completion callback runs (once, also when finished early by
// MSG_FINISH). Window fades drive their alpha with
// ZCBot_LerpTick<float>; other value types need only lerpBotValue() for their type.

#include <cstdint>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot.h"

// start + (end - start) x t. Other value types provide an overload in their own namespace
// (found by argument-dependent lookup when the template is instantiated).
inline float lerpBotValue(float start, float end, float t) { return start + (end - start) * t; }

template <class T>
class ZCBot_LerpTick : public ZCBot {
public:
    using StepFunction = void (*)(uintptr_t userWord, T* value);

    ZCBot_LerpTick(float duration, const T& start, const T& end, float delay, uintptr_t userWord,
                   StepFunction function)
        : ZCBot(delay), start(start), end(end), value(start), duration(duration),
          stepUserWord(userWord), stepFunction(function) {}

    int tick(float step) override {
        if (m_finished) return ZEM::RESULT_DONE;  // already finished by MSG_FINISH
        elapsed += step;
        if (elapsed >= duration) {  // also covers a duration of 0: the end at once
            finishNow();
            return ZEM::RESULT_DONE;
        }
        const float t = elapsed / duration;
        if (t <= 0.0f)
            value = start;
        else if (t >= 1.0f)
            value = end;
        else
            value = lerpBotValue(start, end, t);
        report();
        return 0;
    }

    // Reports the end value and calls back, once.
    void finishNow() override {
        if (m_finished) return;
        m_finished = true;
        elapsed = duration;
        value = end;
        report();
        callDone();
    }

    T start;
    T end;
    T value;
    float duration;
    float elapsed = 0.0f;
    uintptr_t stepUserWord;
    StepFunction stepFunction;

private:
    bool m_finished = false;
    void report() {
        if (stepFunction) stepFunction(stepUserWord, &value);
    }
};
