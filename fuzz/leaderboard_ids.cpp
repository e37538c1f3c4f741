// Leaderboard ids files: parsed as the repository parses XML, read from the root element and
// every name looked up.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/gamedata/leaderboard/ZCLeaderboardIds.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCLeaderboardIds boards;
    boards.loadRoot(document.document_element());
    for (const auto& [name, id] : boards.ids) boards.idFor(name + id);
    return 0;
}
