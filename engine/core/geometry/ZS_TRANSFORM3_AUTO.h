#pragma once
// A transform whose position may also be given as fractions of the screen size ("auto_x",
// "auto_y" on its XML element), for windows and widgets that follow the display size.
#include <pugixml.hpp>

#include "engine/core/geometry/ZS_TRANSFORM3.h"

namespace ZEM {

struct ZS_TRANSFORM3_AUTO : ZS_TRANSFORM3 {
    float autoX = 0.0f;  // position x as a fraction of the screen width
    float autoY = 0.0f;  // position y as a fraction of the screen height

    ZS_TRANSFORM3_AUTO() = default;
    // Copy every field but the tag, the fractions included.
    ZS_TRANSFORM3_AUTO(const ZS_TRANSFORM3_AUTO& other) = default;
    ZS_TRANSFORM3_AUTO& operator=(const ZS_TRANSFORM3_AUTO& other);

    // Reads the element's text as a transform text; an "auto_x" attribute then sets auto x and
    // position x = screenWidth * auto x (likewise "auto_y" with the height). The screen size is
    // the caller's present one (gScreenWidth and gScreenHeight, engine/core/app/gScreenSize.h).
    void load(const pugi::xml_node& element, int screenWidth, int screenHeight);
};

}  // namespace ZEM
