#pragma once
// The colour fade shared by ZC_BOT_COLOR (a mesh's vertex colours) and ZC_BOT_COLOR_ZS (an ARGB
// variable): each channel runs from the start colour captured from the target to the end
// colour; the end colour is written exactly when the time is up.

#include <cstdint>

#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"

namespace ZEM {

class ZC_BOT_COLOR_BASE : public ZC_BOT_BASE {
public:
    uint32_t endColor;
    uint32_t startColor = 0;
    int difference[4] = {0, 0, 0, 0};  // end - start per channel: alpha, red, green, blue
    float duration;
    float elapsed = 0.0f;
    float remaining;

    // The colour at `elapsed` seconds: each channel start + difference x elapsed / duration,
    // truncated and cut to 8 bits.
    uint32_t colorAt(float elapsed) const;

protected:
    ZC_BOT_COLOR_BASE(float duration, uint32_t endColor, float delay);

    virtual uint32_t readColor() const = 0;
    virtual void writeColor(uint32_t argb) = 0;

    void captureStart() override;
    int tick(float step) override;
    void finish() override;
};

}  // namespace ZEM
