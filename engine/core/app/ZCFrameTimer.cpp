#include "engine/core/app/ZCFrameTimer.h"

#include "platform/PlatformTime.h"

ZCFrameTimer* gFrameTimer = nullptr;

ZCFrameTimer::ZCFrameTimer(float* output) : output(output) {
    createdStamp = latestStamp = referenceStamp = plat::millis();
}

float ZCFrameTimer::tick() { return tickAt(plat::millis()); }

float ZCFrameTimer::tickAt(std::uint32_t now) {
    // Unsigned difference: a wrap of the 32-bit clock still gives the small true value.
    std::uint32_t elapsed = now - referenceStamp;
    latestStamp = referenceStamp = now;
    step = static_cast<float>(elapsed) / 1000.0f;
    if (maxStep != 0.0f && step > maxStep) step = maxStep;
    if (output) *output = step;
    total += step;
    return step;
}
