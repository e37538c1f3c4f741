/*
 * Plays its own copy of an animation on a list of cells together and stops it at the end. Each
 * play carries the owner tag, which the repeat test and stopEffect use to tell this effect's art
 * from another's. tick ends the single form through finishNow; the repeating form runs until
 * finishNow is called from outside.
 */
#include "game/puzzle/effects/gcBot_ElementsEffect_Cell.h"

#include "engine/core/app/ZE_RESULT.h"
#include "game/puzzle/cells/gcElement.h"

gcBot_ElementsEffect_Cell::gcBot_ElementsEffect_Cell(float duration, float delay, float pause,
                                                     const std::vector<gcElement*>& cells,
                                                     const ZEM::G_ANIMATION& animation)
    : ZCBot(delay), animation(animation), cells(cells),
      playTime(static_cast<float>(animation.frameCount()) / animation.clock().fps), repeating(duration <= 0.0f) {
    // For example, 20 frames at 10 a second play for 2 s, and a pause of 3 s makes the period 5 s.
    if (repeating) period = playTime + pause;
}

void gcBot_ElementsEffect_Cell::playOnEveryCell(bool repeat) {
    // A repeat leaves a cell alone while a later effect's art plays there.
    for (gcElement* cell : cells)
        if (!repeat || !cell->effectTakenFrom(owner)) cell->playEffect(animation, owner);
}

void gcBot_ElementsEffect_Cell::onStart() {
    playOnEveryCell(false);
    elapsed = 0.0f;
}

int gcBot_ElementsEffect_Cell::tick(float step) {
    elapsed += step;
    if (repeating) {
        if (elapsed >= period) {
            playOnEveryCell(true);
            elapsed = 0.0f;
        }
        return 0;
    }
    if (elapsed < playTime) return 0;
    finishNow();
    return ZEM::RESULT_DONE;
}

void gcBot_ElementsEffect_Cell::finishNow() {
    for (gcElement* cell : cells) cell->stopEffect(owner);
    callDone();
}
