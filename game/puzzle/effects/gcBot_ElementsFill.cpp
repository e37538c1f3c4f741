/*
 * Ends a scripted selection walk by committing the selection it made.
 */
#include "game/puzzle/effects/gcBot_ElementsFill.h"

#include "game/puzzle/state/gcProcess.h"

void gcBot_ElementsFill::finishNow() {
    process->extendSelection(action, end.x, end.y, true);
    process->applySelection(action, true);
    callDone();
}
