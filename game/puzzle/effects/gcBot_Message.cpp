/*
 * Hands a command string to the game's command runner at the start and again at finishNow; with no
 * runner set, nothing happens.
 */
#include "game/puzzle/effects/gcBot_Message.h"

#include "engine/core/app/ZE_RESULT.h"
#include "game/puzzle/services/gcPuzzleServices.h"

namespace {

void run(const std::string& command) {
    if (gPuzzleServices.runCommand) gPuzzleServices.runCommand(command);
}

}  // namespace

void gcBot_Message::onStart() { run(command); }

int gcBot_Message::tick(float) { return ZEM::RESULT_DONE; }

void gcBot_Message::finishNow() {
    run(command);
    callDone();
}
