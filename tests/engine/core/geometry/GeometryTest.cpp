/*
 * Checks the geometry types from text to screen: parsing vectors, rectangles, colours and
 * transforms, placing a transform through its parents, turning it into a matrix, and the curve and
 * angle helpers. Angles are in radians, and a positive turn about z leads from the x axis to the y
 * axis. Matrices act on row vectors with the translation in row 3, so a step multiplied in front
 * is the first one a point meets. A text with too few numbers leaves its target unchanged, which
 * is why targets start from recognisable values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine/core/geometry/ZGeometry.h"
#include "engine/core/geometry/ZS_COLOR.h"
#include "engine/core/geometry/ZS_COLORf.h"
#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/geometry/ZS_RECT.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/app/gScreenSize.h"
#include "engine/core/geometry/ZS_TRANSFORM3_AUTO.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/core/geometry/ZS_VECTOR3.h"

using namespace ZEM;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The tolerance absorbs rounding from sines and cosines. Tests that need exact results compare
// directly instead.
void expectVec(const ZS_VECTOR3& v, float x, float y, float z, const char* what) {
    EXPECT_NEAR(v.x, x, 1e-4f) << what;
    EXPECT_NEAR(v.y, y, 1e-4f) << what;
    EXPECT_NEAR(v.z, z, 1e-4f) << what;
}

TEST(GeometryText, VectorsPointsAndRects) {
    struct Case {
        const char* text;
        bool changed;
        float x, y;  // vector2 after parsing a start of (9, 9)
    };
    // The text is split at single spaces, so the empty piece between two spaces or before a
    // leading one counts as 0: "7  8" gives (7, 0) and " 5" gives (0, 5). A trailing space adds no
    // second number, so "5 " is too short. A piece is read as far as it is a number: "2px" gives 2
    // and "abc" gives 0.
    const Case v2[] = {
        {"1.5 -2", true, 1.5f, -2.0f}, {"3 4 5", true, 3.0f, 4.0f}, {"7  8", true, 7.0f, 0.0f},
        {"abc 2", true, 0.0f, 2.0f},   {"5", false, 9.0f, 9.0f},    {"", false, 9.0f, 9.0f},
        {"5 ", false, 9.0f, 9.0f},     {" 5", true, 0.0f, 5.0f},    {"2px 3.5e1", true, 2.0f, 35.0f},
    };
    for (const Case& c : v2) {
        ZS_VECTOR2 v{9.0f, 9.0f};
        EXPECT_EQ(v.parse(c.text), c.changed) << c.text;
        EXPECT_FLOAT_EQ(v.x, c.x) << c.text;
        EXPECT_FLOAT_EQ(v.y, c.y) << c.text;
    }

    ZS_VECTOR3 v3{9, 9, 9};
    // Two numbers are not written even in part, while a fourth one is ignored.
    EXPECT_FALSE(v3.parse("1 2"));
    expectVec(v3, 9, 9, 9, "two numbers");
    EXPECT_TRUE(v3.parse("1 2 3 4"));
    expectVec(v3, 1, 2, 3, "four numbers");

    ZS_POINT p{9, 9};
    EXPECT_TRUE(p.parse("12.7 -3"));
    // Coordinates of a point are cut to whole numbers: 12.7 gives 12, not 13.
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, -3);
    EXPECT_FALSE(p.parse("1"));
    EXPECT_EQ(p.x, 12);

    ZS_RECT r{9, 9, 9, 9};
    EXPECT_FALSE(r.parse("0 0 1"));
    EXPECT_FLOAT_EQ(r.left, 9.0f);
    EXPECT_TRUE(r.parse("0 0.25 0.5 1"));
    EXPECT_FLOAT_EQ(r.left, 0.0f);
    EXPECT_FLOAT_EQ(r.top, 0.25f);
    EXPECT_FLOAT_EQ(r.right, 0.5f);
    EXPECT_FLOAT_EQ(r.bottom, 1.0f);
}

TEST(GeometryText, ColoursInBothForms) {
    struct Case {
        const char* text;
        bool hex;
        std::uint32_t argb;  // from a start of 0x12345678
    };
    // The decimal form lists alpha, red, green, blue, so "128 0 255 16" is 80 00 FF 10 in hex.
    // Each number keeps its low 8 bits: 256 gives 00, 257 gives 01 and -1 gives FF. The hex form
    // accepts an optional 0x and fills from the right, so "80ff" has alpha 0. Unlike the decimal
    // form, it does not keep the old colour when the text is empty or unreadable but sets 0.
    const Case cases[] = {
        {"255 255 0 0", false, 0xFFFF0000u}, {"128 0 255 16", false, 0x8000FF10u},
        {"256 257 -1 0", false, 0x0001FF00u},  // low 8 bits
        {"255 255 0", false, 0x12345678u},     // too few: unchanged
        {"255 x 1 2", false, 0xFF000102u},
        {"ff00ff00", true, 0xFF00FF00u},       {"0xFF444444", true, 0xFF444444u},
        {"FFfFfFfF", true, 0xFFFFFFFFu},       {"80ff", true, 0x000080FFu},
        {"zz", true, 0u},                      {"", true, 0u},
    };
    for (const Case& c : cases) {
        ZS_COLOR color = ZS_COLOR::fromU32(0x12345678u);
        if (c.hex)
            color.parseHex(c.text);
        else
            color.parse(c.text);
        EXPECT_EQ(color.toU32(), c.argb) << c.text;
    }

    // The bytes run blue, green, red, alpha from the low one up: the word in memory is ARGB.
    const ZS_COLOR c = ZS_COLOR::fromU32(0xAABBCCDDu);
    EXPECT_EQ(c.a, 0xAA);
    EXPECT_EQ(c.r, 0xBB);
    EXPECT_EQ(c.g, 0xCC);
    EXPECT_EQ(c.b, 0xDD);
    std::uint32_t word = 0;
    static_assert(sizeof(ZS_COLOR) == 4);
    // Copies the raw bytes to check the layout in memory, which the named fields and toU32 cannot
    // show. The size check above keeps the copy within the object.
    std::memcpy(&word, &c, 4);
    EXPECT_EQ(word, 0xAABBCCDDu);
}

TEST(GeometryText, FloatColourToArgb) {
    struct Case {
        ZS_COLORf colour;
        std::uint32_t argb;
    };
    // Channels are limited to 0 to 1, multiplied by 255 and rounded: 0.5 gives 127.5 and so 0x80,
    // 0.25 gives 63.75 and so 0x40, 0.002 gives 0.51 and so 1, and 0.001 gives 0. Not-a-number
    // ends up as 0.
    const Case cases[] = {
        {{1.5f, 0.5f, -1.0f, 1.0f}, 0xFFFF8000u},
        {{0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
        {{1.0f, 1.0f, 1.0f, 0.25f}, 0x40FFFFFFu},
        {{0.999f, 0.002f, 0.001f, 1.0f}, 0xFFFF0100u},
        {{NAN, 0.0f, 0.0f, 1.0f}, 0xFF000000u},
    };
    for (const Case& c : cases) EXPECT_EQ(c.colour.toArgb(), c.argb) << std::hex << c.argb;
}

TEST(GeometryTransform, TwelveNumberTextInPositionPivotRotationScaleOrder) {
    ZS_TRANSFORM3 t;
    EXPECT_TRUE(t.parse("100 200 0 16 16 0 0 0 0 1 1 1"));
    expectVec(t.position, 100, 200, 0, "position");
    expectVec(t.pivot, 16, 16, 0, "pivot");
    expectVec(t.rotation, 0, 0, 0, "rotation");
    expectVec(t.scale, 1, 1, 1, "scale");

    // The thirteenth number is ignored. The twelve before it differ, so two swapped groups would
    // be noticed.
    EXPECT_TRUE(t.parse("1 2 3 4 5 6 0.5 0.25 0.125 2 3 4 99"));
    expectVec(t.position, 1, 2, 3, "position");
    expectVec(t.pivot, 4, 5, 6, "pivot");
    expectVec(t.rotation, 0.5f, 0.25f, 0.125f, "rotation");
    expectVec(t.scale, 2, 3, 4, "scale");

    ZS_TRANSFORM3 kept = t;
    EXPECT_FALSE(kept.parse("9 9 9 9 9 9 9 9 9 9 9"));  // eleven numbers
    expectVec(kept.position, 1, 2, 3, "after eleven");
    // A null text is refused like one that is too short. The cast selects the overload for C
    // strings.
    EXPECT_FALSE(kept.parse(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(kept.parse("0 0 0 0 0 0 0 0 0 1 1 1"));
}

TEST(GeometryTransform, CopiesLeaveTheTagAlone) {
    ZS_TRANSFORM3 parent;
    ZS_TRANSFORM3 source;
    source.tag = 7;
    source.parse("1 2 3 4 5 6 7 8 9 10 11 12");
    source.parent = &parent;

    // A new copy starts with tag 0 instead of taking the source's 7, while the parent pointer is
    // copied as it is, so both share one parent.
    ZS_TRANSFORM3 copy(source);
    EXPECT_EQ(copy.tag, 0u);
    EXPECT_EQ(copy.parent, &parent);
    expectVec(copy.scale, 10, 11, 12, "copied scale");

    ZS_TRANSFORM3 assigned;
    assigned.tag = 42;
    assigned = source;
    // Assignment keeps the tag the target already had.
    EXPECT_EQ(assigned.tag, 42u);
    expectVec(assigned.position, 1, 2, 3, "assigned position");
    EXPECT_EQ(assigned.parent, &parent);

    // The derived type must follow the same rule and also carry over its own two fractions.
    ZS_TRANSFORM3_AUTO a;
    a.autoX = 0.5f;
    a.autoY = 0.25f;
    a.tag = 3;
    ZS_TRANSFORM3_AUTO b;
    b.tag = 5;
    b = a;
    EXPECT_EQ(b.tag, 5u);
    EXPECT_FLOAT_EQ(b.autoX, 0.5f);
    EXPECT_FLOAT_EQ(b.autoY, 0.25f);
    ZS_TRANSFORM3_AUTO c(a);
    EXPECT_EQ(c.tag, 0u);
    EXPECT_FLOAT_EQ(c.autoY, 0.25f);
}

TEST(GeometryTransform, WorldTransformThroughTheParentChain) {
    ZS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    parent.rotation.z = kPi / 2;
    parent.scale = {2, 2, 1};
    ZS_TRANSFORM3 child;
    child.position = {10, 0, 5};
    child.pivot = {3, 4, 0};
    child.rotation.z = 0.25f;
    child.parent = &parent;

    ZS_TRANSFORM3 world;
    // The child's (10, 0) is scaled by 2 to (20, 0), turned by pi/2 to (0, 20) and moved by (100,
    // 100) to (100, 120). Scales multiply and turns about z add up. The child's pivot takes no
    // part in this.
    child.toWorld(world);
    expectVec(world.position, 100, 120, 5, "child world position");  // z is left alone
    expectVec(world.scale, 2, 2, 1, "child world scale");
    EXPECT_NEAR(world.rotation.z, kPi / 2 + 0.25f, 1e-5f);
    expectVec(world.pivot, 3, 4, 0, "pivot untouched");

    // A grandchild goes through both frames.
    ZS_TRANSFORM3 grandchild;
    grandchild.position = {5, 0, 0};
    grandchild.parent = &child;
    grandchild.toWorld(world);
    // In the child's world frame: scale 2 -> (10, 0), move to (110, 120), rotate about it by
    // pi/2 + 0.25.
    const float a = kPi / 2 + 0.25f;
    expectVec(world.position, 100 + 10 * std::cos(a), 120 + 10 * std::sin(a), 0, "grandchild");

    // Each part of composition can be left out.
    ZS_TRANSFORM3 t;
    t.position = {10, 0, 0};
    // With only the first flag set, (10, 0) is turned to (0, 10) but not scaled. With only the
    // last one set, it is scaled to (20, 0) but not turned. The parent's position is added in both
    // cases.
    t.composeWith(parent, true, false, false);
    expectVec(t.position, 100, 110, 0, "no scale");
    // composeWith changes the transform itself, so the second case needs a fresh one.
    t = ZS_TRANSFORM3();
    t.position = {10, 0, 0};
    t.composeWith(parent, false, false, true);
    expectVec(t.position, 120, 100, 0, "no rotation");
    EXPECT_FLOAT_EQ(t.rotation.z, 0.0f);
}

TEST(GeometryTransform, PointToLocal) {
    ZS_TRANSFORM3 parent;
    parent.position = {200, 100, 0};
    ZS_TRANSFORM3 button;
    button.position = {50, 50, 0};
    button.pivot = {20, 10, 0};
    button.parent = &parent;

    float x = 250, y = 150;  // the world position itself lands on the pivot
    // The point is converted in place, from world coordinates to coordinates in which the button's
    // pivot is (20, 10). The button's world position is (200 + 50, 100 + 50).
    pointToLocal(x, y, button);
    EXPECT_NEAR(x, 20, 1e-4f);
    EXPECT_NEAR(y, 10, 1e-4f);

    button.rotation.z = kPi / 2;
    // Both values must be set again because the first call overwrote them.
    x = 250;
    y = 160;  // 10 below the position: rotated back by pi/2 it is 10 to the right
    pointToLocal(x, y, button);
    EXPECT_NEAR(x, 30, 1e-4f);
    EXPECT_NEAR(y, 10, 1e-4f);
}

TEST(GeometryTransform, AutoPositionFromScreenFractions) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(
        "<r><t auto_x='0.5'>10 20 0 0 0 0 0 0 0 1 1 1</t>"
        "<t auto_y='0.25abc'>10 20 0 0 0 0 0 0 0 1 1 1</t>"
        "<t auto_x=''>10 20 0 0 0 0 0 0 0 1 1 1</t>"
        "<t>10 20 0</t></r>"));
    pugi::xml_node node = doc.child("r").first_child();

    // The screen size starts at the design size until the display mode is set.
    EXPECT_EQ(gScreenWidth, 1024);
    // Holds only as long as nothing that ran earlier in this process has changed the screen size.
    EXPECT_EQ(gScreenHeight, 768);
    ZS_TRANSFORM3_AUTO t;
    // An auto attribute replaces the coordinate from the text by a fraction of the screen: 0.5 x
    // 1024 = 512 across, while y keeps its 20.
    t.load(node, gScreenWidth, gScreenHeight);
    EXPECT_FLOAT_EQ(t.position.x, 512.0f);
    EXPECT_FLOAT_EQ(t.position.y, 20.0f);
    EXPECT_FLOAT_EQ(t.autoX, 0.5f);

    ZS_TRANSFORM3_AUTO u;
    // Moves on to the next element inside the call, so these loads depend on their order.
    // "0.25abc" is read as 0.25, and 0.25 x 768 = 192.
    u.load(node = node.next_sibling(), 1024, 768);
    EXPECT_FLOAT_EQ(u.position.x, 10.0f);
    EXPECT_FLOAT_EQ(u.position.y, 192.0f);

    ZS_TRANSFORM3_AUTO v;
    v.load(node = node.next_sibling(), 1024, 768);
    EXPECT_FLOAT_EQ(v.position.x, 0.0f);  // auto_x without a value: fraction 0

    ZS_TRANSFORM3_AUTO w;
    w.position = {1, 2, 3};
    w.load(node = node.next_sibling(), 1024, 768);
    expectVec(w.position, 1, 2, 3, "short text changes nothing");
}

TEST(GeometryMatrix, FromTransformMovesPivotScalesRotatesAndPlaces) {
    ZS_TRANSFORM3 t;
    t.parse("100 50 0 10 20 0 0 0 0 1 1 1");
    ZS_MATRIX4 m;
    m.fromTransform(t);
    expectVec(m.transformPoint({10, 20, 0}), 100, 50, 0, "pivot lands on the position");
    // The corner lies (-10, -20) from the pivot, and with no turn and scale 1 it lands that far
    // from (100, 50).
    expectVec(m.transformPoint({0, 0, 0}), 90, 30, 0, "corner");

    t.parse("100 50 0 10 20 0 0 0 1.5707963 2 3 1");
    // fromTransform multiplies onto the present content, so the first transform would otherwise
    // still be applied.
    m.setIdentity();
    m.fromTransform(t);
    // (11, 20) is 1 right of the pivot: scale 2 -> (2, 0); rotate pi/2 -> (0, 2); place.
    expectVec(m.transformPoint({11, 20, 0}), 100, 52, 0, "scaled then rotated");
    // (10, 21): 1 below the pivot: scale 3 -> (0, 3); rotate -> (-3, 0).
    expectVec(m.transformPoint({10, 21, 0}), 97, 50, 0, "scaled then rotated y");

    // Steps go in front of what the matrix already holds.
    ZS_MATRIX4 camera;
    // Row 3 holds the translation: the point is first moved by 5 and then by these 1000.
    camera.m[3][0] = 1000;
    ZS_TRANSFORM3 plain;
    plain.position = {5, 0, 0};
    camera.fromTransform(plain);
    expectVec(camera.transformPoint({0, 0, 0}), 1005, 0, 0, "then the existing matrix");
}

// The shortcut for transforms turned about z only must give what the four products give, bit
// for bit, so that vertices do not move by a rounding between the two ways.
TEST(GeometryMatrix, TheMatrixOfATransformAloneEqualsTheProductsToTheBit) {
    std::vector<ZS_TRANSFORM3> cases;
    // Both signs of zero are listed because the final comparison looks at bits, where 0 and -0
    // differ although they compare as equal numbers. The loops below make 6 x 7 x 7 x 5 = 1470
    // transforms.
    const float pivots[] = {0.0f, -0.0f, 16.0f, 7.5f, -3.25f, 511.999f};
    const float turns[] = {0.0f, -0.0f, 0.001f, kPi / 2, kPi, -2.5f, 100.0f};
    const float scales[] = {1.0f, 0.0f, -0.0f, 2.0f, -1.0f, 0.37f, 1e-20f};
    const float places[] = {0.0f, -0.0f, 100.5f, -37.25f, 1e7f};
    for (float p : pivots)
        for (float r : turns)
            for (float k : scales)
                for (float x : places) {
                    ZS_TRANSFORM3 t;
                    t.pivot = {p, -p * 0.5f, 3.0f};
                    t.rotation = {0.0f, 0.0f, r};
                    // A scale of 1 is paired with 1.5 in y, so that mixing up the two axes cannot
                    // go unnoticed.
                    t.scale = {k, k == 1.0f ? 1.5f : k, k == 0.0f ? 1.0f : -0.0f};
                    t.position = {x, -x, x == 0.0f ? -0.0f : 2.0f};
                    cases.push_back(t);
                }
    // Arbitrary values from a fixed sequence.
    std::uint32_t state = 7;
    auto next = [&state](float range) {
        // The unsigned state wraps on overflow. Its upper 24 bits fit a float exactly, so the
        // result lies between -range / 2 and range / 2. The fixed start makes a failure
        // repeatable.
        state = state * 1664525u + 1013904223u;
        return (static_cast<float>(state >> 8) / 16777216.0f - 0.5f) * range;
    };
    for (int i = 0; i < 2000; ++i) {
        ZS_TRANSFORM3 t;
        t.pivot = {next(200), next(200), next(10)};
        // Every third transform has no turn, and below, four out of five keep a z scale of 1.
        t.rotation = {0.0f, 0.0f, i % 3 ? next(20) : 0.0f};
        t.scale = {next(8), next(8), i % 5 ? 1.0f : next(8)};
        t.position = {next(4000), next(4000), next(100)};
        cases.push_back(t);
    }
    // The general way stays for the rest: turns about x or y, and values that are not finite.
    ZS_TRANSFORM3 tilted;
    tilted.rotation = {0.5f, 0.0f, 1.0f};
    tilted.position = {5, 6, 7};
    cases.push_back(tilted);
    tilted.rotation = {0.0f, -0.25f, 0.0f};
    cases.push_back(tilted);
    ZS_TRANSFORM3 endless;
    endless.position = {INFINITY, 1, 0};
    cases.push_back(endless);
    endless.position = {0, 0, 0};
    endless.scale = {NAN, 1, 1};
    cases.push_back(endless);

    for (const ZS_TRANSFORM3& t : cases) {
        ZS_MATRIX4 products;
        products.setIdentity();
        products.fromTransform(t);
        ZS_MATRIX4 direct;
        // Unlike fromTransform, setFromTransform replaces the whole matrix, so this leftover value
        // must disappear.
        direct.m[1][2] = 42.0f;  // whatever the matrix held before
        direct.setFromTransform(t);
        // The byte comparison tells 0 from -0 and also works for not-a-number, which never equals
        // itself.
        ASSERT_EQ(std::memcmp(&products, &direct, sizeof products), 0)
            << "pivot " << t.pivot.x << " " << t.pivot.y << ", turn " << t.rotation.x << " " << t.rotation.y << " "
            << t.rotation.z << ", scale " << t.scale.x << " " << t.scale.y << " " << t.scale.z << ", position "
            << t.position.x << " " << t.position.y << " " << t.position.z;
    }
}

TEST(GeometryMatrix, RotationsAndMultiplicationOrder) {
    ZS_MATRIX4 m;
    m.rotateXYZ(0, 0, kPi / 2);
    expectVec(m.transformPoint({1, 0, 0}), 0, 1, 0, "about z");
    // Rotations accumulate in the matrix, so it is reset before each axis is tested alone.
    m.setIdentity();
    m.rotateXYZ(kPi / 2, 0, 0);
    expectVec(m.transformPoint({0, 1, 0}), 0, 0, 1, "about x");
    m.setIdentity();
    m.rotateXYZ(0, kPi / 2, 0);
    expectVec(m.transformPoint({0, 0, 1}), 1, 0, 0, "about y");

    // Built x first, then y in front, so a point meets y first: (0, 0, 1) -y-> (1, 0, 0) -x->
    // (1, 0, 0); the other order would give (0, -1, 0).
    m.setIdentity();
    m.rotateXYZ(kPi / 2, kPi / 2, 0);
    expectVec(m.transformPoint({0, 0, 1}), 1, 0, 0, "y then x");

    ZS_MATRIX4 a, b, out;
    a.m[3][0] = 5;   // translate
    b.m[0][0] = 2;   // scale x
    // The point (1, 0, 0) becomes 2 by scaling and then 7 by the move; the other order would give
    // (1 + 5) x 2 = 12.
    a.multiply(out, b);  // out = b x a: scale first, then translate
    expectVec(out.transformPoint({1, 0, 0}), 7, 0, 0, "other x this");
    // The result may be written over the left operand, so multiply must not read elements it has
    // already replaced.
    a.multiply(a, b);
    expectVec(a.transformPoint({1, 0, 0}), 7, 0, 0, "in place");
}

TEST(GeometryCurves, CubicBezier) {
    const ZS_VECTOR3 p0{0.1f, 0.2f, 0.3f}, p1{1, 2, 0}, p2{3, 2, 0}, p3{4.7f, 0.9f, 1.1f};
    ZS_VECTOR3 out;
    cubicBezier(out, p0, p1, p2, p3, 0.0f);
    // Compared exactly: at 0 and 1 the curve must give the end points themselves, so that pieces
    // joined there leave no gap.
    EXPECT_EQ(out.x, p0.x);
    EXPECT_EQ(out.z, p0.z);
    cubicBezier(out, p0, p1, p2, p3, 1.0f);
    EXPECT_EQ(out.x, p3.x);
    EXPECT_EQ(out.y, p3.y);
    const ZS_VECTOR3 q0{0, 0, 0}, q1{0, 4, 0}, q2{4, 4, 0}, q3{4, 0, 8};
    // At one half the weights are 1/8, 3/8, 3/8 and 1/8: x = (3 x 4 + 4) / 8 = 2, y = (3 x 4 + 3 x
    // 4) / 8 = 3 and z = 8 / 8 = 1.
    expectVec(cubicBezier(out, q0, q1, q2, q3, 0.5f), 2, 3, 1, "midpoint");
}

TEST(GeometryCurves, VectorAngleStaysInRangeAndNeverNaN) {
    const float full = 2 * kPi;
    struct Case {
        ZS_VECTOR2 a, b;
        float angle;
    };
    // The angle runs from the first vector to the second in the direction from x to y, so swapping
    // the two turns pi/2 into 3 pi/2. The range excludes 0: equal directions give a full turn, and
    // so does a vector of length zero.
    const Case cases[] = {
        {{1, 0}, {0, 1}, kPi / 2},   {{0, 1}, {1, 0}, 3 * kPi / 2}, {{1, 0}, {-1, 0}, kPi},
        {{1, 0}, {1, 0}, full},      {{0, 0}, {1, 0}, full},        {{3, 4}, {0, 0}, full},
        {{2, 2}, {-1, 1}, kPi / 2},
    };
    for (const Case& c : cases) EXPECT_NEAR(vectorAngle(c.a, c.b), c.angle, 1e-5f) << c.a.x << "," << c.a.y;

    // Equal and nearly parallel vectors off the axes: rounding must not give NaN or leave the
    // range (0, 2 pi].
    for (int i = 1; i < 2000; ++i) {
        const ZS_VECTOR2 v{0.001f * static_cast<float>(i), 0.7f + 0.013f * static_cast<float>(i)};
        // Differs from v by about the last bit of x. This turns it slightly backwards, so the true
        // angle is just below a full turn, where rounding could most easily push the result out of
        // range.
        const ZS_VECTOR2 near{v.x * (1 + 1e-7f), v.y};
        for (const ZS_VECTOR2& w : {v, near}) {
            const float angle = vectorAngle(v, w);
            ASSERT_FALSE(std::isnan(angle)) << i;
            ASSERT_GT(angle, 0.0f) << i;
            ASSERT_LE(angle, full) << i;
        }
        EXPECT_FLOAT_EQ(vectorAngle(v, v), full) << i;
    }
}

}  // namespace
