/*
 * Reads runs of floats for the parse methods of the vector, rectangle and transform types, and
 * does 2D and curve arithmetic on plain values. Nothing is kept between calls. pointToLocal relies
 * on toWorld, so the transform's whole parent chain must be alive when it is called.
 */
#include "engine/core/geometry/ZGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/text/ZTextUtils.h"

bool parseFloats(const std::string& text, float* out, std::size_t count) {
    const std::vector<std::string> parts = splitByChar(text, ' ', true);
    if (parts.size() < count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        // Starts at 0 for each part, so one that cannot be read does not inherit the previous
        // number.
        float value = 0.0f;
        tryParseFloat(parts[i], value);
        out[i] = value;
    }
    return true;
}

void pointToLocal(float& x, float& y, const ZEM::ZS_TRANSFORM3& transform) {
    ZEM::ZS_TRANSFORM3 world;
    transform.toWorld(world);
    // The negated angle undoes the world rotation. With position (10, 0), rotation pi/2 and zero
    // pivot, the point (10, 5) has offset (0, 5) and ends as (5, 0).
    const float a = -world.rotation.z;
    float dx = x - world.position.x;
    float dy = y - world.position.y;
    if (a != 0.0f) {
        const float c = std::cos(a), s = std::sin(a);
        const float rx = dx * c - dy * s;
        const float ry = dy * c + dx * s;
        dx = rx;
        dy = ry;
    }
    x = dx + world.pivot.x;
    y = dy + world.pivot.y;
}

ZEM::ZS_VECTOR3& cubicBezier(ZEM::ZS_VECTOR3& out, const ZEM::ZS_VECTOR3& p0, const ZEM::ZS_VECTOR3& p1,
                             const ZEM::ZS_VECTOR3& p2, const ZEM::ZS_VECTOR3& p3, float t) {
    if (t == 0.0f) return out = p0;
    if (t == 1.0f) return out = p3;
    const float u = 1.0f - t;
    const float w0 = u * u * u, w1 = 3.0f * t * u * u, w2 = 3.0f * t * t * u, w3 = t * t * t;
    // The whole right side is computed before the assignment, so `out` may be one of the control
    // points.
    out = {p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3, p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3,
           p0.z * w0 + p1.z * w1 + p2.z * w2 + p3.z * w3};
    return out;
}

float vectorAngle(const ZEM::ZS_VECTOR2& a, const ZEM::ZS_VECTOR2& b) {
    constexpr double kFullTurn = 2.0 * std::numbers::pi;
    const double e = std::hypot(double{a.x}, double{a.y}) * std::hypot(double{b.x}, double{b.y});
    if (e == 0.0) return static_cast<float>(kFullTurn);
    // Rounding can push the cosine of (nearly) parallel vectors past 1, where acos is NaN.
    const double cosine = std::clamp((double{a.x} * b.x + double{a.y} * b.y) / e, -1.0, 1.0);
    const double r = std::acos(cosine);
    const double cross = double{b.y} * a.x - double{b.x} * a.y;
    // For a = (1, 0), b = (0, 1) has cross product 1 and gives pi/2; b = (0, -1) has -1 and gives
    // 3 pi/2.
    double angle = cross > 0.0 ? r : kFullTurn - r;
    // A tiny positive cross product with a zero angle would leave the range; 0 is a full turn.
    if (angle <= 0.0) angle = kFullTurn;
    return static_cast<float>(angle);
}
