/*
 * Matches order keywords exactly, case included, so "Line" gives RANDOM.
 */
#include "game/puzzle/state/GEEffectOrder.h"

GEEffectOrder effectOrderFromName(const std::string& name) {
    if (name == "line") return GEEffectOrder::LINE;
    if (name == "cell") return GEEffectOrder::CELL;
    return GEEffectOrder::RANDOM;
}
