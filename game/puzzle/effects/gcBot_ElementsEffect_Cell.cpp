#include "game/puzzle/effects/gcBot_ElementsEffect_Cell.h"

#include "engine/core/app/ZE_RESULT.h"
#include "game/puzzle/cells/gcElement.h"

gcBot_ElementsEffect_Cell::gcBot_ElementsEffect_Cell(float duration, float delay, float pause,
                                                     const std::vector<gcElement*>& cells,
                                                     const ZEM::G_ANIMATION& animation)
    : ZCBot(delay), animation(animation), cells(cells),
      playTime(static_cast<float>(animation.frameCount()) / animation.clock().fps), repeating(duration <= 0.0f) {
    if (repeating) period = playTime + pause;
}

void gcBot_ElementsEffect_Cell::playOnEveryCell() {
    for (gcElement* cell : cells) cell->playEffect(animation);
}

void gcBot_ElementsEffect_Cell::onStart() {
    playOnEveryCell();
    elapsed = 0.0f;
}

int gcBot_ElementsEffect_Cell::tick(float step) {
    elapsed += step;
    if (repeating) {
        if (elapsed >= period) onStart();
        return 0;
    }
    if (elapsed < playTime) return 0;
    finishNow();
    return ZEM::RESULT_DONE;
}

void gcBot_ElementsEffect_Cell::finishNow() {
    for (gcElement* cell : cells) cell->effectArt.setPlaying(false);
    callDone();
}
