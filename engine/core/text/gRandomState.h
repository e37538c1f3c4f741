#pragma once
// The one shared pseudo-random state (hint cells, tips, particles). Main thread only, unlocked.
//
// A draw advances it as state = state * 1664525 + 1013904223 (mod 2^32) and derives its number
// from the new state. It starts at 0: the variable is constant-initialised, so it is 0 before any
// static initialiser can touch it. Users may step it themselves or call nextRandomState().
#include <cstdint>

extern std::uint32_t gRandomState;

// Advances gRandomState one step and answers the new state.
std::uint32_t nextRandomState();
