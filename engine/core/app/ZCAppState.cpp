#include "engine/core/app/ZCAppState.h"

#include <algorithm>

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
    const float drawLeft = drawWait - static_cast<float>(plat::millis() - drawTimer.latestStamp) / 1000.0f;
    sleepMs = sleepBeforeNextStep(sleepMs, drawCap, drawLeft);
    if (sleepMs > 0) plat::sleepMs(sleepMs);
    return false;
}

std::uint32_t ZCAppState::sleepBeforeNextStep(std::uint32_t updateSleepMs, int drawCap, float drawLeft) {
    // Less than a millisecond early still sleeps one: a zero sleep would spin the loop.
    const std::uint32_t update = updateSleepMs > 0 ? updateSleepMs : 1;
    if (drawCap == 0) return update;
    // This loop's draw step draws; sleeping first would only make the frame late.
    if (drawLeft <= 0.0f) return 0;
    // Wake for the next draw when it comes before the next update, so that frames keep to
    // their own grid instead of waiting for an update.
    const auto draw = static_cast<std::uint32_t>(drawLeft * 1000.0f);
    return std::max<std::uint32_t>(1, std::min(update, draw));
}

bool ZCAppState::drawDue() { return drawDueAfter(drawTimer.tick()); }

bool ZCAppState::drawDueAfter(float elapsed) {
    // Real time, not the update's frame step: a loop whose update was not due must not count
    // the last step a second time, or draws outrun the cap.
    drawAccumulator += elapsed;
    if (drawCap == 0) return true;
    drawWait -= elapsed;
    if (drawWait > 0.0f) return false;
    const float period = 1.0f / static_cast<float>(drawCap);
    drawWait += period;
    if (drawWait <= 0.0f) drawWait = period;
    return true;
}

void ZCAppState::restartDrawClock() {
    drawTimer = ZCFrameTimer();
    drawWait = 0.0f;
}
