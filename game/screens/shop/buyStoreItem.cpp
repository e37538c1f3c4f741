/*
 * Sells one store record by one of two routes. The in-app edition only starts a purchase and
 * changes nothing here, while the money edition checks the price, grants the item, takes the money
 * and saves in a single call.
 */
#include "game/screens/shop/buyStoreItem.h"

#include <string>

#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/store/ZCStoreItem.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcHeartPurchase.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/gcScreenQueries.h"

namespace {
const char* const kMoney = "money";
const char* const kPrice = "price";
const char* const kInApp = "inapp";
const char* const kBuyCommand = "gameplay::buy::";

void buyInApp(const ZCStoreItem& record) {
    const std::string key = record.textOf(kInApp);
    if (key.empty()) return;  // not sold in-app
    ZCInAppStore& store = ZCInAppStore::instance();
    ZCInAppProduct* product = store.findByName(key);
    if (product && product->available && store.backEnd) store.backEnd->purchase(product->productId);
}

}  // namespace

void buyStoreItem(ZCStoreItem* record) {
    if (!record) return;
    if (inAppEdition()) {
        buyInApp(*record);
        return;
    }
    gcGame* game = screenGame();
    gcPlayer* player = screenPlayer();
    if (!game || !player) return;
    const int price = record->intOf(kPrice);
    if (player->statistic.intOf(kMoney) < price) return;
    const std::string name = record->name();
    // The count is replaced, not added to: a player with 2 who buys a record of value 5 has 5
    // afterwards.
    if (record->value() >= 0) player->items[name] = record->value();
    game->onCommand(kBuyCommand + name);
    // Read again: the command may have paid or earned money meanwhile.
    player->statistic.setInt(kMoney, player->statistic.intOf(kMoney) - price);
    applyHeartPurchase(*game, *player, name);
    game->save();
}
