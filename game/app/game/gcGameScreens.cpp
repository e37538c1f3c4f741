// The game's screen switches and the level start.
#include "game/app/game/gcGameScreens.h"

#include "game/app/game/gcGame.h"

void closeOtherScreens(gcGame& game, const std::string& keep) {}

void closeTopBars(gcGame& game) {}

void closeLevelsScreen(gcGame& game, Closure<> completion) {
    if (completion.function) completion.function(completion.user);
}

bool shouldAskTutorial(gcGame& game) { return false; }

void gcGame::showPacks() {}

void gcGame::showLevels(bool instant) {}

void gcGame::showTrophies() {}

void gcGame::showTutorial() {}

void gcGame::leaveLevel() {}

bool gcGame::startLevel(const std::string& levelName) { return false; }

void gcGame::onTutorialQuestionAnswer(int answer) {}
