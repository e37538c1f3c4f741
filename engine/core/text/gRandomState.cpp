/*
 * Steps one shared linear congruential state; from 0, the first draw gives 1013904223.
 */
#include "engine/core/text/gRandomState.h"

std::uint32_t gRandomState = 0;

std::uint32_t nextRandomState() {
    gRandomState = gRandomState * 1664525u + 1013904223u;
    return gRandomState;
}
