#pragma once
// One entry of the shop's catalogue: a product with its name, price, annotation (a string-table
// key), picture, in-app product key, how many of it a player may own ("value") and whether it
// can always be bought again ("endless"); it may hold nested entries. Read from an element of
// the store file:
//   <item name="life" price="150" annotation="shop_life_desc" image="..." InAppKey="life_1"
//         value="6" endless="0"> nested entries </item>
// The entries of an element are its first "item" child and every sibling element after it,
// whatever their names.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/events/ZCPropertyMap.h"

class ZCStoreItem : public ZCPropertyMap {
public:
    // Properties "name", "price", "annotation", "image", "inapp" (from "InAppKey"), "value" as
    // texts (an absent attribute gives an empty text) and "endless" as a flag (true when the
    // text begins with 1, T, t, Y or y), then the nested entries. `depth` is the item's level
    // (the catalogue's top-level items are 1); entries below MAX_DEPTH are not read.
    explicit ZCStoreItem(const pugi::xml_node& element, int depth = 1);
    ZCStoreItem(const ZCStoreItem&) = delete;
    ZCStoreItem& operator=(const ZCStoreItem&) = delete;

    // The deepest level an item is read at: a file nested deeper is refused below it, so a
    // hostile file cannot exhaust the loading thread's stack.
    static constexpr int MAX_DEPTH = 64;

    // Appends one item per entry element of `parent` (see above), in document order, as items
    // of level `depth`. False when entries were left out for lying below MAX_DEPTH.
    static bool readEntries(const pugi::xml_node& parent, std::vector<std::unique_ptr<ZCStoreItem>>& out,
                            int depth = 1);
    // False when entries below this one were left out for their depth.
    bool complete = true;

    // The "value" property as an integer (0 when empty or not a number).
    int value() const;
    bool endless() const;
    const std::string& name() const;

    // This item when its name is exactly `itemName` and it is endless or `owned` is below its
    // value; otherwise the first offer among the nested entries, depth first; null when none.
    ZCStoreItem* findOffer(const std::string& itemName, int owned);

    std::vector<std::unique_ptr<ZCStoreItem>> subItems;

private:
    const ZCProperty& property(const char* key) const;
};
