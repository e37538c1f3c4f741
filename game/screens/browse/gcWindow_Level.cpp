/*
 * Borrows the current pack's level list from a show to the end of the hide, dresses its items and
 * starts the level a click picks. The pointer to the borrowed list doubles as the state: while it
 * is null, the methods that work on the list leave it alone. A click runs through a chain of
 * closures: the fade opens, the level screen closes behind it, and the level starts. If the start
 * fails, the list comes back, either directly or through a small object that waits in the fade.
 */
#include "game/screens/browse/gcWindow_Level.h"

#include <string>
#include <vector>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcGameScreens.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/browse/BrowseItems.h"

namespace {

const char* const kTitle = "Level_Title";
const char* const kFade = "Fade_Transition";
const char* const kNoHearts = "confirm_health_is_empty";
const char* const kShop = "Shop";
const char* const kPagination = "gui_pagination";
const char* const kStars = "stars";
const char* const kNumber = "number";
const char* const kGuiNumber = "gui_number";
const char* const kGuiStar = "gui_star";
const int kStarCount = 3;

void onFadeShownThunk(void* window) { static_cast<gcWindow_Level*>(window)->onFadeShown(); }
void startChosenLevelThunk(void* window) { static_cast<gcWindow_Level*>(window)->startChosenLevel(); }

}  // namespace

gcWindow_Level::~gcWindow_Level() {
    // The pack still owns the list, so it has to be out of the content objects before they are
    // destroyed with the base class.
    if (levels) contentObjects.detach(levels);
}

void gcWindow_Level::loadSettings(const pugi::xml_node& element) { settings.load(element); }

void gcWindow_Level::onBeforeShow() {
    // A list may still be held if no onHidden came since the last show. Taking it out first keeps
    // the same list from being added twice, and an old pack's list from staying beside the new
    // one.
    if (levels) contentObjects.detach(levels);
    levels = nullptr;
    ZCPack* pack = screenPack();
    if (!pack) return;
    levels = &pack->levels;
    levels->delegate = this;
    // Hangs the list on the window's live transform, so that it moves along with the window.
    levels->transform.parent = liveTransform;
    levels->slideEffect.enabled = gcConfig::instance()->isMobilePlatform() && levels->followPager;
    if (const ZCProperty* pagination = settings.find(kPagination))
        levels->setPageNumber(dynamic_cast<ZCGUI_PageNumber*>(gui->root->findById(pagination->intValue)));
    levels->onPrepare();
    // The window comes in with one page standing; onShown then widens the list to all pages.
    browse::showCurrentPage(*levels);
    refreshItems();
    // Added after it has been prepared and marked, so the list joins the window with its items
    // already dressed.
    contentObjects.add(levels);
}

void gcWindow_Level::onShown() {
    if (levels) browse::showWholeList(*levels);
}

void gcWindow_Level::onBeforeHide() {
    hideOpenWindow(manager, kTitle, false);
    if (levels) browse::showCurrentPage(*levels);
}

void gcWindow_Level::onHidden() {
    if (levels) contentObjects.detach(levels);
    levels = nullptr;
}

void gcWindow_Level::refreshItems() {
    if (!levels) return;
    // Copies the pointers only, to hand markOpenItems the vector it takes; the items themselves
    // stay the list's.
    const std::vector<ZCPagesItem*> items(levels->items.begin(), levels->items.end());
    browse::markOpenItems(items);
    for (ZCPagesItem* item : items) {
        const bool open = browse::itemInt(*item, browse::KEY_IS_OPEN) != 0;
        const int stars = browse::itemInt(*item, kStars);
        browse::setElementShown(*item, kGuiNumber, open);
        // The static cast rests on the kind asked for: itemWidget answers null for a widget of
        // another kind. The kind and the cast type must change together.
        if (auto* number = static_cast<ZEM::ZC_GUI_WLABEL*>(browse::itemWidget(*item, kGuiNumber, ZEM::GUI_KIND_WLABEL)))
            number->setText(browse::itemText(*item, kNumber));
        // Without the property the first id would read as 0, and the loop would go on to ids 0, 1
        // and 2, which the item never named as stars.
        if (!item->property(kGuiStar)) continue;
        const int first = browse::itemInt(*item, kGuiStar);
        // With "gui_star" 10 and two stars won, ids 10 and 11 take the texture from 0.5 to 1.0 and
        // id 12 takes it from 0.0 to 0.5.
        for (int k = 0; k < kStarCount; ++k)
            if (auto* star = static_cast<ZEM::ZC_GUI_IMAGE*>(browse::itemWidget(*item, first + k, ZEM::GUI_KIND_IMAGE))) {
                // The star textures hold the star not won on the left, the star won on the right.
                const float u0 = k < stars ? 0.5f : 0.0f;
                star->animation->setTexCoords(u0, 0.0f, u0 + 0.5f, 1.0f);
            }
    }
}

