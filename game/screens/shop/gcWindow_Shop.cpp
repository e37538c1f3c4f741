/*
 * Runs the shop's item list and money label, with refreshItems() as the one place that brings both
 * up to date. Showing the window, refresh(), a click on an item and a change of "money" all lead
 * there, so it has to stay harmless when repeated. The list calls back through the delegate
 * interface to create items and to report clicks.
 */
#include "game/screens/shop/gcWindow_Shop.h"

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/gcScreenQueries.h"
#include "game/screens/shop/buyStoreItem.h"
#include "game/screens/shop/gcPagesItem_Shop.h"

namespace {
const char* const kPagesElement = "gPages";
const char* const kFile = "file";
const char* const kMoney = "money";
const char* const kRefillHint = "refill_hint";
const char* const kPauseMenu = "GP_Menu";
const char* const kOfferwall = "Offerwall";
const char* const kPause = "gameplay::pause";
const char* const kResume = "gameplay::resume";

void onPropertyChangedEvent(void* window, std::string key, ZCProperty* property) {
    // The cast names the type of the pointer registered in the constructor; with several base
    // classes, a pointer to one of them could hold another address.
    static_cast<gcWindow_Shop*>(window)->onPropertyChanged(key, property);
}

}  // namespace

gcWindow_Shop::gcWindow_Shop() {
    // Has to be set before onLoad() reads the pages file, since the items come from createItem()
    // of this window.
    pages.delegate = this;
    pages.transform.parent = liveTransform;
    registerHandler(EVENT_PROPERTY_CHANGED, this, &onPropertyChangedEvent);
    // Stays null when there is no dispatcher; each later use tests for that.
    if ((m_dispatcher = screenDispatcher())) m_dispatcher->addListener(this);
}

gcWindow_Shop::~gcWindow_Shop() {
    // The stored pointer is used only if it is still the current dispatcher, so one that has been
    // replaced or is gone is not called.
    if (m_dispatcher && m_dispatcher == screenDispatcher()) m_dispatcher->removeListener(this);
    // The list is a member and is destroyed before the base class part that holds the content
    // objects, which would otherwise keep a pointer to a dead list.
    contentObjects.detach(&pages);
}

void gcWindow_Shop::onLoad(const pugi::xml_node& element) {
    pugi::xml_node list = element.child(kPagesElement);
    if (!list) return;
    pages.loadFromFile(list.attribute(kFile).value());
    contentObjects.add(&pages);
}

ZCPagesItem* gcWindow_Shop::createItem(const pugi::xml_node& element, int index) {
    return new gcPagesItem_Shop(element, index, &gcConfig::instance()->gApp->stringTable);
}

void gcWindow_Shop::onItemClicked(ZCPagesItem* item) {
    gcGame* game = screenGame();
    if (!game) return;
    buyStoreItem(game->findStoreItemForPlayer(static_cast<gcPagesItem_Shop*>(item)->itemType()));
    // The payment refreshed the list already; a heart item changes the hearts after it.
    refreshItems();
}

void gcWindow_Shop::refreshItems() {
    gcPlayer* player = screenPlayer();
    if (!player) return;
    // Without the property the label shows "0" and the player counts as having 0.
    const ZCProperty* money = player->statistic.find(kMoney);
    if (ZEM::ZC_GUI_WLABEL* label = findWindowLabel(*this, MONEY_ID)) label->setText(money ? money->text : "0");
    const bool payWithMoney = !inAppEdition();
    const int available = money ? money->intValue : 0;
    for (ZCPagesItem* entry : pages.items) {
        // The reload comes first because it looks the offer up again, and the price compared below
        // must be the new one. With 300 money a price of 300 passes and 301 does not. In an in-app
        // edition the button stays as the reload left it.
        entry->handleMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr);
        auto* item = static_cast<gcPagesItem_Shop*>(entry);
        if (payWithMoney) item->updateBuyButton(item->price <= available);
    }
}

void gcWindow_Shop::onBeforeShow() {
    runScreenCommand(kPause);
    refreshItems();
    if (m_dispatcher) m_dispatcher->post(EVENT_SHOP_SHOWING);
}

void gcWindow_Shop::onShown() {
    if (m_dispatcher) m_dispatcher->post(EVENT_SHOP_SHOWN);
}

void gcWindow_Shop::onHidden() {
    if (!levelRunning()) return;
    if (!manager || !manager->findOpen(kPauseMenu)) {
        runScreenCommand(kResume);
        if (m_dispatcher) m_dispatcher->post(EVENT_SHOP_CLOSED);
    }
    gcPlayer* player = screenPlayer();
    if (!player) return;
    // This also runs while the pause menu keeps the level paused. Any positive count drops to 0,
    // so 3 become 0 as well, and the entry stays in the map.
    auto owned = player->items.find(kRefillHint);
    if (owned != player->items.end() && owned->second > 0) owned->second = 0;
}

void gcWindow_Shop::refresh() { refreshItems(); }

void gcWindow_Shop::onPropertyChanged(const std::string& key, ZCProperty*) {
    if (key == kMoney) refreshItems();
}

void gcWindow_Shop::onControl(int id) {
    switch (id) {
        case CLOSE_ID:
            hideWindowItself(*this);
            break;
        case EXTRA_ACTION_ID:
            if (inAppEdition() && ZCInAppStore::instance().backEnd) ZCInAppStore::instance().backEnd->extraAction();
            break;
        case OFFERWALL_ID:
            if (manager) manager->open(kOfferwall, false);
            break;
        default:
            break;
    }
}

ZCWindow* createShopWindow() { return new gcWindow_Shop; }

namespace {
const bool kShopRegistered = (gWindowTypes().add(gcWindow_Shop::TYPE, &createShopWindow), true);
}  // namespace
