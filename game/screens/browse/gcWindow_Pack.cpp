/*
 * Shows the regular packs as a clickable list and sells the locked ones. Each showing writes the
 * packs' present state into their widgets, and a click then leads to the levels, a sale dialog or
 * the closed notice. The dialogs answer later through closures, and the answer methods find the
 * pack again by the name kept in chosenPack, so that field is the link between click and answer. A
 * purchase for money changes the pack's own properties, refreshes the list and saves the game.
 */
#include "game/screens/browse/gcWindow_Pack.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/ads/ZCAdManager.h"
#include "engine/gamedata/ads/ZE_AD_NETWORK.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/browse/BrowseItems.h"

namespace {

const char* const kTitle = "Pack_Title";
const char* const kPacks = "Packs";
const char* const kConfirmBuy = "confirm_pack_buy";
const char* const kNoMoney = "confirm_pack_buy_dont_have_money";
const char* const kClosed = "confirm_pack_is_close";
const char* const kPlacement = "from_packs_to_levels";
const char* const kMoney = "money";
const char* const kPrice = "price";
const char* const kInApp = "inapp";
const char* const kCondition = "condition_to_pass";
const char* const kGuiScore = "gui_score";
const char* const kGuiRequired = "gui_required";
// The network whose offer wall the money dialog's cancel asks for.
const int kOfferwallNetwork = 9;

// A missing property reads as 0, so a pack without "price" would be offered with the message "0".
std::uint32_t itemUInt(const ZCPagesItem& item, const char* key) {
    const ZCProperty* property = item.property(key);
    return property ? property->uintValue : 0u;
}

// The label of the item's GUI whose id the property `key` holds, or null.
ZEM::ZC_GUI_WLABEL* itemLabel(ZCPagesItem& item, const char* key) {
    // The cast relies on the widget kind asked for in the same call; change the two together.
    return static_cast<ZEM::ZC_GUI_WLABEL*>(browse::itemWidget(item, key, ZEM::GUI_KIND_WLABEL));
}

}  // namespace

gcWindow_Pack::gcWindow_Pack() : gcWindow_PackList(ZCPackRegistry::CATEGORY_PACK, kTitle) {}

void gcWindow_Pack::onBeforeShow() {
    gcWindow_PackList::onBeforeShow();
    // Done at each showing, because stars and open states can change while the list is hidden.
    refreshItems();
}

void gcWindow_Pack::refreshItems() {
    gcAppContext* context = screenApp();
    if (!context) return;
    std::vector<ZCPagesItem*> items;
    // The pointers lead to the registry's own packs, not to copies, so what is marked here is the
    // state that the rest of the game sees.
    for (ZCPack& pack : context->packRegistry.category(ZCPackRegistry::CATEGORY_PACK)) items.push_back(&pack);
    browse::markOpenItems(items);
    for (ZCPagesItem* item : items) {
        auto* pack = static_cast<ZCPack*>(item);
        if (browse::itemInt(*pack, browse::KEY_IS_OPEN) != 0) {
            // A level gives at most three stars: a pack of 10 levels with 7 stars won shows
            // "7/30".
            if (ZEM::ZC_GUI_WLABEL* score = itemLabel(*pack, kGuiScore))
                score->setText(std::to_string(pack->totalStars()) + "/" + std::to_string(3 * pack->levelCount()));
        } else if (ZEM::ZC_GUI_WLABEL* required = itemLabel(*pack, kGuiRequired)) {
            required->setText(browse::itemText(*pack, kCondition));
        }
    }
}

ZCPack* gcWindow_Pack::findChosenPack() const { return browse::findPack(chosenPack); }

