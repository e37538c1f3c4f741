#pragma once
// The running level's results: what the player spent and earned so far. The puzzle screen keeps
// one (gcGameplay::results) and resets it at every unload; the finish window reads it directly
// once the level is won.
#include <cstdint>

struct gcLevelResult {
    bool inappEdition = false;       // the edition sells hints: none are ever added or spent here
    float time = 0.0f;               // seconds of play (paused time does not count)
    std::int32_t mistakes = 0;
    std::int32_t hintsAwarded = 0;   // free hints earned by progress in this level
    std::uint32_t hintsAvailable = 0;
    std::int32_t hintsUsed = 0;
    std::int32_t money = 0;          // earned in this level, paid to the player only on a win
};
