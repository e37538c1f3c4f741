// The configuration files: every input is read as each of them is read at start-up: game.xml
// into the game map (and the user folder named from it), editions.xml scanned for an edition,
// the gameplay file, data.xml's screen-bar sprites, and the user copy of game.xml read from the
// user folder; then the display mode and the platform are worked out from what was read.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "engine/graphics/drawables/G_SPRITE.h"
#include "fuzz/FuzzFile.h"
#include "game/app/config/gcConfig.h"

namespace {

gcConfig& config() {
    static gcConfig* made = [] {
        setenv("XDG_DATA_HOME", zfuzz::scratchFolder("-config").c_str(), 1);
        return new gcConfig;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gcConfig& c = config();

    // The user copy, whether it parses or not.
    c.gameMap = ZCPropertyMap();
    c.gameMap.setString(gcConfig::KEY_COMPANY, "fuzz");
    c.gameMap.setString(gcConfig::KEY_PRODUCT, "config");
    const std::string folder = c.getUserFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (zfuzz::writeScratch(folder + "game.xml", data, size)) c.readUserGameXml();
    c.applyDisplayMode();

    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    const pugi::xml_node root = document.document_element();

    c.gameMap = ZCPropertyMap();
    c.gameMap.load(root);
    c.getUserFolder();
    c.applyDisplayMode();

    const ZCProperty* named = c.gameMap.find(gcConfig::KEY_EDITION);
    for (const std::string& edition : {named ? named->text : std::string(), std::string("pc"), std::string("PC")}) {
        c.editionMap = ZCPropertyMap();
        gcConfig::scanEditions(root, edition, c.editionMap);
        c.platformCode();
        c.isMobilePlatform();
        for (const char* key : {gcConfig::EDITION_GAMEPLAY, gcConfig::EDITION_RUN_IF_URL_LOST, gcConfig::EDITION_HEART,
                                gcConfig::EDITION_INAPP}) {
            c.editionInt(key);
            c.editionText(key);
        }
    }

    c.gameplayMap = ZCPropertyMap();
    c.gameplayMap.load(root);

    const pugi::xml_node ear = root.child("ear");
    ZEM::G_SPRITE tile(ear.child("ear_tile"));
    ZEM::G_SPRITE line(ear.child("ear_line"));
    tile.setSize(511, 768);
    tile.tileTexCoords();
    line.tileTexCoords();
    return 0;
}