void gcWindow_Pack::onItemClicked(ZCPagesItem* item) {
    // The name must be stored before findChosenPack, which searches by it; the dialog answers use
    // it again after this call has returned.
    chosenPack = browse::itemText(*item, browse::KEY_NAME);
    ZCPack* pack = findChosenPack();
    gcAppContext* context = screenApp();
    if (!pack || !context) return;
    const gcConfig& config = *gcConfig::instance();
    const bool free = config.editionInt(gcConfig::EDITION_FREE) != 0;
    const bool locked = browse::itemInt(*pack, browse::KEY_IS_LOCK) != 0;
    const bool open = browse::itemInt(*pack, browse::KEY_IS_OPEN) != 0;

    // Being open is not enough: a pack that is both open and locked falls through to the sale
    // below.
    if (open && !locked) {
        hide(false);
        // Set before showLevels, so that the level list is asked for with the clicked pack already
        // current.
        context->packRegistry.currentPack = pack;
        if (context->game) {
            context->game->showLevels(false);
            if (free) context->game->runAdPlacement(kPlacement);
        }
        return;
    }
    if (locked) {
        if (!manager) return;
        // The unary plus turns each captureless lambda into a plain function pointer, giving both
        // branches one type. The closure holds a bare pointer to this window, so the window must
        // still exist when the dialog answers.
        Closure<int> answer{this, free ? +[](void* self, int a) { static_cast<gcWindow_Pack*>(self)->onBuyPackInAppAnswer(a); }
                                       : +[](void* self, int a) { static_cast<gcWindow_Pack*>(self)->onBuyPackAnswer(a); }};
        // When the opened window is not a ZCWindow_Confirm the cast gives null, and only the
        // message is left out.
        auto* confirm = dynamic_cast<ZCWindow_Confirm*>(manager->openConfirm(kConfirmBuy, answer));
        if (!confirm) return;
        // The money edition asks for the price; the free edition names the stars that open the
        // pack when packs open by stars, else the dialog's text stands as it is.
        if (!free)
            confirm->setMessage(std::to_wstring(itemUInt(*pack, kPrice)));
        else if (config.editionInt(gcConfig::EDITION_PACK_LOGIC_STARS) != 0)
            confirm->setMessage(std::to_wstring(itemUInt(*pack, kCondition)));
        return;
    }
    // Reached only by a pack that is neither open nor locked.
    openScreenWindow(manager, kClosed);
}

// Every check comes before the first change, so an unknown pack, a missing player or too little
// money leaves both money and pack as they were.
void gcWindow_Pack::onBuyPackAnswer(int answer) {
    if (answer == 0) {
        if (ZIAdWrapper* network = ZCAdManager::instance().find(kOfferwallNetwork)) network->showOfferwall();
        return;
    }
    if (answer != 1) return;
    gcAppContext* context = screenApp();
    ZCPack* pack = findChosenPack();
    gcPlayer* player = context && context->game ? context->game->currentPlayer() : nullptr;
    if (!pack || !player) return;
    const int price = browse::itemInt(*pack, kPrice);
    // Having exactly the price is enough: at a price of 100, a player with 100 buys and one with
    // 99 gets the no-money window.
    if (price > player->statistic.intOf(kMoney)) {
        openScreenWindow(manager, kNoMoney);
        return;
    }
    player->subtractStatistic(kMoney, price);
    // Both flags must change, since onItemClicked enters a pack only when it is open and not
    // locked; clearing the lock alone would lead to the closed notice.
    pack->properties.setBool(browse::KEY_IS_LOCK, false);
    pack->properties.setBool(browse::KEY_IS_OPEN, true);
    // Opens the first level along with the pack, so that there is one to start with; an empty pack
    // has no first level to ask for.
    if (pack->levelCount() > 0) pack->firstLevel()->properties.setBool(browse::KEY_IS_OPEN, true);
    if (manager)
        if (ZCWindow* packs = manager->findLoaded(kPacks)) packs->refresh();
    // Saved last, so that the payment, the pack's flags and the opened level are all in place by
    // then.
    context->game->save();
}

// This only asks the back-end for the purchase; the pack's lock and open flags are not touched
// here.
void gcWindow_Pack::onBuyPackInAppAnswer(int answer) {
    ZCInAppStore& store = ZCInAppStore::instance();
    if (answer == -1) {
        if (store.backEnd) store.backEnd->extraAction();
        return;
    }
    if (answer != 1) return;
    const ZCPack* pack = findChosenPack();
    if (!pack) return;
    const ZCInAppProduct* product = store.findByName(browse::itemText(*pack, kInApp));
    // The pack knows the product by name, while the back-end is given the product's productId. An
    // unknown or unavailable product, or a store without a back-end, ends the request silently.
    if (product && product->available && store.backEnd) store.backEnd->purchase(product->productId);
}

ZCWindow* createPackWindow() { return new gcWindow_Pack; }

bool registerPackWindow() {
    // The type name is the key under which the creator is entered; the result only serves to
    // initialise the constant below.
    gWindowTypes().add(gcWindow_Pack::TYPE, &createPackWindow);
    return true;
}

namespace {
// Its initialiser runs at program start and so registers the type without an explicit call.
const bool kPackRegistered = registerPackWindow();
}  // namespace
