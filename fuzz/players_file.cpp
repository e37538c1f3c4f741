// players.xml: every parsable input is put in a user folder of its own and read by the player
// manager with the game's profile class, as the game reads it at start-up; each profile is then
// written again (XML and binary) and its hearts brought up to the clock. Unparsable files are
// moved aside by the manager before anything reads them (covered by the tests).
#include <cstdint>

#include <pugixml.hpp>

#include "engine/gamedata/profiles/ZCBinaryStream.h"
#include "engine/gamedata/profiles/ZCPlayerManager.h"
#include "fuzz/FuzzFile.h"
#include "game/app/player/gcPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size) || !document.document_element()) return 0;
    static const std::string folder = zfuzz::scratchFolder("-players") + "/";
    if (!zfuzz::writeScratch(folder + "players.xml", data, size)) return 0;

    ZCPlayerManager manager;
    manager.playerFactory = &gcPlayer::create;
    manager.loadPlayers(folder);
    for (ZCPlayer* player : manager.players) {
        pugi::xml_document saved;
        player->saveXml(saved.append_child("player"));
        ZCBinaryStream out;
        player->saveBinary(out);
        ZCBinaryStream in(out.bytes());
        gcPlayer copy;
        copy.loadBinary(in);
        if (auto* game = dynamic_cast<gcPlayer*>(player)) {
            game->health.refresh();
            game->health.lose();
            game->health.gain();
            game->addStatistic("money", 1000);
        }
    }
    return 0;
}
