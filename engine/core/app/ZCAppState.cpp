#include "engine/core/app/ZCAppState.h"

#include "platform/PlatformTime.h"

ZCAppState* gAppState = nullptr;

bool ZCAppState::capAllows(int doneThisSecond, int cap, float accumulator, std::uint32_t& sleepMs) {
    sleepMs = 0;
    if (cap == 0) return true;
    float due = static_cast<float>(doneThisSecond + 1) * (1.0f / static_cast<float>(cap));
    if (due > accumulator) {
        sleepMs = static_cast<std::uint32_t>((due - accumulator) * 1000.0f);
        return false;
    }
    return true;
}

bool ZCAppState::updateDue() {
    updateAccumulator += timer.tick();
    std::uint32_t sleepMs = 0;
    if (capAllows(updatesThisSecond, updateCap, updateAccumulator, sleepMs)) return true;
    // Less than a millisecond early still sleeps one: a zero sleep would spin the loop, and
    // every spin draws a frame, because the draw step adds the last step again each time.
    plat::sleepMs(sleepMs > 0 ? sleepMs : 1);
    return false;
}
