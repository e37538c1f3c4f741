#pragma once
// The shop's catalogue: the top-level entries of the edition's store file, in file order. The
// game asks it for the first entry of a name that a player may still buy, so a file can list
// one product in steps (a second "life" entry becomes the offer once the first was bought as
// often as its value allows). Loaded on the loading thread, used on the main thread.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/gamedata/store/ZCStoreItem.h"

class ZCStoreCatalogue {
public:
    // Appends one item per entry element of `element` (its first "item" child and every sibling
    // element after it); the game passes the store file's root element. Entries nested more
    // than ZCStoreItem::MAX_DEPTH levels deep are left out, with one line on stderr naming the
    // file; false then.
    bool load(const pugi::xml_node& element);
    // The first offer among the top-level items in order (ZCStoreItem::findOffer); null when
    // none, also for an empty catalogue.
    ZCStoreItem* findOffer(const std::string& name, int owned) const;

    std::vector<std::unique_ptr<ZCStoreItem>> items;
};
