#pragma once
// The base of the two buttons that slide in and out with the hint count (the hint button, and
// the store button that stands in for it at none): the count they follow, the slides' time
// ("speed", seconds) and the kept "delay" of their settings file, their home and hidden
// places, and the behaviours that slide and fade them, ticked by update.
#include <pugixml.hpp>

#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "game/puzzle/controls/gcControl_Base.h"

class gcControl_Sliding : public gcControl_Base {
public:
    using gcControl_Base::gcControl_Base;
    ~gcControl_Sliding() override;

    int update() override;

    // The root's "speed" and "delay" attributes (each kept when absent, 0 without a number).
    void readTiming(pugi::xml_node root);

    int count = 0;
    float speed = 1.0f;
    float delay = 2.0f;
    ZEM::ZS_VECTOR2 home, hidden;
    ZCObjectList bots;
};
