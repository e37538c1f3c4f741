#include "game/app/config/gcAppContext.h"

#include "game/app/player/gcPlayer.h"

gcAppContext::gcAppContext() {
    trophyList.dispatcher = &dispatcher;
    // Profiles read from players.xml are the game's own players.
    playerManager.playerFactory = &gcPlayer::create;
}
