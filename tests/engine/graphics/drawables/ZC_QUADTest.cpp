// Quads: vertices and texture coordinates, transforms and their ownership, hot spots, frame
// strips (plain and rotated), tiling, and drawing through the renderer (recorded and on GL).
#include "engine/graphics/drawables/ZC_QUAD.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuDevice.h"
#include "platform/GpuImage.h"
#include "platform/GpuTestWindow.h"
#include "platform/RecordingDevice.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

using namespace ZEM;

namespace {

// Checks quads in three ways: the fields after a call, the transformed vertices that a recording
// device receives, and the pixels of a real OpenGL frame. Setup takes size, texture and a
// rectangle of the texture from a ZS_QUAD_FRAME; selecting a frame, tiling or drawing a region
// then rewrites the texture coordinates from that rectangle. Position, rotation, scale and pivot
// live in a transform that the quad either owns or borrows. Drawing only adds to the renderer's
// batch, so a test has to flush before it looks at the output.
struct UV {
    float u, v;
};

// Expected values go round the quad as the vertices do: top left, top right, bottom right, bottom
// left of the picture. For a rotated frame the picture's corners keep this order and only their
// place in the texture changes.
void expectUVs(const ZC_QUAD& q, const UV (&expected)[4]) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(q.vertices[i].u, expected[i].u, 1e-6) << "vertex " << i;
        EXPECT_NEAR(q.vertices[i].v, expected[i].v, 1e-6) << "vertex " << i;
    }
}

// The size is what the quad measures on screen and is independent of the rectangle, which is in
// fractions of the texture.
ZS_QUAD_FRAME frameOf(ZS_TEXTURE* t, float w, float h, float u0, float v0, float u1, float v1, bool rotated) {
    ZS_QUAD_FRAME f;
    f.texture = t;
    f.width = w;
    f.height = h;
    f.u0 = u0, f.v0 = v0, f.u1 = u1, f.v1 = v1;
    f.rotated = rotated;
    return f;
}

class QuadTest : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        RecordingRendererTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code would go on to use a renderer that may not be there.
        if (HasFatalFailure()) return;
        texture = renderer->createTexture(100, 50);
        // Keeps whatever creating the texture recorded out of what the tests look at.
        device->clearLog();
    }
    // The vertices of the one draw the batch makes (then the log is cleared).
    std::vector<ZS_VERTEX> drawnVertices() {
        renderer->flush();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_EQ(device->draws.size(), 1u);
        std::vector<ZS_VERTEX> v = meshVertices(device->draws.size() - 1);
        device->clearLog();
        return v;
    }
    ZS_TEXTURE* texture = nullptr;
};

}  // namespace

