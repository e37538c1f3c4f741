#include "engine/gamedata/store/ZCStoreCatalogue.h"

void ZCStoreCatalogue::load(const pugi::xml_node& element) { ZCStoreItem::readEntries(element, items); }

ZCStoreItem* ZCStoreCatalogue::findOffer(const std::string& name, int owned) const {
    for (const std::unique_ptr<ZCStoreItem>& item : items)
        if (ZCStoreItem* offer = item->findOffer(name, owned)) return offer;
    return nullptr;
}
