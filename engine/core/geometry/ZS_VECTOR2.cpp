/*
 * Reads two floats through a local array, so a failed read changes neither field.
 */
#include "engine/core/geometry/ZS_VECTOR2.h"

#include "engine/core/geometry/ZGeometry.h"

namespace ZEM {

bool ZS_VECTOR2::parse(const std::string& text) {
    float values[2];
    if (!parseFloats(text, values, 2)) return false;
    x = values[0];
    y = values[1];
    return true;
}

}  // namespace ZEM
