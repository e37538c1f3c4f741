#pragma once
// What the puzzle screen needs of the game around it beyond its services (gcPuzzleServices):
// its own on-field parts, the current player, the game object (hearts, saving, trophies, the
// switch to the level list), the tutorial manager and the window manager's game windows.
//
// The game object implements it over its own members; tests implement it with doubles that
// record what the screen asked for. Window operations name windows as the window manager does
// (exact, case-sensitive) and do nothing for a window that is not loaded. Every operation does
// nothing by default (no window is loaded, the parts are the do-nothing ones of
// gcGameplayParts, there is no player), so a host without a game (a benchmark, a fuzz target)
// overrides nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class gcGameplay;
class gcGameplayParts;
class gcPuzzlePlayer;
struct gcLevelResult;
namespace ZEM {
class G_TROPHY;
}

class gcGameplayHost {
public:
    virtual ~gcGameplayHost() = default;

    // --- the screen's own parts ------------------------------------------------------------------
    // The decoration, the on-field controls, the cell sweep and the bonus coins of `screen`,
    // built for it once, while it is being constructed (after its puzzle state, before it joins
    // the dispatcher). The controls call `screen`'s useHint and onControl.
    virtual std::unique_ptr<gcGameplayParts> createParts(gcGameplay& screen);

    // --- the player ------------------------------------------------------------------------------
    // The current player, whose items start a level and whose statistics it counts; null when
    // there is none.
    virtual gcPuzzlePlayer* currentPlayer() const { return nullptr; }

    // --- the game object ---------------------------------------------------------------------------
    // One heart off after a lost level (nothing without hearts in the edition, in a tutorial
    // pack or without a player), saving when one was taken.
    virtual void loseHeart() {}
    // Progress, players.xml and the user's game.xml.
    virtual void save() {}
    // The trophies a won level has earned, tested and paid at the win, before the win's save, so
    // that the save holds them with it; their windows wait for showLevelTrophies.
    virtual void payLevelTrophies() {}
    // Queues the windows of the trophies payLevelTrophies paid, in the order they were earned.
    virtual void showLevelTrophies() {}
    // A trophy that has just unlocked: its money and its window.
    virtual void awardTrophy(ZEM::G_TROPHY* trophy) {}
    // The switch from the level to the level list, at once (the fade already covers the screen).
    virtual void showLevels() {}

    // --- the tutorial manager ------------------------------------------------------------------------
    // Step 0 of the manager's current level again (a step still on screen runs its opening
    // commands again).
    virtual void restartTutorialSteps() {}
    // The step after the manager's current one, for its current level.
    virtual void nextTutorialStep() {}
    // Hides the current step window at once (when there is one) and forgets it, and empties the
    // manager's current level.
    virtual void closeTutorialSteps() {}

    // --- windows -------------------------------------------------------------------------------------
    virtual bool isWindowLoaded(const std::string& name) const { return false; }
    // Loaded, and an engine confirm dialog (or derived from one).
    virtual bool isConfirmWindow(const std::string& name) const { return false; }
    // Opens a loaded window (`instant`: without its transition); false when none is loaded.
    virtual bool openWindow(const std::string& name, bool instant) { return false; }
    // Hides the open window of that name.
    virtual void hideWindow(const std::string& name, bool instant) {}
    // Puts a loaded window into the show queue: opened at once when the queue is empty, else
    // after the windows queued before it.
    virtual void enqueueWindow(const std::string& name) {}
    // The window's shown closure, called when its show transition has finished (empty: none). A
    // closure may replace or clear itself while it runs, so the caller runs a copy.
    virtual void setShownClosure(const std::string& name, std::function<void()> closure) {}
    virtual void setShowDelay(const std::string& name, float seconds) {}
    // A confirm dialog's answers: the int answer is 1 yes, -1 no, 0 cancel; the bool answer is
    // true for yes only.
    virtual void setConfirmAnswer(const std::string& name, std::function<void(int)> answer) {}
    virtual void setConfirmBoolAnswer(const std::string& name, std::function<void(bool)> answer) {}
    // Fills the confirm dialog's message (its text is a format with one text argument).
    virtual void setConfirmMessage(const std::string& name, const std::wstring& argument) {}
    // Hands the level's results to a finish window ("GP_Finish", "Tutorial_Finish").
    virtual void setFinishResults(const std::string& name, const gcLevelResult* results) {}
};
