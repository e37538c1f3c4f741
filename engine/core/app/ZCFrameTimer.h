#pragma once
// Turns the millisecond clock into the step in seconds that the whole system advances by.
#include <cstdint>

class ZCFrameTimer {
public:
    // All three stamps are the clock now; total, step and maximum step 0.
    ZCFrameTimer() : ZCFrameTimer(nullptr) {}
    explicit ZCFrameTimer(float* output);

    // The step in seconds since the previous tick (clamped to the maximum step when that is
    // set), also written through the output pointer and added to the total.
    float tick();
    // The same with the clock value given, for a caller that already read it.
    float tickAt(std::uint32_t now);

    float* output = nullptr;          // receives every step, or null
    std::uint32_t createdStamp = 0;   // clock at creation
    std::uint32_t latestStamp = 0;    // clock at the latest tick; read as a millisecond clock
    std::uint32_t referenceStamp = 0; // where the next step is measured from
    float total = 0.0f;               // sum of all steps
    float step = 0.0f;                // latest step
    float maxStep = 0.0f;             // 0 for none
};

extern ZCFrameTimer* gFrameTimer;
