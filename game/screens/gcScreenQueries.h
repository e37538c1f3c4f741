#pragma once
// What the shop and trophy screens ask about the running game besides the screens' shared
// operations (ScreenWindowOps.h: the game, the player, the windows, commands): the dispatcher,
// whether a level runs on the puzzle screen and what it allows, and how the edition sells. Each
// answer is read anew from the process's configuration (gcConfig::instance()), so a screen keeps
// no copy of it.
#include "game/screens/ScreenWindowOps.h"

namespace ZEM {
class gDispatcher;
}

// The application's dispatcher, null once the application context is gone (at exit).
ZEM::gDispatcher* screenDispatcher();
// A level is loaded on the puzzle screen (paused or not).
bool levelRunning();
// The running level is paused (by a window, a dialog or the loss of focus).
bool levelPaused();
// The puzzle screen gives start hints: the player has some and the edition sells no hints in-app.
bool levelHasStartHints();
// The edition sells through the in-app store (its "inapp" entry is not empty).
bool inAppEdition();
