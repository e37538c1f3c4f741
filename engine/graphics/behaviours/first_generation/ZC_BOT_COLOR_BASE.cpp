/*
 * Runs a fade from a captured colour to endColor through the readColor() and writeColor() of the
 * derived class. captureStart() has to run before the first tick(), since it fills the start
 * colour and the differences that colorAt() works from.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR_BASE.h"

#include "engine/core/app/ZE_RESULT.h"

namespace ZEM {

namespace {
// Index 0 is alpha, shifted down by 24 bits, and index 3 is blue, not shifted.
int channel(uint32_t argb, int index) { return int((argb >> (24 - 8 * index)) & 0xffu); }
}  // namespace

ZC_BOT_COLOR_BASE::ZC_BOT_COLOR_BASE(float duration, uint32_t endColor, float delay)
    : ZC_BOT_BASE(L"bot_color", delay), endColor(endColor), duration(duration), remaining(duration) {}

void ZC_BOT_COLOR_BASE::captureStart() {
    startColor = readColor();
    for (int i = 0; i < 4; ++i) difference[i] = channel(endColor, i) - channel(startColor, i);
    remaining = duration;
    elapsed = 0.0f;
}

uint32_t ZC_BOT_COLOR_BASE::colorAt(float at) const {
    uint32_t argb = 0;
    for (int i = 0; i < 4; ++i) {
        // A channel going from 200 to 100 over 2 s has a difference of -100, so at 0.5 s it is 200
        // - 100 * 0.5 / 2 = 175.
        const float value = float(channel(startColor, i)) + float(difference[i]) * at / duration;
        argb |= (uint32_t(int(value)) & 0xffu) << (24 - 8 * i);
    }
    return argb;
}

int ZC_BOT_COLOR_BASE::tick(float step) {
    if (remaining > 0.0f) {  // a positive remaining time implies a positive duration
        // Written before the time advances, so the first tick shows the start colour itself.
        writeColor(colorAt(elapsed));
        elapsed += step;
        remaining -= step;
        return 0;
    }
    finish();
    return RESULT_DONE;
}

void ZC_BOT_COLOR_BASE::finish() {
    remaining = 0.0f;
    writeColor(endColor);
    complete();
}

}  // namespace ZEM
