/*
 * Binds the shared fade to a plain colour variable; without a delay the start colour is read
 * during construction.
 */
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR_ZS.h"

namespace ZEM {

ZC_BOT_COLOR_ZS::ZC_BOT_COLOR_ZS(float duration, uint32_t* target, uint32_t endColor, float delay)
    : ZC_BOT_COLOR_BASE(duration, endColor, delay), target(target) {
    if (delay == 0.0f) captureStart();
}

}  // namespace ZEM
