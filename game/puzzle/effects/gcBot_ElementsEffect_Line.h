#pragma once
// A cell effect that sweeps a diagonal front over its cells: a segment through the first cell's
// centre, from lower left to upper right, moved down and to the right by the distance L between
// the first and the last cell (the larger of the two coordinate differences) over the
// duration. Every cell whose box diagonal (top-left to bottom-right) the segment properly
// crosses plays the animation once, as the front passes it. The won level's sweep runs it over
// the filled cells.
//
// The segment moves from the bot's first frame, also while its start delay runs; only the hits
// wait for the start. A list of one cell, or none, has L = 0: the front is a point, hits nothing,
// and the effect ends after its duration.
#include <vector>

#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/behaviours/second_generation/ZCBot.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "game/puzzle/cells/gcElement.h"

class gcBot_ElementsEffect_Line : public ZCBot {
public:
    // A duration of 0 or less becomes 5 s. The cells are copied; the animation is not owned (a
    // null one plays nothing).
    gcBot_ElementsEffect_Line(const std::vector<gcElement*>& cells, const ZEM::G_ANIMATION* animation, float duration,
                              float delay);

    int tick(float step) override;
    void finishNow() override {}

    // Whether the segment a-b and the segment p-q cross, each one's ends strictly on either side
    // of the other's line.
    static bool crossProperly(const ZEM::ZS_VECTOR2& a, const ZEM::ZS_VECTOR2& b, const ZEM::ZS_VECTOR2& p,
                              const ZEM::ZS_VECTOR2& q);

    static constexpr float DEFAULT_DURATION = 5.0f;

    const ZEM::G_ANIMATION* animation;
    ZEM::ZS_VECTOR2 a, b;  // the front's ends
    float duration;
    std::vector<gcElement*> cells;  // those not hit yet
    std::uint32_t owner = gcElement::newEffectOwner();
};
