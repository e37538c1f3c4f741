// strings.xml as the game loads it: the file in a language folder (as it is or packed) or a
// language archive, selected by the language manager, its document walked to the first row,
// loaded into the string table and looked up narrow and wide.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/text/ZCLanguageManager.h"
#include "engine/core/text/ZCStringTable.h"
#include "fuzz/FuzzResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources& world = zfuzz::FuzzResources::get();
    for (zfuzz::Carrier carrier : zfuzz::ALL_CARRIERS) {
        world.place(carrier, "lang/xx", {{"strings.xml", data, size}}, false);
        {
            ZCLanguageManager languages;
            languages.folderPrefix = "lang/";
            languages.defaultLanguage = "xx";
            languages.fallbackLanguage = "en";
            if (pugi::xml_document* strings = languages.select("")) {
                ZCStringTable table;
                table.load(strings->child("Workbook").child("Worksheet").child("Table").child("Row"));
                table.lookup("windowname_txt_premium");
                for (const ZCStringTable::Entry& entry : table.entries) {
                    table.lookupWide(entry.key);
                    table.lookup(entry.value.c_str());
                }
            }
        }
        world.clear();
    }
    return 0;
}
