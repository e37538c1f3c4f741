// Store files: parsed as the repository parses XML, read into a catalogue from the root element,
// and every entry's name asked for an offer at a few owned counts.
#include <climits>
#include <cstdint>

#include <pugixml.hpp>

#include "engine/gamedata/store/ZCStoreCatalogue.h"

namespace {

void askEveryName(const ZCStoreCatalogue& catalogue, const ZCStoreItem& item) {
    for (int owned : {INT_MIN, -1, 0, 1, 5, INT_MAX}) catalogue.findOffer(item.name(), owned);
    for (const auto& sub : item.subItems) askEveryName(catalogue, *sub);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCStoreCatalogue catalogue;
    catalogue.load(document.document_element());
    for (const auto& item : catalogue.items) askEveryName(catalogue, *item);
    return 0;
}
