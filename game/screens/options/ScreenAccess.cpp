/*
 * Reaches the running game for the option screens by asking the configuration afresh on each call.
 * A missing link in the chain is passed on as null, or ends the call quietly, so callers test the
 * result instead of checking each step.
 */
#include "game/screens/options/ScreenAccess.h"

#include "engine/core/events/gEvent.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"

namespace screens {

gcAppContext* app() { return gcConfig::instance()->gApp; }

gcGame* game() {
    gcAppContext* context = app();
    return context ? context->game : nullptr;
}

gcPlayer* currentPlayer() {
    gcAppContext* context = app();
    // The cast gives null both when there is no current player and when it is of another class.
    return context ? dynamic_cast<gcPlayer*>(context->playerManager.current) : nullptr;
}

ZCWindow* openWindow(ZCWindowManager* manager, const std::string& name) {
    return manager ? manager->open(name, false) : nullptr;
}

bool hideOpenWindow(ZCWindowManager* manager, const std::string& name, bool instant) {
    // Only open windows are searched, so one that is loaded but closed gives false.
    ZCWindow* window = manager ? manager->findOpen(name) : nullptr;
    if (!window) return false;
    window->hide(instant);
    return true;
}

void postEvent(int id) {
    if (gcAppContext* context = app()) context->dispatcher.post(ZEM::gEvent(id));
}

void runCommand(const std::string& command) {
    if (gcGame* running = game()) running->onCommand(command);
}

}  // namespace screens
