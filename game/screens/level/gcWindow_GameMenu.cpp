/*
 * Runs the menu of a paused level: showing it pauses the game, and its buttons resume, restart,
 * leave, or open the options or the shop. Restarting and leaving first ask a question, whose
 * answer returns through a static function to the method that acts on it. Both cost a heart, so
 * the restart button is disabled for a player who has none left, except in tutorial packs.
 */
#include "game/screens/level/gcWindow_GameMenu.h"

#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/ScreenWindowOps.h"

namespace {
const char* const kType = "TWindow_GameMenu";
const char* const kAdToMenu = "from_game_to_menu";

// Asks the question `name` (its tutorial form in a tutorial pack) with `answered` as its answer.
void ask(const std::string& name, void* self, void (*answered)(void*, int)) {
    // In a tutorial pack "Confirm_Close_Lvl" becomes "Confirm_Close_Lvl_Tutor", so each question
    // needs a window under both names.
    if (ZCWindowManager* windows = screenWindows())
        windows->openConfirm(inTutorialPack() ? name + "_Tutor" : name, {self, answered});
}
}  // namespace

void gcWindow_GameMenu::onBeforeShow() { runScreenCommand("gameplay::pause"); }

ZEM::ZC_GUI_BUTTON5* gcWindow_GameMenu::restartButton() {
    return ZEM::findWidgetOfKind<ZEM::ZC_GUI_BUTTON5>(gui->root, RESTART_ID, ZEM::GUI_KIND_BUTTON5);
}

int gcWindow_GameMenu::onShowStarted() {
    ZEM::ZC_GUI_BUTTON5* restart = restartButton();
    if (!restart) return 0;
    const gcPlayer* player = screenPlayer();
    // Without a player the button stays enabled; a heart count of 0 disables it only outside
    // tutorial packs.
    restart->setEnabled(!(player && player->health.count <= 0 && !inTutorialPack()));
    // Must follow setEnabled, because the caption's alpha is taken from the button's enabled
    // state.
    dimRestartCaption();
    return 0;
}

void gcWindow_GameMenu::onShown() { dimRestartCaption(); }

void gcWindow_GameMenu::dimRestartCaption() {
    // The button's frame shows it disabled; its caption goes to half alpha with it. A fade
    // carries the whole tree's alpha, so this is done again once the menu has shown.
    if (ZEM::ZC_GUI_BUTTON5* restart = restartButton())
        for (ZEM::ZC_GUI_OBJECT* caption : restart->children) caption->setAlpha(restart->enabled ? 1.0f : 0.5f);
}

void gcWindow_GameMenu::onControl(int id) {
    switch (id) {
        case RESUME_ID:
            // Only this button sends the resume command; the options and the shop open without
            // hiding the menu or resuming the level.
            hideWindowItself(*this);
            runScreenCommand("gameplay::resume");
            return;
        case RESTART_ID:
            ask("Confirm_Restart_Level", this, &gcWindow_GameMenu::restartAnswered);
            return;
        case CLOSE_ID:
            ask("Confirm_Close_Lvl", this, &gcWindow_GameMenu::closeAnswered);
            return;
        case OPTIONS_ID:
            openScreenWindow("Options");
            return;
        case SHOP_ID:
            openScreenWindow("Shop");
            return;
        default:
            return;
    }
}

void gcWindow_GameMenu::onRestartAnswer(int answer) {
    // Any answer but 1 returns to the menu, with no heart taken and the level still paused.
    if (answer != 1) return;
    if (gcGame* game = screenGame()) game->loseHeart();
    runScreenCommand("gameplay::restart");
    hideWindowItself(*this);
}

void gcWindow_GameMenu::onCloseAnswer(int answer) {
    if (answer != 1) return;
    if (gcGame* game = screenGame()) game->loseHeart();
    // The window is handed to the fade and not hidden directly here, unlike on a restart.
    fadeToLevelList(*this);
    // Only the free edition shows an ad on the way out, and it is asked for after the fade has
    // been requested.
    if (gcConfig::instance()->editionInt(gcConfig::EDITION_FREE) != 0) runScreenAd(kAdToMenu);
}

void gcWindow_GameMenu::restartAnswered(void* self, int answer) { static_cast<gcWindow_GameMenu*>(self)->onRestartAnswer(answer); }

void gcWindow_GameMenu::closeAnswered(void* self, int answer) { static_cast<gcWindow_GameMenu*>(self)->onCloseAnswer(answer); }

ZCWindow* createGameMenuWindow() { return new gcWindow_GameMenu; }

bool registerGameMenuWindow() {
    gWindowTypes().add(kType, &createGameMenuWindow);
    return true;
}

namespace {
// Registers the type at program start, as a side effect of its initialiser.
const bool kRegistered = registerGameMenuWindow();
}  // namespace
