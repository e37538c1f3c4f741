/*
 * Leads from the title's buttons to the next window. Play and options need a current player:
 * withPlayer() runs the action at once when there is one, else parks it in m_pending and opens the
 * name prompt, and onNameEntered() runs it once a player has been made. Play then goes through a
 * fade window, whose shown closure swaps the title for the packs. Exit waits for the answer of a
 * confirm window.
 */
#include "game/screens/title/gcWindow_Title.h"

#include "engine/core/app/ZCAppState.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/game/gcGame.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/title/gcNamePrompt.h"

namespace {

const char* const kTitleType = "GG_WINDOW_TITLE";

}  // namespace

// Every action goes through the manager that loaded the window; a window made outside one
// (a test's, a fuzzer's) does nothing.
void gcWindow_Title::onBeforeShow() {
    if (manager) manager->open(TOP, false);
}

void gcWindow_Title::onBeforeHide() {
    hideOpenWindow(manager, TOP, true);
}

void gcWindow_Title::onControl(int id) {
    if (!manager) return;
    switch (id) {
        case PLAY_ID:
            withPlayer(Action::PLAY);
            break;
        case OPTIONS_ID:
            withPlayer(Action::OPTIONS);
            break;
        case EXIT_ID:
            if (auto* confirm = dynamic_cast<ZCWindow_Confirm*>(manager->open(CONFIRM_EXIT, false)))
                confirm->boolResultClosure = {this, &onExitAnswer};
            break;
        default:
            break;
    }
}

void gcWindow_Title::withPlayer(Action action) {
    if (screenApp()->playerManager.current) {
        run(action);
        return;
    }
    m_pending = action;
    gcNamePrompt::open(*manager, {this, &onNameEntered});
}

void gcWindow_Title::run(Action action) {
    if (action == Action::PLAY) fadeToPacks();
    if (action == Action::OPTIONS) manager->open(OPTIONS, false);
}

void gcWindow_Title::onNameEntered(void* self, bool accepted, const std::wstring& name) {
    auto* title = static_cast<gcWindow_Title*>(self);
    const Action action = title->m_pending;
    // Cleared before the answer is judged, so a cancelled prompt or a refused name leaves no
    // action parked.
    title->m_pending = Action::NONE;
    if (accepted && gcNamePrompt::createCurrentPlayer(name)) title->run(action);
}

void gcWindow_Title::fadeToPacks() {
    ZCWindow* fade = manager ? manager->open(FADE, false) : nullptr;
    if (fade) fade->shownClosure = {this, &onFadeShown};
}

void gcWindow_Title::onFadeShown(void* self) {
    auto* title = static_cast<gcWindow_Title*>(self);
    // The title leaves and the packs come while the fade is shown; the fade is hidden last. The
    // manager needs no test below, since this closure is set only on a window that the manager
    // opened.
    title->hide(true);
    if (gcGame* game = screenApp()->game) game->showPacks();
    if (ZCWindow* fade = title->manager->findLoaded(FADE)) {
        if (title->manager->findOpen(FADE)) fade->hide(false);
        // Cleared even if the fade is no longer open: the window stays loaded, and its next
        // showing would otherwise run the title's step again.
        fade->shownClosure = {};
    }
}

void gcWindow_Title::onExitAnswer(void*, bool yes) {
    if (!yes || !gAppState) return;
    // A close by the player: a save that fails keeps the game open to say so.
    if (gcGame* game = screenApp()->game; game && !game->allowPlayerClose()) return;
    // Only the flag is cleared here; nothing is torn down inside the dialog's callback. Without a
    // game there is nothing to ask and the flag is cleared at once.
    gAppState->running = 0;
}

ZCWindow* createTitleWindow() { return new gcWindow_Title; }

bool registerTitleWindow() {
    gWindowTypes().add(kTitleType, &createTitleWindow);
    return true;
}

namespace {
const bool kTitleRegistered = registerTitleWindow();
}  // namespace
