/*
 * Reads a rectangle through a local array, so a short text leaves all four edges as they were.
 */
#include "engine/core/geometry/ZS_RECT.h"

#include "engine/core/geometry/ZGeometry.h"

namespace ZEM {

bool ZS_RECT::parse(const std::string& text) {
    float values[4];
    if (!parseFloats(text, values, 4)) return false;
    left = values[0];
    top = values[1];
    right = values[2];
    bottom = values[3];
    return true;
}

}  // namespace ZEM
