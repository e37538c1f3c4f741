#pragma once
// Shared fixture code for the behaviour tests: a fixed frame step and counters for callbacks.

#include <cstdint>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/graphics/objects/ZCObjectList.h"

namespace bottest {

// Sets the frame step that behaviours read for the frames that follow.
inline void setStep(float step) { gAppCallbacks.frameDelta = step; }

// Runs one frame of a list at the given step and returns the list's answer.
inline int frame(ZCObjectList& list, float step) {
    setStep(step);
    return list.update();
}

// Counts calls of a completion callback: pass the counter's address as the user word.
inline int countCall(uintptr_t counter) {
    ++*reinterpret_cast<int*>(counter);
    return 0;
}
inline uintptr_t word(int& counter) { return reinterpret_cast<uintptr_t>(&counter); }

}  // namespace bottest
