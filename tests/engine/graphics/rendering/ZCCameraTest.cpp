// Camera, projection and letterbox: design pixels land where the screen shows them.
#include "engine/graphics/rendering/ZCCamera.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuDevice.h"
#include "platform/GpuMatrixMath.h"
#include "platform/RecordingDevice.h"

namespace {

// Multiplies the renderer's matrices on the CPU and checks where design points land, using a
// recording device instead of a real GPU. Points are row vectors: matrices apply from left to
// right and the translation sits in elements 12 to 14. This helper copies raw bytes, so ZS_MATRIX4
// must hold its 16 floats in the same order as GpuMatrix. The tests then cover the camera alone,
// the whole chain, the far distance and the full-screen letterbox.
plat::GpuMatrix gpu(const ZEM::ZS_MATRIX4& m) {
    plat::GpuMatrix g;
    std::memcpy(g.m, &m, sizeof g.m);
    return g;
}

// A design point through camera, view and projection to normalised device coordinates.
void toNdc(const ZCRenderer& r, float x, float y, float& nx, float& ny) {
    plat::GpuMatrix all = plat::matrixMultiply(
        plat::matrixMultiply(gpu(r.currentCamera()->matrix), gpu(r.viewMatrix())), gpu(r.projectionMatrix()));
    const float* m = all.m;
    // The point's z is taken as 0, the design plane, so the third row is left out.
    float cx = x * m[0] + y * m[4] + m[12];
    float cy = x * m[1] + y * m[5] + m[13];
    float cw = x * m[3] + y * m[7] + m[15];
    nx = cx / cw;
    ny = cy / cw;
}

std::unique_ptr<ZCRenderer> makeRenderer(float far = 0.0f) {
    auto r = std::make_unique<ZCRenderer>(std::make_unique<plat::RecordingDevice>());
    // EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_EQ(r->init(nullptr, 0.1f, far), 1);
    return r;
}

}  // namespace

TEST(ZCCamera, LooksAtTheDesignScreenFromTheFovDistance) {
    ZCCamera camera(1024, 768);
    EXPECT_FLOAT_EQ(camera.eye.x, 512);
    EXPECT_FLOAT_EQ(camera.eye.y, 384);
    // 384 / tan(22.5 degrees): from here a vertical field of 45 degrees spans exactly 768 units.
    EXPECT_NEAR(camera.eye.z, 927.058, 0.001);
    float m[16];
    std::memcpy(m, &camera.matrix, sizeof m);
    const float expected[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -512, -384, -camera.eye.z, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-4) << i;
}

TEST(ZCCamera, DesignPixelsMapOntoTheWindowedScreen) {
    auto r = makeRenderer();
    // A far distance of 0 lets the renderer derive it: 2 x 384.5 / tan(22.5 degrees), with 384.5
    // half of 769.
    EXPECT_NEAR(r->farDistance(), 1856.53, 0.01);
    plat::GpuMatrix identity;
    EXPECT_EQ(std::memcmp(gpu(r->letterboxMatrix()).m, identity.m, sizeof identity.m), 0);
    const float points[][2] = {{0, 0}, {512, 384}, {1024, 768}, {100, 700}};
    for (const auto& p : points) {
        float nx = 0, ny = 0;
        toNdc(*r, p[0], p[1], nx, ny);
        // The projection's aspect is 1025 / 769, so half the width is about 511.83 units and x = 0
        // lands at about -1.0003, just outside the edge.
        EXPECT_NEAR(nx, (p[0] - 512) / (384.0f * 1025 / 769), 1e-4) << p[0];
        // Design y grows downwards and device y upwards, hence the reversed difference.
        EXPECT_NEAR(ny, (384 - p[1]) / 384.0f, 1e-4) << p[1];
    }
    // The second camera is current after init; a drawable's word (bit 17 clear) picks the first.
    EXPECT_EQ(r->currentCamera(), r->secondCamera());
}

TEST(ZCCamera, FarDistanceGivenToInitIsKept) {
    auto r = makeRenderer(500.0f);
    EXPECT_FLOAT_EQ(r->farDistance(), 500.0f);
    // A change of display mode must not replace the given distance with a derived one.
    r->setDisplayMode(1024, 768, true, true);
    EXPECT_FLOAT_EQ(r->farDistance(), 500.0f);
}

TEST(ZCCamera, LetterboxKeepsTheDesignAspectInFullScreen) {
    struct Case {
        int desktopW, desktopH;
        bool fullScreen, stretch;
        // Expected scales in x and y. 4:3 on 16:9 gives (4/3) / (16/9) = 0.75 in x; on 5:4, (5/4)
        // / (4/3) = 15/16 in y.
        float l00, l11;
    } cases[] = {
        {1920, 1080, true, true, 0.75f, 1.0f},
        {1280, 1024, true, true, 1.0f, 15.0f / 16.0f},
        {2048, 1536, true, true, 1.0f, 1.0f},
        {1920, 1080, true, false, 1.0f, 1.0f},
        {1920, 1080, false, true, 1.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.desktopW << "x" << c.desktopH << " full " << c.fullScreen
                                        << " stretch " << c.stretch);
        // Set before the renderer exists and cleared after the mode switch, so both see this
        // desktop and later cases do not inherit it.
        plat::overrideDesktopSize(c.desktopW, c.desktopH);
        auto r = makeRenderer();
        r->setDisplayMode(1024, 768, c.fullScreen, c.stretch);
        plat::overrideDesktopSize(0, 0);
        const plat::GpuMatrix letterbox = gpu(r->letterboxMatrix());
        const float* l = letterbox.m;
        EXPECT_FLOAT_EQ(l[0], c.l00);
        EXPECT_FLOAT_EQ(l[5], c.l11);
        if (c.fullScreen && c.stretch) {
            EXPECT_EQ(r->backBufferWidth(), c.desktopW);
            int w = 0, h = 0;
            r->device()->backBufferSize(w, h);
            EXPECT_EQ(w, c.desktopW);
            EXPECT_EQ(h, c.desktopH);
        }
    }
}
