#pragma once
// A cell effect that plays an animation on one random cell after another, one every interval,
// in whole passes over a shuffled copy of its cells (the standard random sequence, as the bonus
// cells are chosen): after each pass it starts another while the time played is within the
// duration, or for ever when the duration is 0 or less (until finished from outside). An empty
// cell list plays nothing: a timed effect still ends once its duration has passed, an endless
// one waits. Finishing it from outside stops the effect animations it started (not a later effect's); running out by
// itself leaves the last cells' animations to play to their end.
#include <vector>

#include "engine/graphics/behaviours/second_generation/ZCBot.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "game/puzzle/cells/gcElement.h"

class gcBot_ElementsEffect_Random : public ZCBot {
public:
    // The cells are copied; the animation is not owned (a null one plays nothing).
    gcBot_ElementsEffect_Random(float duration, float delay, float interval, const std::vector<gcElement*>& cells,
                                const ZEM::G_ANIMATION* animation);

    int tick(float step) override;
    void finishNow() override;

    const ZEM::G_ANIMATION* animation;
    std::vector<gcElement*> cells;    // the source
    std::uint32_t owner = gcElement::newEffectOwner();
    bool endless;
    float duration;
    float interval;
    float accumulator = 0.0f;
    float total = 0.0f;
    std::vector<gcElement*> working;  // what is left of the current pass

private:
    void shuffle();
};
