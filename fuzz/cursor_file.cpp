// Cursor files: parsed as the repository parses XML and read twice into one cursor (the second
// read re-textures its sprite), without a renderer.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/gamedata/cursor/ZCCursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCCursor cursor;
    cursor.loadRoot(document.document_element());
    cursor.loadRoot(document.document_element());
    return 0;
}
