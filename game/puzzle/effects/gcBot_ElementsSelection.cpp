/*
 * Drives a selection cell by cell through the process on a timer. The constructor works out the
 * step and its time, onStart presses the first cell, tick extends, and the virtual finishNow
 * closes the walk.
 */
#include "game/puzzle/effects/gcBot_ElementsSelection.h"

#include "engine/core/app/ZE_RESULT.h"
#include "game/puzzle/field/GridPlaces.h"
#include "game/puzzle/state/gcProcess.h"

gcBot_ElementsSelection::gcBot_ElementsSelection(float duration, ZEM::ZS_POINT from, ZEM::ZS_POINT to, float delay,
                                                 gcProcess* process, int action)
    : ZCBot(delay), action(action), current(from), end(to), process(process) {
    // snapLine also moves end, so it comes before lineLength: (2, 3) to (5, 4) becomes (5, 3),
    // with 3 steps.
    step = snapLine(current, end);
    const std::int64_t n = lineLength(current, end);
    stepTime = n > 0 ? duration / static_cast<float>(n) : duration;
}

void gcBot_ElementsSelection::onStart() { process->pressCell(action, current.x, current.y, true); }

int gcBot_ElementsSelection::tick(float frameStep) {
    accumulator += frameStep;
    if (accumulator < stepTime) return 0;
    accumulator = 0.0f;
    const ZEM::ZS_POINT before = current;
    current = {current.x + step.x, current.y + step.y};
    // Tests the place before this step, so the end cell is held for one step time.
    if (samePlace(before, end)) {
        finishNow();
        return ZEM::RESULT_DONE;
    }
    process->extendSelection(action, current.x, current.y, true);
    return 0;
}

void gcBot_ElementsSelection::finishNow() {
    process->extendSelection(action, end.x, end.y, true);
    callDone();
}
