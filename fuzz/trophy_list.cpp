// Trophies files: parsed as the repository parses XML, read into a trophy list, and every
// trophy's conditions asked for their progress towards edge values of every type.
#include <climits>
#include <cstdint>
#include <limits>

#include <pugixml.hpp>

#include "engine/gamedata/trophies/ZCTrophyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCTrophyList list;
    list.loadDocument(document);
    const float floats[] = {0.0f, -1.0f, 1.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()};
    const int32_t ints[] = {INT_MIN, -1, 0, 1, INT_MAX, 7};
    for (const auto& trophy : list.trophies) {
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
    }
    return 0;
}
