/*
 * Answers the screens' questions about the level and the edition, reading the live objects each
 * time and giving null or false when the context or the game is gone.
 */
#include "game/screens/gcScreenQueries.h"

#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"

ZEM::gDispatcher* screenDispatcher() {
    gcAppContext* app = screenApp();
    return app ? &app->dispatcher : nullptr;
}

bool levelRunning() {
    gcGame* game = screenGame();
    return game && game->gameplay.running;
}

bool levelPaused() {
    gcGame* game = screenGame();
    // The paused flag counts only while a level runs.
    return game && game->gameplay.running && game->gameplay.paused;
}

bool levelHasStartHints() {
    gcGame* game = screenGame();
    return game && game->gameplay.hasStartHints();
}

bool inAppEdition() { return !gcConfig::instance()->editionText(gcConfig::EDITION_INAPP).empty(); }
