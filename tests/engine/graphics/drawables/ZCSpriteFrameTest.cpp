// Nine-part frames: borders, the stretched middle and edges, anchoring around the frame's
// position, addressing and skipped parts.
#include "engine/graphics/drawables/ZCSpriteFrame.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

// Builds nine-part frames out of 10 x 10 textures and checks the sizes prepare gives the parts and
// the area they cover once drawn. A test first gives textures to the parts it wants, then sets the
// size, calls prepare and draws. The corners keep their size and set the borders, while the edges
// and the middle fill what is left. Parts hang on the frame's transform, and the frame's position
// is the centre of the drawn area.
class SpriteFrameTest : public dtest::RecordingScene {
protected:
    void SetUp() override {
        RecordingScene::SetUp();
        tile = renderer->createTexture(10, 10);
    }
    // Gives the listed parts a 10 x 10 texture.
    void give(std::initializer_list<ZCSpriteFrame::Part> parts) {
        for (auto p : parts) frame.part(p).setTexture(tile);
    }
    // Left, top, right, bottom over every vertex drawn.
    std::array<float, 4> drawnBounds() {
        device->clearLog();
        frame.draw();
        renderer->flush();
        // Starts turned inside out, so the first vertex sets all four sides. With nothing drawn
        // the bounds stay that way and no expected rectangle matches.
        std::array<float, 4> b{1e9f, 1e9f, -1e9f, -1e9f};
        for (size_t d = 0; d < device->draws.size(); ++d)
            for (const ZS_VERTEX& v : meshVertices(d)) {
                b[0] = std::min(b[0], v.x);
                b[1] = std::min(b[1], v.y);
                b[2] = std::max(b[2], v.x);
                b[3] = std::max(b[3], v.y);
            }
        return b;
    }
    ZS_TEXTURE* tile = nullptr;
    ZCSpriteFrame frame;
};

using P = ZCSpriteFrame;

}  // namespace

TEST_F(SpriteFrameTest, StretchesTheMiddleAndEdgesToTheRequestedSize) {
    give({P::UL, P::UP, P::UR, P::RT, P::DR, P::DN, P::DL, P::LT, P::MID});
    frame.setSize(100, 60);
    frame.transform().position = {200, 150, 0};
    frame.prepare();
    // The minimum is the two borders without any middle: 10 + 10 each way. The middle then gets
    // 100 - 20 = 80 by 60 - 20 = 40.
    EXPECT_EQ(frame.minWidth(), 20);
    EXPECT_EQ(frame.minHeight(), 20);
    EXPECT_EQ(frame.part(P::MID).width(), 80);
    EXPECT_EQ(frame.part(P::MID).height(), 40);
    EXPECT_EQ(frame.part(P::UP).width(), 80);
    EXPECT_EQ(frame.part(P::UP).height(), 10);
    EXPECT_EQ(frame.part(P::LT).height(), 40);
    EXPECT_FLOAT_EQ(frame.part(P::MID).mesh().vertices[2].u, 8);  // tiled: 80 / 10
    const auto b = drawnBounds();
    // Half the size lies on each side of the position: 200 - 50 = 150 and 200 + 50 = 250, 150 - 30
    // = 120 and 150 + 30 = 180.
    EXPECT_FLOAT_EQ(b[0], 150);
    EXPECT_FLOAT_EQ(b[1], 120);
    EXPECT_FLOAT_EQ(b[2], 250);
    EXPECT_FLOAT_EQ(b[3], 180);
    // Corners clamp, edges and middle wrap: the three addressing words make separate draws.
    EXPECT_GE(device->draws.size(), 3u);
}

TEST_F(SpriteFrameTest, MinimumSizeAndAddressing) {
    give({P::UL, P::UP, P::UR, P::RT, P::DR, P::DN, P::DL, P::LT, P::MID});
    frame.prepare();  // width -1 and height 0: the minimum
    EXPECT_EQ(frame.width(), 20);
    EXPECT_EQ(frame.height(), 20);
    // The addressing value has one bit per direction. The middle wraps both ways (3), the upper
    // and lower edges only along u (1), the left edge only along v (2), and corners clamp (0).
    EXPECT_EQ(frame.part(P::MID).mesh().flags & RF_ADDRESS_MASK, 3u << RF_ADDRESS_SHIFT);
    EXPECT_EQ(frame.part(P::UP).mesh().flags & RF_ADDRESS_MASK, 1u << RF_ADDRESS_SHIFT);
    EXPECT_EQ(frame.part(P::DN).mesh().flags & RF_ADDRESS_MASK, 1u << RF_ADDRESS_SHIFT);
    EXPECT_EQ(frame.part(P::LT).mesh().flags & RF_ADDRESS_MASK, 2u << RF_ADDRESS_SHIFT);
    EXPECT_EQ(frame.part(P::UL).mesh().flags & RF_ADDRESS_MASK, 0u);
    // The parent link is what makes the parts follow when only the frame's transform is moved.
    EXPECT_EQ(frame.part(P::UL).transform()->parent, &frame.transform());
}

TEST_F(SpriteFrameTest, WithoutMiddleTheEdgesGiveTheInnerSize) {
    give({P::UL, P::UP, P::UR, P::RT, P::DR, P::DN, P::DL, P::LT});
    frame.setSize(100, 60);
    frame.prepare();
    const auto b = drawnBounds();
    // The outer size is still the full 100 x 60 around the origin, so the edges must have been
    // stretched to 80 and 40 with no middle to measure from.
    EXPECT_FLOAT_EQ(b[0], -50);
    EXPECT_FLOAT_EQ(b[1], -30);
    EXPECT_FLOAT_EQ(b[2], 50);
    EXPECT_FLOAT_EQ(b[3], 30);
}

TEST_F(SpriteFrameTest, PartsWithoutTextureAreSkipped) {
    give({P::UP, P::DN, P::MID});
    frame.setSize(100, 60);
    frame.prepare();  // no corners: no borders
    EXPECT_EQ(frame.part(P::MID).width(), 100);
    EXPECT_EQ(frame.part(P::MID).height(), 60);
    device->clearLog();
    const int before = renderer->submissions();
    frame.draw();
    // Counts submissions rather than device draws, since batching may merge parts into one draw.
    // Three parts have a texture, so three are submitted.
    EXPECT_EQ(renderer->submissions() - before, 3);
}
