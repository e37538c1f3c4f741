#pragma once
// The second shared pseudo-random sequence: the one of the C library's standard random function,
// which the game never seeds. Bonus cells, the random cell effect and ad placements shuffle with
// it, so what they pick depends on how many draws ran before in the same process. Main thread
// only, unlocked. (The first sequence, gRandomState, serves hints, tips and particles.)
//
// A draw advances the state as state = state * 214013 + 2531011 (mod 2^32) and answers bits 16
// to 30 of the new state, 0 to 32767. The state starts at 1, the standard function's state
// before any seed; it is constant-initialised, so static initialisers see it at 1 too.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern std::uint32_t gStdRandomState;

constexpr int STD_RANDOM_MAX = 0x7fff;

// Advances gStdRandomState one step and answers its number, 0 ... STD_RANDOM_MAX.
int nextStdRandom();

// A uniform number 0 ... bound - 1 for a bound of 1 ... 2^30: one draw for bounds up to
// STD_RANDOM_MAX + 1, two (30 bits) above; a draw that would favour low numbers is drawn again.
std::uint32_t stdRandomBelow(std::uint32_t bound);

// Shuffles `items` uniformly with the sequence (Fisher-Yates from the back).
template <class T>
void shuffleStdRandom(std::vector<T>& items) {
    for (std::size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[stdRandomBelow(static_cast<std::uint32_t>(i))]);
}
