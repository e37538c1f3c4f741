// strings.xml: parsed as the repository parses XML, walked to the first row as the game does,
// loaded into the string table and looked up narrow and wide.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/text/ZCStringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCStringTable table;
    table.load(document.child("Workbook").child("Worksheet").child("Table").child("Row"));
    table.lookup("windowname_txt_premium");
    for (const ZCStringTable::Entry& entry : table.entries) {
        table.lookupWide(entry.key);
        table.lookup(entry.value.c_str());
    }
    return 0;
}
