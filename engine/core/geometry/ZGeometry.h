#pragma once
// Free geometry helpers: screen points into a transform's frame, the cubic Bezier point, the
// angle between two vectors, and the number reader shared by the geometry types' text forms.
#include <cstddef>
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/core/geometry/ZS_VECTOR3.h"

// Splits `text` at every space and reads the leading decimal number of each of the first
// `count` parts into `out` (a part without one reads 0). False, with `out` untouched, when there
// are fewer than `count` parts.
bool parseFloats(const std::string& text, float* out, std::size_t count);

// Moves the screen point (x, y) into the local frame of `transform`: relative to its world
// position, rotated back by its world z rotation, plus its pivot. Scale is not undone.
void pointToLocal(float& x, float& y, const ZEM::ZS_TRANSFORM3& transform);

// The point at t of the cubic Bezier curve p0..p3; t = 0 and t = 1 give p0 and p3 exactly.
ZEM::ZS_VECTOR3& cubicBezier(ZEM::ZS_VECTOR3& out, const ZEM::ZS_VECTOR3& p0, const ZEM::ZS_VECTOR3& p1,
                             const ZEM::ZS_VECTOR3& p2, const ZEM::ZS_VECTOR3& p3, float t);

// The angle from a to b in (0, 2 pi]: the angle between them when b lies counter-clockwise of a
// (cross product > 0), else 2 pi minus it. Equal directions and zero vectors give 2 pi.
float vectorAngle(const ZEM::ZS_VECTOR2& a, const ZEM::ZS_VECTOR2& b);
