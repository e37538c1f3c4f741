/*
 * Starts an animation on shuffled cells one after another at a steady beat. tick takes cells from
 * the back of working and, once it is empty, refills it through shuffle or ends the effect. cells
 * stays whole, both for the refill and so that finishNow can reach those already played.
 */
#include "game/puzzle/effects/gcBot_ElementsEffect_Random.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/text/gStdRandomState.h"
#include "game/puzzle/cells/gcElement.h"

gcBot_ElementsEffect_Random::gcBot_ElementsEffect_Random(float duration, float delay, float interval,
                                                         const std::vector<gcElement*>& cells,
                                                         const ZEM::G_ANIMATION* animation)
    : ZCBot(delay), animation(animation), cells(cells), endless(duration <= 0.0f), duration(duration),
      interval(interval) {
    shuffle();
}

void gcBot_ElementsEffect_Random::shuffle() {
    working = cells;
    shuffleStdRandom(working);
}

int gcBot_ElementsEffect_Random::tick(float step) {
    accumulator += step;
    if (accumulator >= interval) {
        // Adds the time really passed: with an interval of 0.5 and steps of 0.2, the third step
        // adds 0.6.
        total += accumulator;
        accumulator = 0.0f;
        if (!working.empty()) {
            if (animation) working.back()->playEffect(*animation, owner);
            working.pop_back();
        }
    }
    if (!working.empty()) return 0;
    // Checked between passes, so a pass once begun is completed even beyond the duration.
    if (endless || total <= duration) {
        shuffle();
        return 0;
    }
    // Run out by itself: the cell just started plays on to its end; only a finish from outside
    // stops the animations.
    callDone();
    return ZEM::RESULT_DONE;
}

void gcBot_ElementsEffect_Random::finishNow() {
    for (gcElement* cell : cells) cell->stopEffect(owner);
    callDone();
}
