// The trophies earned from the game's statistics.
#include "game/app/game/gcGame.h"

void gcGame::checkTrophies() {}

void gcGame::awardTrophy(const std::string& trophyName) {}

bool gcGame::allTrophiesDone() const { return false; }
