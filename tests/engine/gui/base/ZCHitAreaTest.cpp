// Hit shapes: a rectangle covers exactly the pixels of a quad of its size drawn on its
// transform (any pivot, scale and rotation); a circle ignores scale.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/gui/base/ZCHitArea.h"

using namespace ZEM;

namespace {

constexpr float kPi = 3.14159265f;

struct RectCase {
    const char* name;
    ZS_VECTOR3 pivot, scale;
    float rotation;
    float x, y;
    bool inside;
};

// Whether (x, y) lies strictly inside the quad 0..w x 0..h as the renderer places it with the
// transform's matrix.
bool insideDrawnQuad(const ZS_TRANSFORM3& t, float w, float h, float x, float y) {
    ZS_MATRIX4 m;
    m.setIdentity();
    m.fromTransform(t);
    const ZS_VECTOR3 corners[4] = {m.transformPoint({0, 0, 0}), m.transformPoint({w, 0, 0}),
                                   m.transformPoint({w, h, 0}), m.transformPoint({0, h, 0})};
    int positive = 0, negative = 0;
    for (int i = 0; i < 4; ++i) {
        const ZS_VECTOR3& p = corners[i];
        const ZS_VECTOR3& q = corners[(i + 1) % 4];
        const float cross = (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        if (cross > 1e-4f) ++positive;
        if (cross < -1e-4f) ++negative;
    }
    return positive == 4 || negative == 4;
}

}  // namespace

TEST(ZCHitArea, RectangleCoversTheQuadDrawnOnItsTransform) {
    // A 40 x 20 rectangle on a transform at (100, 100).
    const RectCase cases[] = {
        {"centred pivot, centre", {20, 10, 0}, {1, 1, 1}, 0, 100, 100, true},
        {"centred pivot, just inside the left edge", {20, 10, 0}, {1, 1, 1}, 0, 80.5f, 100, true},
        {"centred pivot, just outside the left edge", {20, 10, 0}, {1, 1, 1}, 0, 79.5f, 100, false},
        {"centred pivot, on the edge is outside", {20, 10, 0}, {1, 1, 1}, 0, 120, 100, false},
        {"centred pivot, below", {20, 10, 0}, {1, 1, 1}, 0, 100, 111, false},
        // A pivot at the upper left: the quad lies right of and below the position.
        {"pivot 0, inside right of the position", {0, 0, 0}, {1, 1, 1}, 0, 135, 115, true},
        {"pivot 0, left of the position is outside", {0, 0, 0}, {1, 1, 1}, 0, 95, 105, false},
        {"pivot 0, above the position is outside", {0, 0, 0}, {1, 1, 1}, 0, 110, 95, false},
        // Scale 2 draws 80 x 40 about the position: its outer parts hit too.
        {"scale 2, outer part", {20, 10, 0}, {2, 2, 1}, 0, 138, 118, true},
        {"scale 2, beyond", {20, 10, 0}, {2, 2, 1}, 0, 141, 100, false},
        {"scale 0.5, outside the drawn half", {20, 10, 0}, {0.5f, 0.5f, 1}, 0, 115, 100, false},
        {"scale 0, nothing", {20, 10, 0}, {0, 0, 1}, 0, 100, 100, false},
        // Rotated by 90 degrees: 20 wide and 40 tall on screen.
        {"rotated, along the turned long side", {20, 10, 0}, {1, 1, 1}, kPi / 2, 100, 118, true},
        {"rotated, beside the turned short side", {20, 10, 0}, {1, 1, 1}, kPi / 2, 115, 100, false},
        {"rotated with pivot 0, inside", {0, 0, 0}, {1, 1, 1}, kPi / 2, 90, 130, true},
        {"rotated with pivot 0, mirrored side", {0, 0, 0}, {1, 1, 1}, kPi / 2, 110, 130, false},
    };
    for (const RectCase& c : cases) {
        ZS_TRANSFORM3 t;
        t.position = {100, 100, 0};
        t.pivot = c.pivot;
        t.scale = c.scale;
        t.rotation.z = c.rotation;
        const ZCHitArea area(ZCHitArea::RECTANGLE, 40, 20, &t);
        EXPECT_EQ(area.contains(c.x, c.y), c.inside) << c.name;
        // The quad the renderer would draw on the same transform agrees.
        EXPECT_EQ(insideDrawnQuad(t, 40, 20, c.x, c.y), c.inside) << c.name;
    }
}

TEST(ZCHitArea, RectangleFollowsItsParents) {
    ZS_TRANSFORM3 parent;
    parent.position = {300, 200, 0};
    ZS_TRANSFORM3 child;
    child.position = {10, 0, 0};
    child.pivot = {20, 10, 0};
    child.parent = &parent;
    const ZCHitArea area(ZCHitArea::RECTANGLE, 40, 20, &child);
    EXPECT_TRUE(area.contains(310, 200));
    EXPECT_TRUE(area.contains(329, 209));
    EXPECT_FALSE(area.contains(289, 200));
    EXPECT_FALSE(area.contains(10, 0));
}

TEST(ZCHitArea, CircleIgnoresScaleAndNoShapeHitsNothing) {
    ZS_TRANSFORM3 t;
    t.position = {50, 50, 0};
    t.scale = {3, 3, 1};
    const ZCHitArea circle(ZCHitArea::CIRCLE, 10, 0, &t);
    EXPECT_TRUE(circle.contains(50, 50));
    EXPECT_TRUE(circle.contains(57, 57));   // distance 9.9
    EXPECT_FALSE(circle.contains(58, 58));  // 11.3: outside whatever the scale
    EXPECT_FALSE(circle.contains(60, 50));  // exactly on the rim
    EXPECT_FALSE(circle.contains(75, 50));
    const ZCHitArea none(ZCHitArea::NONE, 10, 10, &t);
    EXPECT_FALSE(none.contains(50, 50));
    const ZCHitArea loose(ZCHitArea::RECTANGLE, 10, 10, nullptr);
    EXPECT_FALSE(loose.contains(0, 0));
    EXPECT_FALSE(ZCHitArea().contains(0, 0));
}
