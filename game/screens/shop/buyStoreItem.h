#pragma once
// The shop's purchase of one store record for the current player.
//   In-app edition: the purchase back-end is asked to buy the record's in-app product ("inapp")
//   when the store has it priced; the result comes back through the game's purchase
//   notifications, which apply the item.
//   Money edition, only when the player's "money" covers the record's "price": the player's
//   count of the record's "name" becomes its "value" (a negative value leaves it alone), the
//   puzzle screen hears "gameplay::buy::<name>", the price is paid (a change every money display
//   hears), the hearts' part of the item is applied (applyHeartPurchase) and the game saves.
class ZCStoreItem;

void buyStoreItem(ZCStoreItem* record);
