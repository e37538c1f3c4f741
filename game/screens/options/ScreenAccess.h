#pragma once
// What the options, help and tutorial windows reach of the running game: the current player,
// the game object and the configuration, and their own window manager's windows by name.
// Everything answers null (or does nothing) while the part it needs is not there, so a window
// loaded by a manager of a test's own works without a game.
#include <string>

class ZCWindow;
class ZCWindowManager;
class gcAppContext;
class gcGame;
class gcPlayer;

namespace screens {

// The process's application context, null after its shutdown.
gcAppContext* app();
gcGame* game();
// The current player as the game's own profile, or null.
gcPlayer* currentPlayer();

// Opens the loaded window `name` with its transition; null when none of that name is loaded.
ZCWindow* openWindow(ZCWindowManager* manager, const std::string& name);
// Hides the open window `name` (instant: without a transition); false when none is open.
bool hideOpenWindow(ZCWindowManager* manager, const std::string& name, bool instant);

// Posts an event of the application's dispatcher at once (queued ids wait for the next flush).
void postEvent(int id);
// Runs a command string through the game's dispatch; nothing without a game.
void runCommand(const std::string& command);

}  // namespace screens
