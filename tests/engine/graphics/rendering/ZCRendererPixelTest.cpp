// The renderer on the OpenGL device (Mesa, SDL's off-screen driver): what a player would see,
// read back from the back buffer. GL samples at pixel centres (x + 0.5, y + 0.5); the design
// aspect 1025 / 769 moves a design pixel by at most 0.17 px, so the pixels checked keep that
// far from edges. A failing test leaves its frame as a PNG in the build tree's test-output.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuDevice.h"
#include "platform/GpuImage.h"
#include "platform/GpuTestWindow.h"
#include "tests/support/TestPaths.h"

using namespace ZEM;

namespace {

constexpr std::uint32_t kBack = 0x444444;
constexpr std::uint32_t kUntextured = 0x2032;  // alpha blending, triangles, no texture
constexpr std::uint32_t kPointFilter = 0x2412;  // textured, point filter
constexpr std::uint32_t kQuadWord = 0x2432;

struct Particle {
    ZS_POINT_VERTEX head;
    Particle* next = nullptr;
};

class RendererPixelTest : public ::testing::Test {
protected:
    void start(int desktopW = 0, int desktopH = 0, bool fullScreen = false) {
        plat::overrideDesktopSize(desktopW, desktopH);
        // The off-screen driver keeps a window's surface at the size it was made with, so a
        // full-screen test makes its window at the desktop size.
        window = fullScreen ? std::make_unique<plat::GpuTestWindow>(desktopW, desktopH)
                            : std::make_unique<plat::GpuTestWindow>(1024, 768);
        ASSERT_NE(window->nativeWindow(), nullptr);
        renderer = std::make_unique<ZCRenderer>();
        ASSERT_EQ(renderer->init(window->nativeWindow(), 0.1f, 0.0f), 1);
        renderer->setDisplayMode(1024, 768, fullScreen, true);
        ASSERT_EQ(renderer->beginFrame(), 1);
    }
    void TearDown() override {
        if (HasFailure() && !frame.empty()) {
            auto dir = ztest::binaryDir() / "test-output";
            std::filesystem::create_directories(dir);
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string path = (dir / (std::string(info->test_suite_name()) + "." + info->name() + ".png")).string();
            plat::writePng(path, frame.data(), frameW, frameH);
            std::fprintf(stderr, "frame saved as %s\n", path.c_str());
        }
        renderer.reset();
        window.reset();
        plat::overrideDesktopSize(0, 0);
    }
    void quad(float x, float y, float w, float h, std::uint32_t colour, ZS_TEXTURE* texture,
              std::uint32_t word, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
        ZS_VERTEX v[4];
        const float corner[4][4] = {{x, y, u0, v0}, {x + w, y, u1, v0}, {x + w, y + h, u1, v1}, {x, y + h, u0, v1}};
        for (int i = 0; i < 4; ++i) {
            v[i].x = corner[i][0];
            v[i].y = corner[i][1];
            v[i].u = corner[i][2];
            v[i].v = corner[i][3];
            v[i].color = colour;
        }
        static const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->submit(v, texture, &word, 4, indices, 6);
    }
    // Draws what is batched and reads the back buffer.
    void grab() {
        renderer->flush();
        ASSERT_TRUE(renderer->device()->readPixels(frame, frameW, frameH));
    }
    std::uint32_t at(int x, int y) const {
        const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * frameW + x) * 4];
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    // RGB within `tolerance` per channel.
    ::testing::AssertionResult near(int x, int y, std::uint32_t rgb, int tolerance = 2) const {
        std::uint32_t got = at(x, y);
        for (int shift : {16, 8, 0}) {
            int a = (got >> shift) & 0xff, b = (rgb >> shift) & 0xff;
            if (std::abs(a - b) > tolerance)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                     << got << ", expected " << rgb;
        }
        return ::testing::AssertionSuccess();
    }
    // Full screen on a desktop of w x h: one white untextured quad over the whole design
    // screen, read back.
    void drawDesignScreenOnDesktop(int w, int h) {
        start(w, h, true);
        EXPECT_EQ(renderer->beginFrame(), -1);  // the frame begun before the switch is still open
        ASSERT_EQ(renderer->endFrame(), 0);
        ASSERT_EQ(renderer->beginFrame(), 1);
        quad(0, 0, 1024, 768, 0xffffffff, nullptr, kUntextured);
        grab();
        ASSERT_EQ(frameW, w);
        ASSERT_EQ(frameH, h);
    }
    ZS_TEXTURE* texture(int w, int h, std::vector<std::uint32_t> argb) {
        ZS_TEXTURE* t = renderer->createTexture(w, h);
        EXPECT_TRUE(renderer->fillTexture(t, argb.data()));
        return t;
    }

    std::unique_ptr<plat::GpuTestWindow> window;
    std::unique_ptr<ZCRenderer> renderer;
    std::vector<std::uint8_t> frame;
    int frameW = 0, frameH = 0;
};

}  // namespace