TEST_F(QuadTest, ANewQuad) {
    ZC_QUAD q;
    EXPECT_EQ(q.flags, 0x2432u);
    EXPECT_EQ(q.vertexCount, 4);
    EXPECT_EQ(q.indexCount, 6);
    const std::uint16_t table[6] = {0, 1, 2, 0, 2, 3};
    EXPECT_EQ(std::memcmp(q.indices, table, sizeof table), 0);
    EXPECT_EQ(q.texture, nullptr);
    EXPECT_EQ(q.transform, nullptr);
    EXPECT_EQ(q.vertices[2].color, 0u);
    // Both a missing frame and a frame without a texture are refused with -1.
    EXPECT_EQ(q.setup(nullptr), -1);
    ZS_QUAD_FRAME noTexture;
    EXPECT_EQ(q.setup(&noTexture), -1);

    ZC_QUAD whole(texture, nullptr);
    EXPECT_FLOAT_EQ(whole.width(), 100);
    EXPECT_FLOAT_EQ(whole.height(), 50);
    // Passing no transform makes the quad create one and own it. Such a quad also starts white,
    // while the default one above starts with colour 0.
    ASSERT_NE(whole.transform, nullptr);
    EXPECT_TRUE(whole.ownsTransform);
    EXPECT_EQ(whole.vertices[3].color, 0xffffffffu);
    expectUVs(whole, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

TEST_F(QuadTest, TransformOwnership) {
    ZC_QUAD q(texture, nullptr);
    ASSERT_TRUE(q.ownsTransform);
    ZS_TRANSFORM3 mine;
    q.setTransform(&mine);  // the owned one goes (the sanitizer build checks it is freed)
    EXPECT_EQ(q.transform, &mine);
    // The caller's transform is on the stack here, so the quad must never free it; ownsTransform
    // records that.
    EXPECT_FALSE(q.ownsTransform);
    // Set up again without a transform: it keeps the caller's.
    ZS_QUAD_FRAME f = frameOf(texture, 10, 10, 0, 0, 1, 1, false);
    q.setup(&f);
    EXPECT_EQ(q.transform, &mine);
    // Null does not leave the quad without a transform: it goes back to a new one of its own, with
    // scale 1 and position 0.
    q.setTransform(nullptr);
    EXPECT_NE(q.transform, &mine);
    EXPECT_TRUE(q.ownsTransform);
    EXPECT_FLOAT_EQ(q.transform->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(q.transform->position.x, 0.0f);
}

TEST_F(QuadTest, HotSpotsPlaceThePivot) {
    ZC_QUAD q(texture, nullptr);
    struct Case {
        int hotSpot;
        float x, y;
    } cases[] = {{HS_UL, 0, 0}, {HS_MU, 50, 0}, {HS_UR, 100, 0}, {HS_ML, 0, 25}, {HS_MID, 50, 25},
                 {HS_MR, 100, 25}, {HS_DL, 0, 50}, {HS_MD, 50, 50}, {HS_DR, 100, 50}};
    for (const auto& c : cases) {
        q.setHotSpot(3, 4, c.hotSpot);
        // The pivot is the given offset plus the spot's place on the 100 x 50 quad, so HS_MR with
        // the offset (3, 4) gives (103, 29).
        EXPECT_FLOAT_EQ(q.transform->pivot.x, 3 + c.x) << c.hotSpot;
        EXPECT_FLOAT_EQ(q.transform->pivot.y, 4 + c.y) << c.hotSpot;
    }
    q.setHotSpot(0, 0, HS_MID);
    for (int outside : {-1, 9, 100}) {
        // A code outside 0 to 8 changes nothing, and the offset 7, 7 is ignored as well: the pivot
        // stays at the (50, 25) set before the loop.
        q.setHotSpot(7, 7, outside);
        EXPECT_FLOAT_EQ(q.transform->pivot.x, 50) << outside;
        EXPECT_FLOAT_EQ(q.transform->pivot.y, 25) << outside;
    }
}

TEST_F(QuadTest, FrameStrips) {
    ZC_QUAD q;
    ZS_QUAD_FRAME strip = frameOf(texture, 20, 20, 0, 0, 1, 0.25f, false);
    q.setup(&strip);
    // The rectangle given to setup is one whole row of the strip. Index 5 of 4 is column 5 % 4 = 1
    // and row 5 / 4 = 1, so u starts at 0.25 and v moves down by one row height of 0.25.
    q.selectFrame(4, 5);  // second row, second frame
    expectUVs(q, {{0.25f, 0.25f}, {0.5f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.5f}});
    ZS_QUAD_FRAME button = frameOf(texture, 20, 20, 0, 0, 1, 1, false);
    q.setup(&button);
    q.selectFrame(5, 2);  // the pressed frame of a five-frame button
    expectUVs(q, {{0.4f, 0}, {0.6f, 0}, {0.6f, 1}, {0.4f, 1}});
    q.selectFrame(0, 1);  // no strip: unchanged
    expectUVs(q, {{0.4f, 0}, {0.6f, 0}, {0.6f, 1}, {0.4f, 1}});
    // The same strip stored rotated at (0.5, 0)..(0.75, 1): the picture's x runs down v from 1.
    ZS_QUAD_FRAME turned = frameOf(texture, 20, 20, 0.5f, 0, 0.75f, 1, true);
    q.setup(&turned);
    expectUVs(q, {{0.5f, 1}, {0.5f, 0}, {0.75f, 0}, {0.75f, 1}});
    // The picture's width runs along v from 1 downwards, so frame 2 of 5 goes from 1 - 2/5 = 0.6
    // to 1 - 3/5 = 0.4, and u keeps its full range.
    q.selectFrame(5, 2);
    expectUVs(q, {{0.5f, 0.6f}, {0.5f, 0.4f}, {0.75f, 0.4f}, {0.75f, 0.6f}});
    // Frames are cut from the rectangle given to setup and not from the last selection; otherwise
    // this one would be a fifth of a fifth.
    q.selectFrame(5, 0);
    expectUVs(q, {{0.5f, 1}, {0.5f, 0.8f}, {0.75f, 0.8f}, {0.75f, 1}});
}

TEST_F(QuadTest, TilingRepeatsTheRectangleOverTheSize) {
    ZC_QUAD q;
    ZS_QUAD_FRAME f = frameOf(texture, 250.7f, 75, 0, 0, 1, 1, false);  // 100 x 50 texture
    q.setup(&f);
    q.tileTexCoords();
    // The width loses its fraction first: 250 / 100 = 2.5 repeats across, and 75 / 50 = 1.5 down.
    expectUVs(q, {{0, 0}, {2.5f, 0}, {2.5f, 1.5f}, {0, 1.5f}});
    ZS_QUAD_FRAME r = frameOf(texture, 200, 100, 0, 0, 0.5f, 0.5f, true);
    q.setup(&r);
    q.tileTexCoords();
    // Rotated: the height runs along u (over the texture's width), the width along v.
    expectUVs(q, {{0, 2}, {0, 0}, {0.5f, 0}, {0.5f, 2}});
}

TEST_F(QuadTest, UntexturedQuadsDrawInTheirColour) {
    ZC_QUAD q(texture, nullptr);
    EXPECT_EQ(q.bindTexture(nullptr), 1);
    // Only the bit 0x400 differs from the word of a textured quad; it goes with the texture and
    // comes back when one is bound again.
    EXPECT_EQ(q.flags, 0x2032u);
    q.setColor(0xff00ff00);
    q.draw();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, nullptr);
    EXPECT_EQ(q.bindTexture(texture), 1);
    EXPECT_EQ(q.flags, 0x2432u);
}

TEST_F(QuadTest, DrawAtLeavesTheTransformAsItWas) {
    ZC_QUAD q(texture, nullptr);
    q.transform->position = {1, 2, 3};
    q.transform->rotation = {0.1f, 0.2f, 0.3f};
    q.transform->scale = {4, 5, 6};
    q.transform->pivot = {50, 25, 0};
    // The last argument is the y scale, and 0 there means the same as x, so this draws at (2, 2).
    // The call borrows the transform's position, rotation and scale, and they must read as before
    // once it returns.
    q.drawAt(10, 20, 0.5f, 2, 0);
    EXPECT_FLOAT_EQ(q.transform->position.x, 1);
    EXPECT_FLOAT_EQ(q.transform->position.z, 3);
    EXPECT_FLOAT_EQ(q.transform->rotation.y, 0.2f);
    EXPECT_FLOAT_EQ(q.transform->rotation.z, 0.3f);
    EXPECT_FLOAT_EQ(q.transform->scale.y, 5);
    EXPECT_FLOAT_EQ(q.transform->scale.z, 6);
    // Drawn with scale (2, 2) and rotation 0.5 about the pivot, which lands on (10, 20).
    auto v = drawnVertices();
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    // Vertex 0 is (-50, -25) from the pivot, scaled by 2 and rotated (row vectors).
    float dx = -100, dy = -50;
    // With cos 0.5 = 0.878 and sin 0.5 = 0.479 the corner lands at about (-53.8, -71.8).
    EXPECT_NEAR(v[0].x, 10 + dx * c - dy * s, 1e-3);
    EXPECT_NEAR(v[0].y, 20 + dx * s + dy * c, 1e-3);
    // A parent is ignored.
    ZS_TRANSFORM3 parent;
    parent.position = {500, 500, 0};
    q.transform->parent = &parent;
    q.transform->pivot = {0, 0, 0};
    q.drawAt(10, 20, 0, 1, 1);
    v = drawnVertices();
    // With the pivot at 0 and scale 1 the top left corner is the given point itself, and the
    // bottom is 20 + 50 = 70. Had the parent counted, both would be 500 further on.
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[2].y, 70);
}

TEST_F(QuadTest, DrawRegionShowsAPartAtTheGivenSize) {
    ZC_QUAD q;
    ZS_QUAD_FRAME f = frameOf(texture, 100, 50, 0.5f, 0.5f, 1, 1, false);
    q.setup(&f);
    q.transform->pivot = {50, 25, 0};
    q.drawRegion(30, 40, 0.25f, 0.5f, 0.75f, 1, 8, 12);
    // The region is in fractions of the frame's own rectangle, which starts at 0.5 and is 0.5
    // wide: left is 0.5 + 0.25 * 0.5 = 0.625, and top is 0.5 + 0.5 * 0.5 = 0.75.
    expectUVs(q, {{0.625f, 0.75f}, {0.875f, 0.75f}, {0.875f, 1}, {0.625f, 1}});
    // The pivot is moved to the corner and stays there after the call, so (30, 40) is the top left
    // point and 8 x 12 ends at (38, 52).
    EXPECT_FLOAT_EQ(q.transform->pivot.x, 0);
    auto v = drawnVertices();
    EXPECT_FLOAT_EQ(v[0].x, 30);
    EXPECT_FLOAT_EQ(v[0].y, 40);
    EXPECT_FLOAT_EQ(v[2].x, 38);
    EXPECT_FLOAT_EQ(v[2].y, 52);
    // Rotated: u takes top and bottom, v takes 1 - left and 1 - right.
    ZS_QUAD_FRAME r = frameOf(texture, 100, 50, 0, 0, 1, 1, true);
    q.setup(&r);
    q.drawRegion(0, 0, 0.25f, 0.5f, 0.75f, 1, 8, 12);
    expectUVs(q, {{0.5f, 0.75f}, {0.5f, 0.25f}, {1, 0.25f}, {1, 0.75f}});
}

TEST_F(QuadTest, AParentPlacesTheQuad) {
    ZS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    ZS_TRANSFORM3 child;
    child.position = {10, 0, 0};
    child.parent = &parent;
    ZC_QUAD q(texture, &child);
    q.draw();
    auto v = drawnVertices();
    // No hot spot was set and the pivot is at 0, so the top left corner is simply the sum of both
    // positions.
    EXPECT_FLOAT_EQ(v[0].x, 110);
    EXPECT_FLOAT_EQ(v[0].y, 100);
}

// On the OpenGL device: hot spots and frames as a player sees them.
TEST(QuadPixels, HotSpotsAndFramesOnScreen) {
    plat::GpuTestWindow window(1024, 768);
    ASSERT_NE(window.nativeWindow(), nullptr);
    ZCRenderer renderer;
    ASSERT_EQ(renderer.init(window.nativeWindow(), 0.1f, 0.0f), 1);
    ASSERT_EQ(renderer.beginFrame(), 1);
    // A strip of four frames, each 2 x 1 texels: red, green, blue, white.
    ZS_TEXTURE* strip = renderer.createTexture(8, 1);
    const std::uint32_t colours[4] = {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff};
    std::uint32_t pixels[8];
    // Each colour fills two neighbouring texels, hence i / 2.
    for (int i = 0; i < 8; ++i) pixels[i] = colours[i / 2];
    ASSERT_TRUE(renderer.fillTexture(strip, pixels));
    ZC_QUAD q;
    ZS_QUAD_FRAME f = frameOf(strip, 40, 20, 0, 0, 1, 1, false);
    q.setup(&f);
    // Without point filtering, texels at a frame's edge would blend with the next frame's colour
    // and the exact comparisons below would fail.
    q.flags = (q.flags & ~static_cast<std::uint32_t>(RF_FILTER_MASK)) | 0x10;  // point filter
    q.selectFrame(4, 2);                       // blue
    q.transform->position = {200, 100, 0};
    q.setHotSpot(0, 0, HS_MID);                // centred on (200, 100)
    q.draw();
    // The same quad is changed and drawn again before the flush, so the first draw has to have put
    // its own vertices into the batch.
    q.selectFrame(4, 1);                       // green
    q.transform->position = {300, 300, 0};
    q.setHotSpot(0, 0, HS_DR);                 // bottom right corner on (300, 300)
    q.draw();
    renderer.flush();
    std::vector<std::uint8_t> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.device()->readPixels(frame, w, h));
    // Four bytes per pixel with red first, rows from the top; the result is packed as 0xRRGGBB.
    auto rgb = [&](int x, int y) {
        const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * w + x) * 4];
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    // The blue quad is 40 x 20 around (200, 100) and covers 180 to 220 by 90 to 110. The probes
    // lie just inside two corners, then just outside each side, where the background shows.
    EXPECT_EQ(rgb(181, 91), 0x0000ffu);
    EXPECT_EQ(rgb(218, 108), 0x0000ffu);
    EXPECT_EQ(rgb(178, 100), 0x444444u);
    EXPECT_EQ(rgb(222, 100), 0x444444u);
    EXPECT_EQ(rgb(200, 88), 0x444444u);
    EXPECT_EQ(rgb(200, 111), 0x444444u);
    // With its bottom right corner on (300, 300) the green quad covers 260 to 300 by 280 to 300.
    EXPECT_EQ(rgb(261, 281), 0x00ff00u);
    EXPECT_EQ(rgb(298, 298), 0x00ff00u);
    EXPECT_EQ(rgb(302, 298), 0x444444u);
    EXPECT_EQ(rgb(298, 302), 0x444444u);
    // The picture is written only after a failure, so that the frame can be looked at.
    if (::testing::Test::HasFailure()) {
        auto dir = ztest::binaryDir() / "test-output";
        std::filesystem::create_directories(dir);
        plat::writePng((dir / "QuadPixels.HotSpotsAndFramesOnScreen.png").string(), frame.data(), w, h);
    }
    EXPECT_EQ(renderer.endFrame(), 0);
}
