#pragma once
// Fades a 32-bit ARGB variable (a text colour, for instance) to an end colour.

#include <cstdint>

#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR_BASE.h"

namespace ZEM {

class ZC_BOT_COLOR_ZS : public ZC_BOT_COLOR_BASE {
public:
    ZC_BOT_COLOR_ZS(float duration, uint32_t* target, uint32_t endColor, float delay);

    uint32_t* target;

protected:
    uint32_t readColor() const override { return target ? *target : 0u; }
    void writeColor(uint32_t argb) override {
        if (target) *target = argb;
    }
};

}  // namespace ZEM
