#pragma once
// The arguments of the puzzle state's command "effect_start", read from its tokens:
//   effect_start :: order :: target [:: cell list] :: duration :: delay [:: interval] :: animation
// The cell list ("col row|col row|...") stands only for the target "cell", the interval only for
// the orders "random" and "cell"; for "line" the token after the delay is the animation's name.
// Missing tokens read as empty (numbers 0).
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_POINT.h"
#include "game/puzzle/state/GEEffectOrder.h"
#include "game/puzzle/state/GEElementSet.h"

struct gcEffectCommand {
    GEEffectOrder order = GEEffectOrder::RANDOM;
    GEElementSet target = GEElementSet::ALL;
    std::vector<ZEM::ZS_POINT> places;  // the cell list, for the target CELL
    float duration = 0.0f;
    float delay = 0.0f;
    float interval = 0.0f;
    std::string animation;

    // `tokens` are the command's tokens from "effect_start" on.
    static gcEffectCommand parse(const std::vector<std::string>& tokens);
};
