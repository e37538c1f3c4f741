/*
 * Turns button ids into switches between the browser screens, mostly by hiding the list windows
 * and then opening the wanted one, by name or through the game. On mobile platforms it also shows
 * and hides its home button through closures hooked onto the level list window at load. The way
 * back to the title runs through a screen fade, whose callback does the switch.
 */
#include "game/screens/bars/gcWindow_Sidebar.h"

#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcGameScreens.h"
#include "game/screens/ScreenWindowOps.h"

namespace {
const char* const kType = "WindowSidebar";
const char* const kLevels = "Levels";
const char* const kPacks = "Packs";
const char* const kTutorial = "Tutorial";
const char* const kTrophy = "Trophy";
const char* const kTitle = "Title";
const char* const kAdToPacks = "from_levels_to_packs";
}  // namespace

void gcWindow_Sidebar::onLoad(const pugi::xml_node&) {
    if (!gcConfig::instance()->isMobilePlatform()) return;
    ZCWindowManager* windows = screenWindows();
    ZCWindow* levels = windows ? windows->findLoaded(kLevels) : nullptr;
    if (!levels) return;
    levels->showResultClosure = {this, &gcWindow_Sidebar::onLevelsShowStarted};
    levels->hideResultClosure = {this, &gcWindow_Sidebar::onLevelsHideStarted};
}

int gcWindow_Sidebar::onShowStarted() {
    // Each show of the sidebar starts without the button, and onLevelsShowStarted brings it back.
    // If the level list began its show before the sidebar, the button would stay hidden until the
    // list's next show.
    if (gcConfig::instance()->isMobilePlatform()) setHomeButtonShown(false);
    return 0;
}

ZEM::ZC_GUI_OBJECT* gcWindow_Sidebar::homeButton() { return gui->root->findById(HOME_ID); }

void gcWindow_Sidebar::setHomeButtonShown(bool shown) {
    if (ZEM::ZC_GUI_OBJECT* home = homeButton()) {
        // Both flags change together, so this method never leaves the button visible but disabled,
        // or the reverse.
        home->setEnabled(shown);
        home->setVisible(shown);
    }
}

int gcWindow_Sidebar::onLevelsShowStarted(void* self) {
    static_cast<gcWindow_Sidebar*>(self)->setHomeButtonShown(true);
    return 0;
}

int gcWindow_Sidebar::onLevelsHideStarted(void* self) {
    static_cast<gcWindow_Sidebar*>(self)->setHomeButtonShown(false);
    return 0;
}

void gcWindow_Sidebar::hideBrowserWindows(bool instant) {
    // hideScreenWindow skips a name that is not shown, so the whole row can be run through without
    // knowing which screen is up.
    for (const char* name : {"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title", "Tutorial",
                             "Trophy_Title", "Trophy"})
        hideScreenWindow(name, instant);
}

void gcWindow_Sidebar::fadeToTitle(void*) {
    hideBrowserWindows(true);
    if (gcGame* game = screenGame()) closeTopBars(*game);
    openScreenWindow(kTitle);
    // Comes last, so that the title has been opened before the fade starts to uncover the screen.
    endScreenFade();
}

void gcWindow_Sidebar::onControl(int id) {
    gcGame* game = screenGame();
    switch (id) {
        case PACKS_ID:
            // Without this test, a click for the list already up would hide it and open it again.
            if (isScreenWindowShown(kPacks)) return;
            // Asked before the windows are hidden: after hideBrowserWindows the level list would
            // no longer count as shown, and the ad for leaving it would not run.
            if (gcConfig::instance()->editionInt(gcConfig::EDITION_FREE) != 0 && isScreenWindowShown(kLevels))
                runScreenAd(kAdToPacks);
            hideBrowserWindows(false);
            openScreenWindow(kPacks);
            return;
        case TROPHIES_ID:
            if (isScreenWindowShown(kTrophy)) return;
            hideBrowserWindows(false);
            if (game) game->showTrophies();
            return;
        case OPTIONS_ID:
            openScreenWindow("Options");
            return;
        case HOME_ID:
            if (isScreenWindowShown(kLevels)) {
                // Only the list itself is hidden here, since gcWindow_Level hides "Level_Title" in
                // its own onBeforeHide.
                hideScreenWindow(kLevels);
                openScreenWindow(inTutorialPack() ? kTutorial : kPacks);
            } else if (!gcConfig::instance()->isMobilePlatform()) {
                // Home from anywhere but the level list. On a mobile platform this branch is not
                // taken and the click does nothing.
                startScreenFade(this, &gcWindow_Sidebar::fadeToTitle);
            }
            return;
        case SHOP_ID:
            openScreenWindow("Shop");
            return;
        case TUTORIAL_ID:
            if (isScreenWindowShown(kTutorial)) return;
            hideBrowserWindows(false);
            if (game) game->showTutorial();
            return;
        case OFFERWALL_ID:
            openScreenWindow("Offerwall");
            return;
        default:
            return;
    }
}

ZCWindow* createSidebarWindow() { return new gcWindow_Sidebar; }

bool registerSidebarWindow() {
    gWindowTypes().add(kType, &createSidebarWindow);
    return true;
}

namespace {
const bool kRegistered = registerSidebarWindow();
}  // namespace
