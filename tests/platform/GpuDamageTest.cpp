// Where two recorded frames differ, as the GL device redraws it: on a 100 x 100 target under an
// identity transform, where a vertex at (x, y) in normalised coordinates lands on pixel
// ((x + 1) * 50, (y + 1) * 50).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/GpuDamage.h"
#include "platform/GpuDrawList.h"

namespace {

using plat::GpuDamage;
using plat::GpuDrawList;
using plat::GpuRect;

struct Vertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex) == 36);

// A quad in target pixels (origin bottom left), as two indexed triangles.
void quad(std::vector<Vertex>& vertices, std::vector<std::uint16_t>& indices, float x0, float y0, float x1,
          float y1, std::uint32_t colour) {
    const auto base = static_cast<std::uint16_t>(vertices.size());
    auto at = [](float p) { return p / 50.0f - 1.0f; };
    vertices.push_back({at(x0), at(y0), 0, 0, 0, 0, colour, 0, 0});
    vertices.push_back({at(x1), at(y0), 0, 0, 0, 0, colour, 1, 0});
    vertices.push_back({at(x1), at(y1), 0, 0, 0, 0, colour, 1, 1});
    vertices.push_back({at(x0), at(y1), 0, 0, 0, 0, colour, 0, 1});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + i));
}

// A frame of one batch of quads; each quad is x0, y0, x1, y1, colour.
struct Quad {
    float x0, y0, x1, y1;
    std::uint32_t colour;
};

void addBatch(GpuDrawList& list, const std::vector<Quad>& quads, std::uint32_t textureVersion = 0) {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    for (const Quad& q : quads) quad(vertices, indices, q.x0, q.y0, q.x1, q.y1, q.colour);
    plat::GpuDrawState state;
    state.textureSerial = 7;
    state.textureVersion = textureVersion;
    list.add(state, plat::GpuLayout::Mesh, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
             static_cast<int>(indices.size()), plat::GpuPrimitive::Triangles, static_cast<int>(indices.size() / 3));
}

GpuDrawList frame(const std::vector<std::vector<Quad>>& batches, std::uint32_t clear = 0xff000000u,
                  std::uint32_t textureVersion = 0) {
    GpuDrawList list;
    list.begin(100, 100);
    list.clear(clear, 1.0f, 0);
    for (const auto& batch : batches) addBatch(list, batch, textureVersion);
    return list;
}

bool covers(const std::vector<GpuRect>& rects, const GpuRect& want) {
    for (const GpuRect& r : rects)
        if (r.x0 <= want.x0 && r.y0 <= want.y0 && r.x1 >= want.x1 && r.y1 >= want.y1) return true;
    return false;
}
long long areaOf(const std::vector<GpuRect>& rects) {
    long long area = 0;
    for (const GpuRect& r : rects) area += r.area();
    return area;
}

// A field of 10 x 10 cells of 8 pixels, one batch.
std::vector<Quad> field(int changedCell = -1, std::uint32_t changedColour = 0) {
    std::vector<Quad> cells;
    for (int i = 0; i < 100; ++i) {
        const float x = 10.0f + (i % 10) * 8.0f, y = 10.0f + (i / 10) * 8.0f;
        cells.push_back({x, y, x + 8, y + 8, i == changedCell ? changedColour : 0xff808080u});
    }
    return cells;
}

// `count` quads of 4 pixels in a row at height `y`, every 6 pixels from x = 2; `skip` is left out.
std::vector<Quad> strip(int count, float y = 2, int skip = -1) {
    std::vector<Quad> quads;
    for (int i = 0; i < count; ++i)
        if (i != skip) quads.push_back({2.0f + i * 6.0f, y, 6.0f + i * 6.0f, y + 4, 0xffc0c0c0u});
    return quads;
}

}  // namespace

