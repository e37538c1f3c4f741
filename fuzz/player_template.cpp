// The player template (the edition's "player" file) as the game loads it: the file in a folder
// or zip group, read through the repository by the game's profile class from its root element;
// then a new profile is made from it as the name prompt makes one, given a name, written (XML
// and binary) and read back, and its hearts and statistics run.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/gamedata/profiles/ZCBinaryStream.h"
#include "fuzz/FuzzResources.h"
#include "game/app/player/gcPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("player.xml", data, size, [](pugi::xml_document& document) {
        gcPlayer playerTemplate;
        playerTemplate.loadXml(document.document_element());
        gcPlayer made(playerTemplate);
        made.name = L"Zoë";
        pugi::xml_document saved;
        made.saveXml(saved.append_child("player"));
        gcPlayer reread;
        reread.loadXml(saved.document_element());
        ZCBinaryStream out;
        made.saveBinary(out);
        ZCBinaryStream in(out.bytes());
        gcPlayer copy;
        copy.loadBinary(in);
        made.health.refresh();
        made.health.lose();
        made.health.gain();
        made.addStatistic("money", 1000);
        made.subtractStatistic("money", 2000);
        made.resetStatistic("fail_level_in_row");
        made = reread;
    });
    return 0;
}
