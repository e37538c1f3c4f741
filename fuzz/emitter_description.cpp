// Particle emitter descriptions: parsed as the repository parses XML and read from the root
// element as the puzzle's effect settings hand their emitter elements over.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/graphics/ZS_EMITTER_DESCRIPTION.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZEM::ZS_EMITTER_DESCRIPTION description;
    for (pugi::xml_node element = document.document_element(); element; element = element.next_sibling())
        description.read(element);
    return 0;
}
