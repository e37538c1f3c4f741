// The area a draw covers on the back buffer, as the devices sum it per frame: whole and clipped
// quads, indexed and plain triangles, overlaps counted twice, and draws that cover nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/GpuCoverage.h"
#include "platform/RecordingDevice.h"

namespace {

constexpr int kWidth = 200, kHeight = 100;

// Pixels to clip space, y down, as the renderer's screen projection maps them.
plat::GpuMatrix pixelProjection() {
    plat::GpuMatrix m;
    m.m[0] = 2.0f / kWidth;
    m.m[5] = -2.0f / kHeight;
    m.m[12] = -1.0f;
    m.m[13] = 1.0f;
    return m;
}

// Mesh vertices (36 bytes: position, normal, colour, u v) at the given x, y pairs.
std::vector<std::uint8_t> meshVertices(const std::vector<float>& xy) {
    std::vector<std::uint8_t> bytes(xy.size() / 2 * 36, 0);
    for (std::size_t i = 0; i < xy.size() / 2; ++i) {
        const float position[3] = {xy[i * 2], xy[i * 2 + 1], 0.0f};
        std::memcpy(bytes.data() + i * 36, position, sizeof position);
    }
    return bytes;
}

// Two triangles of a rectangle, as four corners and six indices.
std::vector<float> rect(float x0, float y0, float x1, float y1) { return {x0, y0, x1, y0, x1, y1, x0, y1}; }
const std::uint16_t kQuadIndices[] = {0, 1, 2, 0, 2, 3};

}  // namespace

TEST(GpuCoverage, CountsThePixelsATriangleDrawCoversClippedToTheBackBuffer) {
    const plat::GpuMatrix identity;
    const struct {
        const char* what;
        std::vector<float> corners;
        int quads;
        double pixels;
    } cases[] = {
        {"the whole screen", rect(0, 0, kWidth, kHeight), 1, kWidth * kHeight},
        {"a 10 x 20 rectangle", rect(5, 5, 15, 25), 1, 200},
        {"half off the left edge", rect(-50, 0, 50, 100), 1, 5000},
        {"larger than the screen", rect(-100, -100, 400, 300), 1, kWidth * kHeight},
        {"wholly off screen", rect(300, 0, 400, 100), 1, 0},
        {"two quads over one another", [] {
             std::vector<float> two = rect(0, 0, 100, 100);
             std::vector<float> second = rect(50, 0, 150, 100);
             two.insert(two.end(), second.begin(), second.end());
             return two;
         }(), 2, 20000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> vertices = meshVertices(c.corners);
        std::vector<std::uint16_t> indices;
        for (int q = 0; q < c.quads; ++q)
            for (std::uint16_t i : kQuadIndices) indices.push_back(static_cast<std::uint16_t>(i + q * 4));
        EXPECT_NEAR(plat::coveredPixels(identity, identity, pixelProjection(), kWidth, kHeight, plat::GpuLayout::Mesh,
                                        vertices.data(), c.quads * 4, indices.data(), int(indices.size()),
                                        plat::GpuPrimitive::Triangles, c.quads * 2),
                    c.pixels, 0.01);
    }
}

TEST(GpuCoverage, TheWorldMovesTheDrawAndOnlyTrianglesWithinTheCountsCover) {
    const plat::GpuMatrix identity;
    plat::GpuMatrix shift;  // 150 pixels to the right: half the rectangle leaves the screen
    shift.m[12] = 150.0f;
    const std::vector<std::uint8_t> quad = meshVertices(rect(0, 0, 100, 100));
    EXPECT_NEAR(plat::coveredPixels(shift, identity, pixelProjection(), kWidth, kHeight, plat::GpuLayout::Mesh,
                                    quad.data(), 4, kQuadIndices, 6, plat::GpuPrimitive::Triangles, 2),
                5000, 0.01);
    // One of the two triangles asked for: half the quad.
    EXPECT_NEAR(plat::coveredPixels(identity, identity, pixelProjection(), kWidth, kHeight, plat::GpuLayout::Mesh,
                                    quad.data(), 4, kQuadIndices, 6, plat::GpuPrimitive::Triangles, 1),
                5000, 0.01);
    // Plain triangles without indices; an index past the vertices is left out.
    const std::vector<std::uint8_t> triangle = meshVertices({0, 0, 100, 0, 0, 100});
    EXPECT_NEAR(plat::coveredPixels(identity, identity, pixelProjection(), kWidth, kHeight, plat::GpuLayout::Mesh,
                                    triangle.data(), 3, nullptr, 0, plat::GpuPrimitive::Triangles, 1),
                5000, 0.01);
    const std::uint16_t outside[] = {0, 1, 7};
    EXPECT_EQ(plat::coveredPixels(identity, identity, pixelProjection(), kWidth, kHeight, plat::GpuLayout::Mesh,
                                  triangle.data(), 3, outside, 3, plat::GpuPrimitive::Triangles, 1),
              0.0);
    // Lines and points cover nothing here.
    EXPECT_EQ(plat::coveredPixels(identity, identity, pixelProjection(), kWidth, kHeight, plat::GpuLayout::Mesh,
                                  quad.data(), 4, nullptr, 0, plat::GpuPrimitive::Lines, 2),
              0.0);
}

// The recording device sums a frame's draws when asked and keeps the sum of the frame presented.
TEST(GpuCoverage, TheRecordingDeviceSumsTheAreaOfEachPresentedFrame) {
    plat::RecordingDevice device(plat::GpuMode{false, kWidth, kHeight});
    device.setProjection(pixelProjection());
    const std::vector<std::uint8_t> quad = meshVertices(rect(0, 0, 100, 100));
    auto frame = [&](int draws) {
        device.beginScene();
        for (int i = 0; i < draws; ++i)
            device.draw(plat::GpuLayout::Mesh, quad.data(), 4, kQuadIndices, 6, plat::GpuPrimitive::Triangles, 2);
        device.endScene();
        device.present();
    };
    frame(2);
    EXPECT_EQ(device.lastFrameDrawnPixels(), 0.0) << "counting is off by default";
    device.countDrawnArea(true);
    frame(3);
    EXPECT_NEAR(device.lastFrameDrawnPixels() / (kWidth * kHeight), 1.5, 1e-6);
    frame(1);
    EXPECT_NEAR(device.lastFrameDrawnPixels() / (kWidth * kHeight), 0.5, 1e-6);
    EXPECT_EQ(device.presentedFrames(), 3u);
}
