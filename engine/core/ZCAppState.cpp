#include "engine/core/ZCAppState.h"

#include "engine/core/ZCInput.h"
#include "engine/core/ZCPlatformWindow.h"
#include "engine/core/ZCRepository.h"
#include "engine/core/ZCSoundSystem.h"
#include "engine/graphics/ZCRenderer.h"
#include "platform/PlatformTime.h"

ZCAppState* gAppState = nullptr;

ZCAppState* initAppState() {
    static ZCAppState record;
    record = ZCAppState{};
    gInput = nullptr;
    gPlatformWindow = nullptr;
    gFrameTimer = nullptr;
    gSoundSystem = nullptr;
    gRepository = nullptr;
    gRenderer = nullptr;
    return &record;
}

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
