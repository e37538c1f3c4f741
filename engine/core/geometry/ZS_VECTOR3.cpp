/*
 * Reads three floats through a local array, so a failed read changes none of the fields.
 */
#include "engine/core/geometry/ZS_VECTOR3.h"

#include "engine/core/geometry/ZGeometry.h"

namespace ZEM {

bool ZS_VECTOR3::parse(const std::string& text) {
    float values[3];
    if (!parseFloats(text, values, 3)) return false;
    x = values[0];
    y = values[1];
    z = values[2];
    return true;
}

}  // namespace ZEM
