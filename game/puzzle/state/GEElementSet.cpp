/*
 * Matches target keywords exactly, case included; "all" has no test because it reaches the same
 * fallback as unknown or empty text.
 */
#include "game/puzzle/state/GEElementSet.h"

GEElementSet elementSetFromName(const std::string& name) {
    if (name == "filled") return GEElementSet::FILLED;
    if (name == "filled_and_opened") return GEElementSet::FILLED_AND_OPENED;
    if (name == "selected") return GEElementSet::SELECTED;
    if (name == "cell") return GEElementSet::CELL;
    return GEElementSet::ALL;
}
