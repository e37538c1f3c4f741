/*
 * Ties one cell of a grid to a trophy found by name in the application's list and keeps its
 * picture in step with that trophy. The constructor joins the dispatcher and the destructor leaves
 * it; in between, onTrophyChanged filters the unlock events by name. prepareGui fills in the texts
 * and pictures, while reload and an unlock only switch which picture shows.
 */
#include "game/screens/trophies/gcPagesItem_Trophy.h"

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/gamedata/trophies/G_TROPHY.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/screens/gcScreenQueries.h"

namespace {
const char* const kTrophy = "trophy";

// The cast must name the same type that `this` had at registration: the item has two bases, and a
// pointer to one of them may hold another address.
void onUnlocked(void* item, ZEM::G_TROPHY* trophy) { static_cast<gcPagesItem_Trophy*>(item)->onTrophyChanged(trophy); }

}  // namespace

gcPagesItem_Trophy::gcPagesItem_Trophy(const pugi::xml_node& element, int index, ZCStringTable* strings)
    : ZCPagesItem(element, index, strings) {
    registerHandler(EVENT_TROPHY_UNLOCKED, this, &onUnlocked);
    if ((m_dispatcher = screenDispatcher())) m_dispatcher->addListener(this);
}

gcPagesItem_Trophy::~gcPagesItem_Trophy() {
    // The remembered dispatcher is only compared until it proves to be the application's current
    // one, so one that has been replaced or is gone is not called.
    if (m_dispatcher && m_dispatcher == screenDispatcher()) m_dispatcher->removeListener(this);
}

std::string gcPagesItem_Trophy::trophyName() const { return properties.textOf(kTrophy); }

ZEM::G_TROPHY* gcPagesItem_Trophy::trophy() const {
    gcAppContext* app = gcConfig::instance()->gApp;
    return app ? app->trophyList.find(trophyName()) : nullptr;
}

void gcPagesItem_Trophy::prepareGui() {
    if (!gui) return;
    gui->loadResources();
    ZEM::G_TROPHY* shown = trophy();
    if (!shown) return;  // a name the trophies file does not have: the item keeps its own GUI
    // A trophy was found, so gApp cannot be null here; trophy() checked it.
    const ZCStringTable& strings = gcConfig::instance()->gApp->stringTable;
    auto setLabel = [&](int id, const std::wstring& text) {
        setLabelText(ZEM::findWidgetOfKind<ZEM::ZC_GUI_WLABEL>(gui->root, id, ZEM::GUI_KIND_WLABEL), text);
    };
    setLabel(TITLE_ID, strings.lookupWide(shown->name));
    setLabel(DESCRIPTION_ID, strings.lookupWide(shown->desc));
    setLabel(BONUS_ID, std::to_wstring(shown->bonus));
    auto setPicture = [&](int id, const ZEM::G_ANIMATION& picture) {
        auto* image = ZEM::findWidgetOfKind<ZEM::ZC_GUI_IMAGE>(gui->root, id, ZEM::GUI_KIND_IMAGE);
        if (!image) return;
        image->setAnimationFile(picture.textureName());
        image->loadResources();
    };
    setPicture(OPEN_ID, shown->openImage);
    setPicture(CLOSED_ID, shown->closedImage);
    showEarned(shown->unlocked);
}

void gcPagesItem_Trophy::reload() {
    if (ZEM::G_TROPHY* shown = trophy()) showEarned(shown->unlocked);
}

void gcPagesItem_Trophy::showEarned(bool unlocked) {
    // Both calls are needed: the two pictures are separate widgets, and exactly one of them is
    // meant to show.
    setElementVisible(OPEN_ID, unlocked);
    setElementVisible(CLOSED_ID, !unlocked);
}

void gcPagesItem_Trophy::onTrophyChanged(ZEM::G_TROPHY* changed) {
    if (changed && changed->name == trophyName()) showEarned(changed->unlocked);
}
