#pragma once
// How a cell effect plays over its cells: as a line sweeping across them, one random cell after
// another, or on all of them at once.
#include <string>

enum class GEEffectOrder : int {
    LINE = 0,    // "line"
    RANDOM = 1,  // "random"
    CELL = 2,    // "cell"
};

// "line", "random", "cell"; any other text gives RANDOM.
GEEffectOrder effectOrderFromName(const std::string& name);
