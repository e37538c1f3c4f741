/*
 * Keeps a clue's crossed flag and its marker's playback in step, and a second cross() does not
 * restart a marker already running.
 */
#include "game/puzzle/clues/gcNumber.h"

#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"
#include "game/puzzle/field/GridPlaces.h"

void gcNumber::cross() {
    if (crossed) return;
    crossed = true;
    startAnimationOnce(marker);
}

void gcNumber::uncross() {
    crossed = false;
    marker.setPlaying(false);
}

bool gcNumber::contains(std::int32_t column, std::int32_t row) const {
    return runContains(first(), last(), ZEM::ZS_POINT{column, row});
}
