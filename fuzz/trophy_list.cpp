// Trophies files as the game loads them: the file in a folder or zip group, read by the trophy
// list by its reference through the repository (a file that does not parse stops the game by
// design, fatalLoadError, so such inputs end before the list), and every trophy's conditions
// asked for their progress towards edge values of every type, the trophy pictures taken and
// given back.
#include <climits>
#include <cstdint>
#include <limits>

#include <pugixml.hpp>

#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "fuzz/FuzzResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("trophies.xml", data, size, [](pugi::xml_document&) {
        ZCTrophyList list;
        list.load("in trophies.xml");
        const float floats[] = {0.0f, -1.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
        const int32_t ints[] = {INT_MIN, -1, 0, 1, INT_MAX, 7};
        // Each update looks its trophy up by name: the first 16 trophies keep a list of many
        // from asking as many questions as it has trophies squared.
        int budget = 16;
        for (const auto& trophy : list.trophies) {
            if (--budget < 0) break;
            trophy->openImage.acquireTexture();
            trophy->closedImage.acquireTexture();
            for (int i = 0; i < 6; ++i) {
                ZS_TROPHY_VALUE value;
                value.name = i % 2 ? trophy->name : "";
                value.boolValue = i % 2;
                value.floatValue = floats[i];
                value.intValue = ints[i];
                value.uintValue = static_cast<uint32_t>(ints[i]);
                for (const ZS_TROPHY_CONDITION& condition : trophy->conditions) condition.progress(value);
                list.update(trophy->name, value);
            }
            trophy->openImage.releaseTexture();
            trophy->closedImage.releaseTexture();
        }
    });
    return 0;
}
