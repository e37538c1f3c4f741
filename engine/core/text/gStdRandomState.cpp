/*
 * Draws 15-bit numbers from one shared state and reduces them below a bound by rejection, so one
 * call may advance it several times.
 */
#include "engine/core/text/gStdRandomState.h"

std::uint32_t gStdRandomState = 1;

int nextStdRandom() {
    gStdRandomState = gStdRandomState * 214013u + 2531011u;
    return static_cast<int>((gStdRandomState >> 16) & 0x7fffu);
}

std::uint32_t stdRandomBelow(std::uint32_t bound) {
    // Bounds 0 and 1 give 0 without advancing the state.
    if (bound <= 1) return 0;
    if (bound > (1u << 30)) bound = 1u << 30;
    const bool wide = bound > std::uint32_t(STD_RANDOM_MAX) + 1;
    const std::uint32_t range = wide ? (1u << 30) : std::uint32_t(STD_RANDOM_MAX) + 1;
    // Bound 10 gives 32768 - 8 = 32760, so 32760 to 32767 are redrawn.
    const std::uint32_t limit = range - range % bound;  // draws at or above it favour low numbers
    for (;;) {
        std::uint32_t value = static_cast<std::uint32_t>(nextStdRandom());
        if (wide) value = value << 15 | static_cast<std::uint32_t>(nextStdRandom());
        if (value < limit) return value % bound;
    }
}
