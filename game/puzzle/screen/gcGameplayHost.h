#pragma once
// What the puzzle screen needs of the game around it beyond the configuration and its services:
// its own on-field parts, the game object (hearts, saving, trophies, the switch to the level
// list), the tutorial manager and the window manager's game windows.
//
// The game object implements it over its own members; tests implement it with doubles that
// record what the screen asked for. Window operations name windows as the window manager does
// (exact, case-sensitive) and do nothing for a window that is not loaded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class gcGameplay;
class gcGameplayParts;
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
    virtual std::unique_ptr<gcGameplayParts> createParts(gcGameplay& screen) = 0;

    // --- the game object ---------------------------------------------------------------------------
    // One heart off after a lost level (nothing without hearts in the edition, in a tutorial
    // pack or without a player), saving when one was taken.
    virtual void loseHeart() = 0;
    // Progress, players.xml and the user's game.xml.
    virtual void save() = 0;
    // The trophies a finished level may have earned.
    virtual void checkTrophies() = 0;
    // A trophy that has just unlocked: its money and its window.
    virtual void awardTrophy(ZEM::G_TROPHY* trophy) = 0;
    // The switch from the level to the level list, at once (the fade already covers the screen).
    virtual void showLevels() = 0;

    // --- the tutorial manager ------------------------------------------------------------------------
    // Step 0 of the manager's current level again (a step still on screen runs its opening
    // commands again).
    virtual void restartTutorialSteps() = 0;
    // The step after the manager's current one, for its current level.
    virtual void nextTutorialStep() = 0;
    // Hides the current step window at once (when there is one) and forgets it, and empties the
    // manager's current level.
    virtual void closeTutorialSteps() = 0;

    // --- windows -------------------------------------------------------------------------------------
    virtual bool isWindowLoaded(const std::string& name) const = 0;
    // Loaded, and an engine confirm dialog (or derived from one).
    virtual bool isConfirmWindow(const std::string& name) const = 0;
    // Opens a loaded window (`instant`: without its transition); false when none is loaded.
    virtual bool openWindow(const std::string& name, bool instant) = 0;
    // Hides the open window of that name.
    virtual void hideWindow(const std::string& name, bool instant) = 0;
    // Puts a loaded window into the show queue: opened at once when the queue is empty, else
    // after the windows queued before it.
    virtual void enqueueWindow(const std::string& name) = 0;
    // The window's shown closure, called when its show transition has finished (empty: none). A
    // closure may replace or clear itself while it runs, so the caller runs a copy.
    virtual void setShownClosure(const std::string& name, std::function<void()> closure) = 0;
    virtual void setShowDelay(const std::string& name, float seconds) = 0;
    // A confirm dialog's answers: the int answer is 1 yes, -1 no, 0 cancel; the bool answer is
    // true for yes only.
    virtual void setConfirmAnswer(const std::string& name, std::function<void(int)> answer) = 0;
    virtual void setConfirmBoolAnswer(const std::string& name, std::function<void(bool)> answer) = 0;
    // Fills the confirm dialog's message (its text is a format with one text argument).
    virtual void setConfirmMessage(const std::string& name, const std::wstring& argument) = 0;
    // Hands the level's results to a finish window ("GP_Finish", "Tutorial_Finish").
    virtual void setFinishResults(const std::string& name, const gcLevelResult* results) = 0;
};
