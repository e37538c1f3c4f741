// Ad elements: parsed as the repository parses XML and read into an ad registry of its own
// (the "ad" element, as the game passes it), then every network id looked up.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/gamedata/ads/ZCAdManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCAdManager registry;
    registry.load(document.child("ad"));
    registry.load(document.document_element());
    for (int id = -1; id <= 14; ++id) registry.find(id);
    return 0;
}
