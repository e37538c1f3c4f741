/*
 * Parses an effect command through one shared cursor, so the order of the reads is the token
 * order.
 */
#include "game/puzzle/state/gcEffectCommand.h"

#include "engine/core/text/ZTextUtils.h"

gcEffectCommand gcEffectCommand::parse(const std::vector<std::string>& tokens) {
    std::size_t next = 1;  // after "effect_start"
    auto token = [&]() -> std::string { return next < tokens.size() ? tokens[next++] : std::string(); };
    // A malformed number still uses up its token and gives 0, as does a missing one.
    auto number = [&]() {
        float value = 0.0f;
        return tryParseFloat(token(), value) ? value : 0.0f;
    };
    gcEffectCommand c;
    c.order = effectOrderFromName(token());
    c.target = elementSetFromName(token());
    if (c.target == GEElementSet::CELL) c.places = parsePointList(token());
    c.duration = number();
    c.delay = number();
    // A line has no interval token: in "effect_start line filled 2 0 x", x is the animation.
    if (c.order != GEEffectOrder::LINE) c.interval = number();
    c.animation = token();
    return c;
}
