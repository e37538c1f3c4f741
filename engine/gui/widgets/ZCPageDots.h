#pragma once
// The row of dots of a page-number widget, one per page: the dot texture holds the current
// page's dot in its left half and the other pages' dot in its right half. The row is centred
// on the transform's position (an odd count lies half a dot to the right) and drawn only for
// two pages or more.
#include <cstdint>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/G_SPRITE.h"

class ZCPageDots {
public:
    ZCPageDots();
    ~ZCPageDots();
    ZCPageDots(const ZCPageDots&) = delete;
    ZCPageDots& operator=(const ZCPageDots&) = delete;

    // Takes the texture; a dot is half the texture wide and anchored at its middle left.
    void load();
    void unload();
    void draw();

    ZEM::G_SPRITE* dot;          // owned
    ZEM::ZS_TRANSFORM3 transform;  // the row's place; its parent is the widget's transform
    std::uint32_t pageCount = 0;
    std::int32_t currentPage = 0;
};