TEST_F(RendererPixelTest, AnEmptyFrameIsTheClearColour) {
    start();
    grab();
    ASSERT_EQ(frameW, 1024);
    ASSERT_EQ(frameH, 768);
    int wrong = 0;
    for (int y = 0; y < frameH; ++y)
        for (int x = 0; x < frameW; ++x) wrong += at(x, y) != kBack;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(renderer->endFrame(), 0);
}

TEST_F(RendererPixelTest, DesignPixelsAreScreenPixels) {
    start();
    const int spots[][2] = {{0, 0}, {1023, 767}, {1023, 0}, {0, 767}, {512, 384}, {100, 37}};
    for (const auto& s : spots) quad(float(s[0]), float(s[1]), 1, 1, 0xffffffff, nullptr, kUntextured);
    grab();
    for (const auto& s : spots) {
        EXPECT_TRUE(near(s[0], s[1], 0xffffff)) << s[0] << "," << s[1];
        // Its neighbours stay clear (towards the inside of the screen).
        int nx = s[0] == 1023 ? s[0] - 1 : s[0] + 1;
        int ny = s[1] == 767 ? s[1] - 1 : s[1] + 1;
        EXPECT_TRUE(near(nx, s[1], kBack)) << s[0] << "," << s[1];
        EXPECT_TRUE(near(s[0], ny, kBack)) << s[0] << "," << s[1];
    }
}

TEST_F(RendererPixelTest, TexturedQuadsAndBlending) {
    start();
    // 2x2 texture: red, green / blue, white; drawn 64 x 64 with point filtering.
    ZS_TEXTURE* t = texture(2, 2, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff});
    quad(100, 100, 64, 64, 0xffffffff, t, kPointFilter);
    // Vertex colour modulates: half-grey tint.
    quad(200, 100, 64, 64, 0xff808080, t, kPointFilter);
    // Alpha blending: half-transparent red over the clear colour.
    quad(300, 100, 32, 32, 0x80ff0000, nullptr, kUntextured);
    // Additive: half-transparent green added to the clear colour.
    quad(400, 100, 32, 32, 0x8000ff00, nullptr, kUntextured | RF_ADDITIVE);
    // Blending off: the alpha is ignored.
    quad(500, 100, 32, 32, 0x200000ff, nullptr, kUntextured | RF_BLEND_OFF);
    // And back on for the next word.
    quad(600, 100, 32, 32, 0x80ff0000, nullptr, kUntextured);
    // A texture made from an image in memory, linear filtering (anisotropic word) inside it.
    std::vector<std::uint8_t> rgba(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        rgba[i * 4 + 0] = 10;
        rgba[i * 4 + 1] = 200;
        rgba[i * 4 + 2] = 30;
        rgba[i * 4 + 3] = 255;
    }
    auto dir = ztest::freshTempDir("pixel_png");
    ASSERT_TRUE(plat::writePng((dir / "i.png").string(), rgba.data(), 4, 4));
    ZS_TEXTURE* image = renderer->loadTexture((dir / "i.png").string());
    ASSERT_EQ(image->width, 4);
    quad(700, 100, 40, 40, 0xffffffff, image, kQuadWord);
    grab();
    EXPECT_TRUE(near(116, 116, 0xff0000));
    EXPECT_TRUE(near(148, 116, 0x00ff00));
    EXPECT_TRUE(near(116, 148, 0x0000ff));
    EXPECT_TRUE(near(148, 148, 0xffffff));
    EXPECT_TRUE(near(99, 116, kBack));
    EXPECT_TRUE(near(165, 116, kBack));
    EXPECT_TRUE(near(248, 148, 0x808080));
    EXPECT_TRUE(near(216, 116, 0x800000));
    EXPECT_TRUE(near(316, 116, 0xa12222));
    EXPECT_TRUE(near(416, 116, 0x44c444));
    EXPECT_TRUE(near(516, 116, 0x0000ff));
    EXPECT_TRUE(near(616, 116, 0xa12222));
    EXPECT_TRUE(near(720, 120, 0x0ac81e));
}

TEST_F(RendererPixelTest, ClampAndWrapAddressing) {
    start();
    // 2x1: red | blue, drawn with u from 0 to 2.
    ZS_TEXTURE* t = texture(2, 1, {0xffff0000, 0xff0000ff});
    quad(100, 100, 128, 16, 0xffffffff, t, kPointFilter, 0, 0, 2, 1);            // clamp
    quad(100, 200, 128, 16, 0xffffffff, t, kPointFilter | 0x8000, 0, 0, 2, 1);   // wrap u
    quad(300, 100, 16, 128, 0xffffffff, t, kPointFilter | 0x10000, 0, 0, 1, 2);  // wrap v only
    grab();
    EXPECT_TRUE(near(110, 108, 0xff0000));
    EXPECT_TRUE(near(150, 108, 0x0000ff));
    EXPECT_TRUE(near(180, 108, 0x0000ff));  // u 1.25 clamps to the last texel
    EXPECT_TRUE(near(220, 108, 0x0000ff));
    EXPECT_TRUE(near(180, 208, 0xff0000));  // u 1.25 wraps to the first
    EXPECT_TRUE(near(220, 208, 0x0000ff));
    // Wrapping v does not wrap u: the left column stays red all the way down.
    EXPECT_TRUE(near(302, 110, 0xff0000));
    EXPECT_TRUE(near(302, 220, 0xff0000));
    EXPECT_TRUE(near(313, 220, 0x0000ff));
}

