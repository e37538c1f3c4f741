/*
 * Copies, reads and composes transforms. toWorld climbs the parent pointers recursively, then
 * applies each finished ancestor frame with composeWith on the way back down, so the chain must
 * end in a null parent and contain no loop.
 */
#include "engine/core/geometry/ZS_TRANSFORM3.h"

#include <cmath>

#include "engine/core/geometry/ZGeometry.h"

namespace ZEM {

// Leaves out the tag, which therefore starts at 0 in the new object; a new field must be added
// here and in operator= by hand.
ZS_TRANSFORM3::ZS_TRANSFORM3(const ZS_TRANSFORM3& other)
    : pivot(other.pivot),
      rotation(other.rotation),
      scale(other.scale),
      position(other.position),
      parent(other.parent) {}

ZS_TRANSFORM3& ZS_TRANSFORM3::operator=(const ZS_TRANSFORM3& other) {
    pivot = other.pivot;
    rotation = other.rotation;
    scale = other.scale;
    position = other.position;
    parent = other.parent;
    return *this;
}

bool ZS_TRANSFORM3::parse(const std::string& text) {
    float v[12];
    if (!parseFloats(text, v, 12)) return false;
    position = {v[0], v[1], v[2]};
    pivot = {v[3], v[4], v[5]};
    rotation = {v[6], v[7], v[8]};
    scale = {v[9], v[10], v[11]};
    return true;
}

bool ZS_TRANSFORM3::parse(const char* text) { return text != nullptr && parse(std::string(text)); }

void ZS_TRANSFORM3::toWorld(ZS_TRANSFORM3& out) const {
    // The copy brings the parent pointer along, so `out` still has a parent although it is
    // absolute; calling toWorld on it would apply the ancestors twice.
    out = *this;
    if (parent == nullptr) return;
    ZS_TRANSFORM3 frame;
    parent->toWorld(frame);
    out.composeWith(frame);
}

void ZS_TRANSFORM3::composeWith(const ZS_TRANSFORM3& frame, bool skipScale, bool skipTranslation,
                                bool skipRotation) {
    if (!skipScale) {
        scale.x *= frame.scale.x;
        scale.y *= frame.scale.y;
        scale.z *= frame.scale.z;
        position.x *= frame.scale.x;
        position.y *= frame.scale.y;
    }
    if (!skipTranslation) {
        position.x += frame.position.x;
        position.y += frame.position.y;
    }
    if (!skipRotation) {
        if (frame.rotation.z != 0.0f) {
            const float c = std::cos(frame.rotation.z);
            const float s = std::sin(frame.rotation.z);
            // The position is already scaled and translated here, so this is the scaled local
            // offset. Position (10, 0) in a frame at (100, 50) with scale 2 and rotation pi/2 goes
            // to (20, 0), (120, 50) and finally (100, 70).
            const float dx = position.x - frame.position.x;
            const float dy = position.y - frame.position.y;
            position.x = frame.position.x + dx * c - dy * s;
            position.y = frame.position.y + dy * c + dx * s;
        }
        rotation.x += frame.rotation.x;
        rotation.y += frame.rotation.y;
        rotation.z += frame.rotation.z;
    }
}

}  // namespace ZEM
