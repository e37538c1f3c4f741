#pragma once
// A 2D placement with depth: pivot, rotation (radians), scale and position, each x y z, and an
// optional parent whose world transform this one is relative to (not owned).
//
// The text form holds twelve numbers in the order position, pivot, rotation, scale (not the
// field order): "100 200 0  16 16 0  0 0 0  1 1 1" with single spaces.
#include <cstdint>
#include <string>

#include "engine/core/geometry/ZS_VECTOR3.h"

namespace ZEM {

struct ZS_TRANSFORM3 {
    // Leading word that belongs to the holder: 0 when constructed, never touched by copies.
    std::uint32_t tag = 0;
    ZS_VECTOR3 pivot;
    ZS_VECTOR3 rotation;
    ZS_VECTOR3 scale{1.0f, 1.0f, 1.0f};
    ZS_VECTOR3 position;
    ZS_TRANSFORM3* parent = nullptr;

    ZS_TRANSFORM3() = default;
    // Both copy every field except the tag (parent pointer included).
    ZS_TRANSFORM3(const ZS_TRANSFORM3& other);
    ZS_TRANSFORM3& operator=(const ZS_TRANSFORM3& other);

    // Reads the twelve-number text form. With fewer than twelve numbers nothing changes and the
    // answer is false; further numbers are ignored. A null text changes nothing.
    bool parse(const std::string& text);
    bool parse(const char* text);

    // `out` becomes the absolute transform: this one composed with its parent's world transform,
    // up the whole chain.
    void toWorld(ZS_TRANSFORM3& out) const;

    // Puts this transform into the frame of the absolute transform `frame`: scales (scale and
    // position x, y), translates (position x, y), then rotates the position about the frame's
    // position by the frame's z rotation and adds the frame's rotations. The pivot stays.
    void composeWith(const ZS_TRANSFORM3& frame, bool skipScale = false, bool skipTranslation = false,
                     bool skipRotation = false);
};

}  // namespace ZEM
