#pragma once
// The puzzle state's working sets of cells, and the targets of its effect command. CELL is only
// an effect target: an explicit list of cells.
#include <string>

enum class GEElementSet : int {
    ALL = 0,                // "all": every cell, in file order; owns the cells
    FILLED = 1,             // "filled": the filled cells, in file order
    FILLED_AND_OPENED = 2,  // "filled_and_opened": the filled cells opened so far, in opening order
    SELECTED = 3,           // "selected": the current selection, anchor first
    CELL = 4,               // "cell"
};

// The keywords above (lower case); any other text gives ALL.
GEElementSet elementSetFromName(const std::string& name);
