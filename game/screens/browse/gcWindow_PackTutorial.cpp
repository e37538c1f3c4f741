/*
 * Lets the player enter a tutorial pack straight from the list: a click hides the list, makes the
 * pack current and has the game show its levels.
 */
#include "game/screens/browse/gcWindow_PackTutorial.h"

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/game/gcGame.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/browse/BrowseItems.h"

gcWindow_PackTutorial::gcWindow_PackTutorial()
    : gcWindow_PackList(ZCPackRegistry::CATEGORY_TUTORIAL, "Tutorial_Title") {}

void gcWindow_PackTutorial::onItemClicked(ZCPagesItem* item) {
    hide(false);
    gcAppContext* context = screenApp();
    if (!context) return;
    // The item's name is looked up to get the pack, which must be current before showLevels is
    // called.
    context->packRegistry.currentPack = browse::findPack(browse::itemText(*item, browse::KEY_NAME));
    if (context->game) context->game->showLevels(false);
}

ZCWindow* createPackTutorialWindow() { return new gcWindow_PackTutorial; }

bool registerPackTutorialWindow() {
    gWindowTypes().add(gcWindow_PackTutorial::TYPE, &createPackTutorialWindow);
    return true;
}

namespace {
const bool kPackTutorialRegistered = registerPackTutorialWindow();
}  // namespace
