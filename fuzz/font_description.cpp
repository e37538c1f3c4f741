// BMFont-style font descriptions: parsed as the repository parses XML and read from the "font"
// element (or the root) as both font classes read them.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/graphics/ZS_FONT_DESCRIPTION.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZEM::ZS_FONT_DESCRIPTION description;
    description.read(document.child("font"));
    description.read(document.document_element());
    return 0;
}