TEST_F(RendererPixelTest, PointSpritesShowTheirTextureUpright) {
    start();
    ZS_TEXTURE* t = texture(2, 2, {0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffffff});
    quad(10, 10, 4, 4, 0xffffffff, nullptr, kUntextured);
    renderer->flush();
    Particle p[2];
    p[0].head = {300, 300, 0, 16, 0xffffffff};
    p[1].head = {500, 300, 0, 8, 0xff808080};
    p[0].next = &p[1];
    std::uint32_t word = 0x3406 & ~RF_ADDITIVE;  // blending, point filter, textured, point sprites
    word = (word & ~RF_FILTER_MASK) | 0x10;
    renderer->drawPoints(&p[0], t, &word);
    grab();
    EXPECT_TRUE(near(296, 296, 0xff0000));
    EXPECT_TRUE(near(304, 296, 0x00ff00));
    EXPECT_TRUE(near(296, 304, 0x0000ff));
    EXPECT_TRUE(near(304, 304, 0xffffff));
    EXPECT_TRUE(near(290, 300, kBack));
    EXPECT_TRUE(near(310, 300, kBack));
    EXPECT_TRUE(near(502, 302, 0x808080));
    EXPECT_TRUE(near(506, 300, kBack));
    // The quads after the particles draw as before.
    quad(600, 600, 8, 8, 0xffffffff, nullptr, kUntextured);
    grab();
    EXPECT_TRUE(near(604, 604, 0xffffff));
}

TEST_F(RendererPixelTest, FullScreenOnAWideDesktopHasBarsLeftAndRight) {
    ASSERT_NO_FATAL_FAILURE(drawDesignScreenOnDesktop(1920, 1080));
    EXPECT_TRUE(near(237, 540, kBack));
    EXPECT_TRUE(near(243, 540, 0xffffff));
    EXPECT_TRUE(near(1676, 540, 0xffffff));
    EXPECT_TRUE(near(1683, 540, kBack));
    EXPECT_TRUE(near(960, 0, 0xffffff));
    EXPECT_TRUE(near(960, 1079, 0xffffff));
}

TEST_F(RendererPixelTest, FullScreenOnATallDesktopHasBarsTopAndBottom) {
    ASSERT_NO_FATAL_FAILURE(drawDesignScreenOnDesktop(1280, 1024));
    EXPECT_TRUE(near(640, 30, kBack));
    EXPECT_TRUE(near(640, 34, 0xffffff));
    EXPECT_TRUE(near(640, 989, 0xffffff));
    EXPECT_TRUE(near(640, 993, kBack));
    EXPECT_TRUE(near(1, 500, 0xffffff));
    EXPECT_TRUE(near(1278, 500, 0xffffff));
}

TEST_F(RendererPixelTest, TexturesFromTheLoadingThreadDrawOnTheMainThread) {
    start();
    auto dir = ztest::freshTempDir("pixel_thread");
    std::vector<std::uint8_t> rgba(6 * 6 * 4);
    for (int i = 0; i < 36; ++i) {
        rgba[i * 4 + 0] = 250, rgba[i * 4 + 1] = 100, rgba[i * 4 + 2] = 0, rgba[i * 4 + 3] = 255;
    }
    std::string path = (dir / "t.png").string();
    ASSERT_TRUE(plat::writePng(path, rgba.data(), 6, 6));
    ZS_TEXTURE* loaded = nullptr;
    ZS_TEXTURE* filled = nullptr;
    std::thread loader([&] {
        loaded = renderer->loadTexture(path);
        filled = renderer->createTexture(2, 2);
        const std::uint32_t cyan[4] = {0xff00ffff, 0xff00ffff, 0xff00ffff, 0xff00ffff};
        renderer->fillTexture(filled, cyan);
    });
    loader.join();
    ASSERT_NE(loaded, renderer->defaultTexture());
    quad(100, 100, 30, 30, 0xffffffff, loaded, kPointFilter);
    quad(200, 100, 30, 30, 0xffffffff, filled, kPointFilter);
    grab();
    EXPECT_TRUE(near(115, 115, 0xfa6400));
    EXPECT_TRUE(near(215, 115, 0x00ffff));
    // Destroyed on the loading thread: the GL object goes at the next frame's start.
    std::thread destroyer([&] { EXPECT_EQ(renderer->releaseTexture(loaded), 1); });
    destroyer.join();
    ASSERT_EQ(renderer->endFrame(), 0);
    ASSERT_EQ(renderer->beginFrame(), 1);
    quad(200, 200, 30, 30, 0xffffffff, filled, kPointFilter);
    grab();
    EXPECT_TRUE(near(215, 215, 0x00ffff));
}
