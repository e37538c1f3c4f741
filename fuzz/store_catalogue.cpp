// Store files as the game loads them: the file in a folder or zip group, read through the
// repository into the catalogue from its root element (as the game's start does, items nested
// deeper than the catalogue reads refused), and the first two entries' names asked for an offer
// at two owned counts.
#include <climits>
#include <cstdint>

#include <pugixml.hpp>

#include "engine/gamedata/store/ZCStoreCatalogue.h"
#include "fuzz/FuzzResources.h"

namespace {

// Each question walks the whole catalogue, as the shop's does; a budget keeps a catalogue of
// many entries from asking as many questions as it has entries squared.
void askEveryName(const ZCStoreCatalogue& catalogue, const ZCStoreItem& item, int& budget) {
    if (--budget < 0) return;
    for (int owned : {0, INT_MAX}) catalogue.findOffer(item.name(), owned);
    for (const auto& sub : item.subItems) askEveryName(catalogue, *sub, budget);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("store.xml", data, size, [](pugi::xml_document& document) {
        ZCStoreCatalogue catalogue;
        catalogue.load(document.document_element());
        int budget = 2;
        for (const auto& item : catalogue.items) askEveryName(catalogue, *item, budget);
    });
    return 0;
}
