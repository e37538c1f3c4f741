/*
 * Fills the catalogue from the store file's XML and answers which entry a player may buy next,
 * leaving both jobs to the item tree.
 */
#include "engine/gamedata/store/ZCStoreCatalogue.h"

#include <cstdio>

#include "engine/core/resources/ZCRepository.h"

bool ZCStoreCatalogue::load(const pugi::xml_node& element) {
    if (ZCStoreItem::readEntries(element, items)) return true;
    const std::string reference = xmlReferenceOf(element);
    // Entries within the depth limit are already in `items` here, so false means an incomplete
    // catalogue.
    std::fprintf(stderr, "%s: store items nested deeper than %d levels; the deeper ones are left out\n",
                 reference.empty() ? "the store file" : describeResource(reference).c_str(), ZCStoreItem::MAX_DEPTH);
    return false;
}

ZCStoreItem* ZCStoreCatalogue::findOffer(const std::string& name, int owned) const {
    for (const std::unique_ptr<ZCStoreItem>& item : items)
        if (ZCStoreItem* offer = item->findOffer(name, owned)) return offer;
    return nullptr;
}
