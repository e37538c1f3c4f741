/*
 * Ticks the slide behaviours and reads the two timing attributes for the buttons derived from it.
 */
#include "game/puzzle/controls/gcControl_Sliding.h"

#include "engine/core/text/ZTextUtils.h"

gcControl_Sliding::~gcControl_Sliding() { bots.clear(); }

int gcControl_Sliding::update() {
    bots.update();
    return 0;
}

void gcControl_Sliding::readTiming(pugi::xml_node root) {
    for (auto [name, value] : {std::pair{"speed", &speed}, std::pair{"delay", &delay}})
        if (pugi::xml_attribute a = root.attribute(name)) {
            // Parsed into a local, so a failed parse stores 0.
            float read = 0.0f;
            *value = tryParseFloat(a.value(), read) ? read : 0.0f;
        }
}
