#include "game/app/config/gcAppContext.h"

#include "game/app/player/gcPlayer.h"
#include "game/app/windows/gcGameWindowFactory.h"

gcAppContext::gcAppContext() : windowManager(new ZCWindowManager(&stringTable)) {
    windowManager->fallbackCreator = &createGameWindow;
    trophyList.dispatcher = &dispatcher;
    // Profiles read from players.xml are the game's own players.
    playerManager.playerFactory = &gcPlayer::create;
}

gcAppContext::~gcAppContext() { delete windowManager; }
