#pragma once
// The screen switches' helpers around gcGame: the game's screens are groups of windows opened
// and closed by name; these close the ones a switch leaves behind.
#include <string>

#include "engine/core/events/Closure.h"

class gcGame;

// Hides the title and list windows of every screen but `keep` ("Packs", "Levels", "Tutorial" or
// "Trophy"), each when open (with its transition).
void closeOtherScreens(gcGame& game, const std::string& keep);
// Hides "Back", "Sumie", "Stars", "Heart" and "Sidebar" at once, each when open.
void closeTopBars(gcGame& game);
// Hides the level screen and the bars at once; `completion` runs when the first bar that was
// open has finished hiding, or at once when none was open.
void closeLevelsScreen(gcGame& game, Closure<> completion);
// Whether starting the current level should first ask about the tutorial: the first level of
// the first regular pack while no tutorial pack has progress.
bool shouldAskTutorial(gcGame& game);
// The level start of a caller that has already hidden its screen (the level list, the finish
// window's next level, the tutorial's start of the first regular level): when the level cannot
// start, the level list shows again at once rather than leaving an empty screen. Whether it
// started.
bool startLevelOrShowLevels(gcGame& game, const std::string& levelName);
