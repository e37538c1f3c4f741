#pragma once
// One-shot timer object: counts the frame step up to its period, then calls its function with
// its user word once and finishes (the list deletes it). Starts the second-generation
// behaviours after their delay.

#include <cstdint>

#include "engine/graphics/objects/ZC_BASE.h"

class ZCTimer : public ZEM::ZC_BASE {
public:
    using Function = int (*)(uintptr_t userWord);

    ZCTimer(uintptr_t userWord, Function function, float period);

    // MSG_TICK: while running, elapsed += step; once it reaches the period the function runs,
    // the timer stops and answers RESULT_DONE. MSG_FINISH: the next tick fires it.
    int handleMessage(int message, float a, float b, float c, void* argument) override;

    uintptr_t userWord = 0;
    Function function = nullptr;
    float period = 0.0f;
    float elapsed = 0.0f;
    bool running = true;
};
