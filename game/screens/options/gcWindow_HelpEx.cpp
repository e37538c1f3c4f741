/*
 * Moves the player between the help windows by matching a pressed control with ids from the
 * settings. In the solving window a clicked item starts a fade instead, and the rest of the work
 * waits in the fade's shown closure until the screen is covered.
 */
#include "game/screens/options/gcWindow_HelpEx.h"

#include <string>

#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/game/gcGame.h"
#include "game/screens/ScreenWindowOps.h"

namespace {

const char* const kType = "TWindow_HelpEx";
const char* const kHelp = "Help";
const char* const kSolving = "Help_Solving";
const char* const kGameplay = "Help_Gameplay";
const char* const kTips = "Help_TipsTricks";
const char* const kOptions = "Options";
const char* const kFade = "Fade_Transition";
const char* const kPauseMenu = "GP_Menu";
const char* const kTitle = "Title";

}  // namespace

void gcWindow_HelpEx::loadSettings(const pugi::xml_node& element) { settings.load(element); }

void gcWindow_HelpEx::onControl(int id) {
    const struct {
        const char* key;
        const char* target;
    } routes[] = {{GUI_SOLVING, kSolving}, {GUI_GAMEPLAY, kGameplay}, {GUI_TIPS, kTips}, {GUI_CLOSE, kOptions}};
    const char* target = nullptr;
    // The first match wins, in table order. With "gui_solving" 3 and "gui_close" 6, control 6
    // passes three routes and opens "Options".
    for (const auto& route : routes)
        if (settings.intOf(route.key) == id) {
            target = route.target;
            break;
        }
    // The way back counts only when the window names one.
    if (!target && settings.find(GUI_BACK) && settings.intOf(GUI_BACK) == id) target = kHelp;
    if (!target) return;
    hideOpenWindow(manager, name, false);
    openScreenWindow(manager, target);
}

void gcWindow_HelpEx::onItemClicked(ZCPagesItem*) {
    if (name != kSolving) return;
    // The closure holds a bare pointer to this window, so the window must still exist when the
    // fade has been shown.
    if (ZCWindow* fade = openScreenWindow(manager, kFade)) fade->shownClosure = {this, &gcWindow_HelpEx::onFadeCovered};
}

void gcWindow_HelpEx::onFadeCovered(void* user) {
    auto* window = static_cast<gcWindow_HelpEx*>(user);
    ZCWindowManager* manager = window->manager;
    // The closure is cleared so that a later use of the same fade window does not run this step
    // again.
    if (ZCWindow* fade = manager->findLoaded(kFade)) fade->shownClosure = {};
    hideOpenWindow(manager, kPauseMenu, true);
    hideOpenWindow(manager, kTitle, true);
    hideOpenWindow(manager, window->name, false);
    if (gcGame* game = screenGame()) game->showTutorial();
    // The fade goes last, after the other windows were told to hide and the game was asked for the
    // tutorial screen, so that it covers the change.
    hideOpenWindow(manager, kFade, false);
}

ZCWindow* createHelpExWindow() { return new gcWindow_HelpEx; }

bool registerHelpExWindow() {
    gWindowTypes().add(kType, &createHelpExWindow);
    return true;
}

namespace {
const bool kRegistered = registerHelpExWindow();
}  // namespace
