#pragma once
// What all the screens share: the game's services as the configuration holds them, the windows
// by name (on the game's window manager or on a window's own), events and commands, the fade
// between screens, and the labels of a window by id. Every operation does nothing (or answers
// null) while the application has no window manager, no game or no current player, so a window
// works in any test set-up that gives it only some of them (a manager of a test's own included).
#include <string>

class ZCLevel;
class ZCPack;
class ZCWindow;
class ZCWindowManager;
class gcAppContext;
class gcGame;
class gcPlayer;
namespace ZEM {
class ZC_GUI_WLABEL;
}

// The process's application context (gcConfig::instance()->gApp), its window manager and game.
gcAppContext* screenApp();
ZCWindowManager* screenWindows();
gcGame* screenGame();
// The current player as the game's profile; the current pack and its current level.
gcPlayer* screenPlayer();
ZCPack* screenPack();
ZCLevel* screenLevel();
// The current pack is a tutorial pack.
bool inTutorialPack();

// Opens a loaded window of the game's window manager (with its transition unless `instant`);
// null for an unknown name.
ZCWindow* openScreenWindow(const std::string& name, bool instant = false);
// The same on `windows` (a window's own manager); null without a manager.
ZCWindow* openScreenWindow(ZCWindowManager* windows, const std::string& name, bool instant = false);
// Hides the open window `name` of `windows`, even one already on its way out (its hide starts
// again); false without a manager or when none of that name is open.
bool hideOpenWindow(ZCWindowManager* windows, const std::string& name, bool instant);
// The window is open and not on its way out.
bool isScreenWindowShown(const std::string& name);
// Hides the open window of that name, unless it is already hiding; false when none is shown.
bool hideScreenWindow(const std::string& name, bool instant = false);
// Hides a window of the caller's own (with its transition), unless it is not showing or
// already hiding.
void hideWindowItself(ZCWindow& window);
// Runs a command string through the game ("gameplay::pause").
void runScreenCommand(const std::string& command);
// Posts an event of the application's dispatcher at once (queued ids wait for the next flush).
void postScreenEvent(int id);
// Asks the game for the full-screen ad of that placement.
void runScreenAd(const std::string& placement);

// A cut between screens: "Fade_Transition" is opened and `switchScreens(user)` runs once it
// covers the screen; the switch must end with endScreenFade. Without a fade window the switch
// runs at once.
void startScreenFade(void* user, void (*switchScreens)(void* user));
// Hides "Fade_Transition" and clears its shown closure.
void endScreenFade();
// The fade back to the level list: behind it `window` hides and the level list shows (its
// screen switch, the level left).
void fadeToLevelList(ZCWindow& window);

// The label of that id in the window's tree; null when there is none or it is no label.
ZEM::ZC_GUI_WLABEL* findWindowLabel(ZCWindow& window, int id);
// The label shows `text` (nothing for a null label).
void setLabelText(ZEM::ZC_GUI_WLABEL* label, const std::wstring& text);
// The label's own text taken once as a format with one integer and filled with `number`: the
// format is kept in `format` at the first call.
void setLabelNumber(ZEM::ZC_GUI_WLABEL* label, std::wstring& format, unsigned number);
// The current level's "number" (0 without a level).
unsigned currentLevelNumber();
