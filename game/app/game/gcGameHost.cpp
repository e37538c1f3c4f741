// The game object as the host of its puzzle screen: the screen's own parts, the tutorial's
// steps, and the window operations the screen asks for by name.
#include <utility>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/trophies/G_TROPHY.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/app/windows/gcLevelResultsWindow.h"
#include "game/puzzle/screen/gcFieldParts.h"

// Serves the puzzle screen's requests by passing them on to the tutorial, the window manager and
// the windows themselves. Windows are addressed by name and looked up among the loaded ones on
// each call, so most setters silently do nothing when the window is not loaded or is of another
// kind. Callbacks given by the screen are kept in slots owned by the game, and the windows hold
// only pointers to those slots.
std::unique_ptr<gcGameplayParts> gcGame::createParts(gcGameplay& screen) {
    return std::make_unique<gcFieldParts>(screen, screen.layout, screen.dispatcher());
}

void gcGame::awardTrophy(ZEM::G_TROPHY* trophy) {
    if (!trophy) return;
    awardTrophy(trophy->name);
    // Its reward may have reached the money another trophy asks for.
    checkTrophies();
}

void gcGame::showLevels() { showLevels(true); }

void gcGame::restartTutorialSteps() {
    gcTutorial& tutorial = gcTutorial::instance();
    tutorial.showStep(tutorial.levelName, 0);
}

// Keeps the level and asks for the step after the current one, so index 2 leads to 3. The index is
// not checked against the number of steps here.
void gcGame::nextTutorialStep() {
    gcTutorial& tutorial = gcTutorial::instance();
    tutorial.showStep(tutorial.levelName, tutorial.stepIndex + 1);
}

void gcGame::closeTutorialSteps() { gcTutorial::instance().closeSteps(); }

// A window that is not loaded and one of another kind both give false, because the cast of a null
// pointer is null too.
bool gcGame::isConfirmWindow(const std::string& name) const {
    return dynamic_cast<ZCWindow_Confirm*>(findLoadedWindow(name)) != nullptr;
}

void gcGame::hideWindow(const std::string& name, bool instant) { hideOpenWindow(name, instant); }

void gcGame::enqueueWindow(const std::string& name) {
    if (ZCWindowManager* windows = windowManager()) windows->enqueue(name);
}

// An empty closure removes the callback. The window must already be loaded, otherwise the closure
// is dropped and not kept for later.
void gcGame::setShownClosure(const std::string& name, std::function<void()> closure) {
    ZCWindow* window = findLoadedWindow(name);
    if (!window) return;
    if (!closure) {
        // The window lets go of the slot first, since erasing the entry would leave it with a
        // dangling pointer.
        window->shownClosure = {};
        m_shownClosures.erase(name);
        return;
    }
    // The window keeps this slot's address, so the entry must stay in place for as long as the
    // closure is set. A second call for the same name replaces the function in the same slot.
    FunctionSlot<>& slot = m_shownClosures[name];
    slot.function = std::move(closure);
    window->shownClosure = {&slot, &FunctionSlot<>::call};
}

void gcGame::setShowDelay(const std::string& name, float seconds) {
    if (ZCWindow* window = findLoadedWindow(name)) window->showDelay = seconds;
}

// Shared by the int and bool answers: the member pointer picks which closure of the window is set,
// and the map must hold slots of the same answer type.
template <class Answer>
void gcGame::hookConfirmAnswer(const std::string& name, std::function<void(Answer)> answer,
                               std::map<std::string, FunctionSlot<Answer>>& slots,
                               Closure<Answer> ZCWindow_Confirm::*closure) {
    auto* confirm = dynamic_cast<ZCWindow_Confirm*>(findLoadedWindow(name));
    if (!confirm) return;
    // Entries of a std::map do not move when others are added, so the pointer given to the window
    // stays valid.
    FunctionSlot<Answer>& slot = slots[name];
    slot.function = std::move(answer);
    confirm->*closure = {&slot, &FunctionSlot<Answer>::call};
}

void gcGame::setConfirmAnswer(const std::string& name, std::function<void(int)> answer) {
    hookConfirmAnswer(name, std::move(answer), m_confirmAnswers, &ZCWindow_Confirm::intResultClosure);
}

void gcGame::setConfirmBoolAnswer(const std::string& name, std::function<void(bool)> answer) {
    hookConfirmAnswer(name, std::move(answer), m_confirmBoolAnswers, &ZCWindow_Confirm::boolResultClosure);
}

void gcGame::setConfirmMessage(const std::string& name, const std::wstring& argument) {
    if (auto* confirm = dynamic_cast<ZCWindow_Confirm*>(findLoadedWindow(name))) confirm->setMessage(argument.c_str());
}

void gcGame::setFinishResults(const std::string& name, const gcLevelResult* results) {
    if (auto* finish = dynamic_cast<gcLevelResultsWindow*>(findLoadedWindow(name))) finish->setResults(results);
}