void gcWindow_Level::onItemClicked(ZCPagesItem* item) {
    if (!screenApp() || !manager) return;
    // The hearts are checked before the level's open mark, so without hearts a click on a closed
    // level brings up the question too. Tutorial packs skip the check, and so does a game without
    // a current player.
    if (!inTutorialPack()) {
        const gcGame* game = screenGame();
        const gcPlayer* player = game ? game->currentPlayer() : nullptr;
        if (player && player->health.count <= 0) {
            // The plus turns the lambda, which captures nothing, into a plain function pointer;
            // the window travels as the closure's first member.
            manager->openConfirm(kNoHearts, {this, +[](void* self, int answer) {
                                                 static_cast<gcWindow_Level*>(self)->onNoHeartsAnswer(answer);
                                             }});
            return;
        }
    }
    if (browse::itemInt(*item, browse::KEY_IS_OPEN) == 0) return;
    // The name is kept rather than the item, because the start comes several closures later, when
    // the list may already have been given back.
    chosenLevel = browse::itemText(*item, browse::KEY_NAME);
    if (ZCWindow* fade = openScreenWindow(manager, kFade)) fade->shownClosure = {this, &onFadeShownThunk};
}

void gcWindow_Level::onNoHeartsAnswer(int answer) {
    if (answer == 1) openScreenWindow(manager, kShop);
}

void gcWindow_Level::onFadeShown() {
    // "Fade_Transition" also serves other screen switches, so the closure is taken off before
    // anything else; left on, the next fade would start this level again.
    if (manager)
        if (ZCWindow* fade = manager->findLoaded(kFade)) fade->shownClosure = {};
    if (gcGame* game = screenGame()) closeLevelsScreen(*game, {this, &startChosenLevelThunk});
}

void gcWindow_Level::startChosenLevel() {
    // closeLevelsScreen has taken the start off the bar it was put on before calling it, so a
    // later hide of that bar does not start the level again.
    gcGame* game = screenGame();
    if (!game) return;
    // On success the prepared windows are given back before collectResources runs, so that
    // resources only they were using can go as well.
    if (game->startLevel(chosenLevel)) {
        hideOpenWindow(manager, kFade, false);
        game->unloadPreparedWindows();
        collectResources();
        return;
    }
    // The level cannot start: the level list comes back before the fade uncovers the screen.
    // The level screen's windows may still be hiding (their hides end one a frame, from the top
    // layer down), and a window cannot show again before its hide has ended; until then the
    // fade, which covers the screen, waits with them.
    ZCWindow* fade = manager ? manager->findOpen(kFade) : nullptr;
    // A fade that was found also proves that the manager exists, which screenHiding relies on: it
    // reads the manager without a test.
    if (fade && screenHiding())
        fade->contentObjects.add(new ListReturn(*this));
    else
        showListAgain();
}

bool gcWindow_Level::screenHiding() const {
    for (const ZCWindow* window : manager->openWindows)
        if (window->hiding && window->name != kFade) return true;
    return false;
}

void gcWindow_Level::showListAgain() {
    // The list is shown first and the fade hidden second, so the screen stays covered until the
    // list is back.
    if (gcGame* game = screenGame()) game->showLevels(true);
    hideOpenWindow(manager, kFade, false);
}

int gcWindow_Level::ListReturn::handleMessage(int message, float, float, float, void*) {
    // Returning 0 keeps the object waiting for another tick. The first tick that finds no other
    // window hiding shows the list, and RESULT_DONE then ends the wait, so the list is brought
    // back once.
    if (message != ZEM::MSG_TICK || m_levels.screenHiding()) return 0;
    m_levels.showListAgain();
    return ZEM::RESULT_DONE;
}

ZCWindow* createLevelWindow() { return new gcWindow_Level; }

bool registerLevelWindow() {
    gWindowTypes().add(gcWindow_Level::TYPE, &createLevelWindow);
    return true;
}

namespace {
// The constant exists for the side effect of its initialiser, which enters the window type; its
// value is not read here.
const bool kLevelRegistered = registerLevelWindow();
}  // namespace