TEST(GpuDamage, FramesThatDifferInPlacesRedrawThosePlacesBeforeAndAfter) {
    const Quad bar{0, 40, 100, 44, 0xffffff00};
    const Quad movedBar{0, 80, 100, 84, 0xffffff00};
    const Quad button{60, 60, 70, 70, 0xff0000ff};
    struct Case {
        std::string what;
        GpuDrawList before, after;
        std::vector<GpuRect> mustCover;  // each within one rectangle
        long long maxArea;
    };
    const Case cases[] = {
        {"nothing changed", frame({field()}), frame({field()}), {}, 0},
        // One cell of the batch: its own place, not the field's.
        {"a cell in a batch", frame({field()}), frame({field(37, 0xffffffff)}), {{66, 34, 74, 42}}, 20 * 20},
        // The bar crosses the target: its old and its new place, as two rectangles, not their union.
        {"a bar that moved", frame({field(), {bar}}), frame({field(), {movedBar}}), {{0, 40, 100, 44}, {0, 80, 100, 84}},
         2 * 100 * 10},
        {"a window drawn on top", frame({field()}), frame({field(), {button}}), {{60, 60, 70, 70}}, 16 * 16},
        {"a window gone", frame({field(), {button}}), frame({field()}), {{60, 60, 70, 70}}, 16 * 16},
        // A draw added between two that stay: both ends of the lists still pair.
        {"a draw in between", frame({field(), {bar}}), frame({field(), {button}, {bar}}), {{60, 60, 70, 70}}, 16 * 16},
        // Batches on either side of the field that gain a quad (cells opened, a trail): the new
        // quads' places, never the unchanged field between them.
        {"batches around the field that grew", frame({strip(3), field(), strip(2, 94)}),
         frame({strip(4), field(), strip(3, 94)}), {{20, 2, 24, 6}, {14, 94, 18, 98}}, 2 * 10 * 10},
        {"a quad gone from the middle of a batch", frame({field(), strip(5)}), frame({field(), strip(5, 2, 2)}),
         {{14, 2, 18, 6}}, 10 * 10},
        // Under the same texture with a newer image: all of that draw.
        {"a texture's new image", frame({{button}}, 0xff000000u, 1), frame({{button}}, 0xff000000u, 2),
         {{60, 60, 70, 70}}, 16 * 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GpuDamage damage = GpuDamage::between(c.before, c.after);
        EXPECT_FALSE(damage.whole);
        for (const GpuRect& want : c.mustCover) EXPECT_TRUE(covers(damage.rects, want));
        EXPECT_LE(areaOf(damage.rects), c.maxArea);
        EXPECT_LE(damage.rects.size(), static_cast<std::size_t>(GpuDamage::kMaxRects));
    }
}

TEST(GpuDamage, WhatChangesEveryPixelOrMostOfThemIsDrawnWhole) {
    std::vector<Quad> faded = field();
    for (Quad& q : faded) q.colour = 0x80808080u;
    GpuDrawList uncleared;
    uncleared.begin(100, 100);
    addBatch(uncleared, field());
    struct Case {
        std::string what;
        GpuDrawList before, after;
    };
    const Case cases[] = {
        {"another clear colour", frame({field()}), frame({field()}, 0xff101010u)},
        {"every cell faded", frame({field()}), frame({faded})},
        {"a frame that did not start with a clear", frame({field()}), uncleared},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(GpuDamage::between(c.before, c.after).whole);
    }
}

TEST(GpuDamage, BoundsReachAroundWhatAVertexCanTouch) {
    GpuDrawList list = frame({{{20, 20, 30, 30, 0xffffffffu}}});
    const GpuRect bounds = list.draws()[0].bounds;
    EXPECT_TRUE(covers({bounds}, {20, 20, 30, 30}));
    EXPECT_LE(bounds.area(), 16 * 16);
    // A point sprite of 10 pixels reaches 5 around its centre.
    struct Point {
        float x, y, z, size;
        std::uint32_t colour;
    };
    const Point point{0.0f, 0.0f, 0.0f, 10.0f, 0xffffffffu};
    list.add(plat::GpuDrawState{}, plat::GpuLayout::Point, &point, 1, nullptr, 0, plat::GpuPrimitive::Points, 1);
    EXPECT_TRUE(covers({list.draws()[1].bounds}, {45, 45, 55, 55}));
    // Behind the eye (w below 0) nothing can be said: the whole target.
    plat::GpuDrawState behind;
    behind.mvp.m[15] = -1.0f;
    list.add(behind, plat::GpuLayout::Point, &point, 1, nullptr, 0, plat::GpuPrimitive::Points, 1);
    EXPECT_EQ(list.draws()[2].bounds, (GpuRect{0, 0, 100, 100}));
    // Wholly outside the target: nothing.
    GpuDrawList outside = frame({{{200, 200, 210, 210, 0xffffffffu}}});
    EXPECT_TRUE(outside.draws()[0].bounds.empty());
}

// A batch's primitives share vertices; each is bounded by its own three, and one that names a
// vertex the draw does not have may reach anywhere, as may the draw.
TEST(GpuDamage, EachPrimitiveOfABatchIsBoundedByItsOwnVertices) {
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    quad(vertices, indices, 10, 10, 20, 20, 0xffffffffu);
    quad(vertices, indices, 70, 60, 80, 90, 0xffffffffu);
    struct Case {
        const char* what;
        std::uint16_t lastIndex;  // of the second quad's second triangle
        bool reachesAnywhere;
    };
    const GpuRect whole{0, 0, 100, 100};
    for (const Case& c : {Case{"its own vertices", 7, false}, Case{"an index past the vertices", 8, true}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint16_t> named = indices;
        named.back() = c.lastIndex;
        GpuDrawList list;
        list.begin(100, 100);
        list.clear(0xff000000u, 1.0f, 0);
        list.add(plat::GpuDrawState{}, plat::GpuLayout::Mesh, vertices.data(), static_cast<int>(vertices.size()),
                 named.data(), static_cast<int>(named.size()), plat::GpuPrimitive::Triangles, 4);
        const auto& draw = list.draws()[0];
        const GpuRect* primitives = list.primitiveBoundsOf(0);
        EXPECT_TRUE(covers({primitives[0]}, {10, 10, 20, 20}));
        EXPECT_LE(primitives[0].area(), 16 * 16);
        EXPECT_TRUE(covers({primitives[2]}, {70, 60, 80, 90}));
        EXPECT_LE(primitives[2].area(), 16 * 36);
        EXPECT_EQ(list.primitiveBounds(draw, 3), primitives[3]);
        if (c.reachesAnywhere) {
            EXPECT_EQ(primitives[3], whole);
            EXPECT_EQ(draw.bounds, whole);
        } else {
            EXPECT_EQ(primitives[3], primitives[2]);
            EXPECT_TRUE(covers({draw.bounds}, {10, 10, 80, 90}));
            EXPECT_LE(draw.bounds.area(), 76 * 86);
        }
    }
}

TEST(GpuDamage, NearbyRectanglesJoinAndTheRestAreCappedInNumber) {
    // Overlapping and touching ones become one; far ones stay apart.
    auto joined = GpuDamage::merge({{0, 0, 10, 10}, {5, 5, 15, 15}, {15, 0, 20, 10}, {80, 80, 90, 90}}, 8);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_TRUE(covers(joined, {0, 0, 20, 15}));
    EXPECT_TRUE(covers(joined, {80, 80, 90, 90}));
    // Two long bars that cross stay two: their union would be all the target.
    auto crossed = GpuDamage::merge({{0, 40, 100, 46}, {50, 0, 56, 100}}, 8);
    EXPECT_EQ(crossed.size(), 2u);
    EXPECT_LE(areaOf(crossed), 2 * 600);
    // Twenty scattered ones: at most the cap, still covering each.
    std::vector<GpuRect> scattered;
    for (int i = 0; i < 20; ++i) scattered.push_back({(i % 5) * 200, (i / 5) * 200, (i % 5) * 200 + 4, (i / 5) * 200 + 4});
    auto capped = GpuDamage::merge(scattered, 8);
    EXPECT_LE(capped.size(), 8u);
    for (const GpuRect& r : scattered) EXPECT_TRUE(covers(capped, r));
}

// The pixels an opaque quad surely paints, which a place redrawn inside them needs no clear for.
TEST(GpuDrawList, ASolidCoverIsTheInnerPixelsOfAnUnblendedUprightQuad) {
    struct Case {
        std::string what;
        std::vector<Vertex> corners;  // in target pixels through `quad`'s mapping
        std::vector<std::uint16_t> indices;
        bool blend;
        GpuRect want;
    };
    auto corners = [](float x0, float y0, float x1, float y1) {
        std::vector<Vertex> v;
        std::vector<std::uint16_t> unused;
        quad(v, unused, x0, y0, x1, y1, 0xff000000u);
        return v;
    };
    const std::vector<std::uint16_t> diagonal{0, 1, 2, 0, 2, 3};
    std::vector<Vertex> pulled = corners(10, 10, 60, 40);
    pulled[2].x += 0.5f;  // the top right corner 25 pixels further right: the box inside stays
    std::vector<Vertex> diamond = corners(10, 10, 90, 90);
    diamond[0].x = diamond[2].x = 0.0f;  // (50, 10), (90, 50), (50, 90), (10, 50)
    diamond[1].y = diamond[3].y = 0.0f;
    diamond[1].x = 0.8f;
    diamond[3].x = -0.8f;
    diamond[0].y = -0.8f;
    diamond[2].y = 0.8f;
    const Case cases[] = {
        {"an upright quad on pixel edges", corners(10, 10, 60, 40), diagonal, false, {10, 10, 60, 40}},
        // The renderer's screen quads land a fraction of a pixel off the edges.
        {"a quad a little beyond the target", corners(-0.17f, 0.0001f, 100.17f, 99.9999f), diagonal, false,
         {0, 0, 100, 100}},
        {"pixels whose centres it misses", corners(10.6f, 10, 20.4f, 20), diagonal, false, {11, 10, 20, 20}},
        {"blended", corners(10, 10, 60, 40), diagonal, true, {}},
        {"triangles that do not share a diagonal", corners(10, 10, 60, 40), {0, 1, 2, 1, 2, 3}, false, {}},
        {"a corner pulled outwards", pulled, diagonal, false, {10, 10, 60, 40}},
        {"a diamond", diamond, diagonal, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpuDrawList list;
        list.begin(100, 100);
        list.clear(0xff000000u, 1.0f, 0);
        plat::GpuDrawState state;
        state.blend = c.blend;
        list.add(state, plat::GpuLayout::Mesh, c.corners.data(), 4, c.indices.data(), 6, plat::GpuPrimitive::Triangles,
                 2);
        EXPECT_EQ(list.solidCover(list.draws().front()), c.want);
    }
}
