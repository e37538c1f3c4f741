// The GPU layer on its own: image decoding, the texture queue of the device (creation on any
// thread, upload on the owning one) and the OpenGL back-end drawing into an off-screen window.
#include "platform/GpuDevice.h"

#include <gtest/gtest.h>
#include <SDL.h>
#include <epoxy/gl.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/GlStreamBuffer.h"
#include "platform/GpuImage.h"
#include "platform/GpuMatrixMath.h"
#include "platform/GpuTestWindow.h"
#include "platform/PlatformEvents.h"
#include "platform/RecordingDevice.h"
#include "tests/support/TestPaths.h"

namespace {

// A small RGBA image encoded as PNG in memory.
std::vector<std::uint8_t> pngBytes(int w, int h, const std::vector<std::uint8_t>& rgba) {
    auto dir = ztest::freshTempDir("gpu_png");
    std::string path = (dir / "image.png").string();
    EXPECT_TRUE(plat::writePng(path, rgba.data(), w, h));
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(plat::readFileBytes(path, bytes));
    return bytes;
}

// A real 8 x 8 PNG whose header is changed to declare `w` x `h` pixels (the chunk's CRC made
// to match), so its few bytes of pixel data no longer fit the size.
std::vector<std::uint8_t> pngDeclaring(std::uint32_t w, std::uint32_t h) {
    auto bytes = pngBytes(8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 77));
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put32(16, w);  // after the signature, the IHDR chunk's length and type
    put32(20, h);
    put32(29, static_cast<std::uint32_t>(crc32(0, bytes.data() + 12, 17)));
    return bytes;
}

#if defined(__SANITIZE_ADDRESS__)
// The largest block allocated while `watching`, through the sanitizer's allocation hooks.
std::atomic<bool> watching{false};
std::atomic<std::size_t> largestBlock{0};
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
void noteBlock(const volatile void*, std::size_t size) {
    if (!watching) return;
    std::size_t seen = largestBlock.load();
    while (size > seen && !largestBlock.compare_exchange_weak(seen, size)) {
    }
}
void ignoreFree(const volatile void*) {}
#endif

struct MeshVertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t colour;
    float u, v;
};
static_assert(sizeof(MeshVertex) == 36);

}  // namespace

TEST(GpuImage, HeaderAndPixelsOfAPng) {
    std::vector<std::uint8_t> rgba(100 * 37 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7);
    auto bytes = pngBytes(100, 37, rgba);
    plat::GpuImageInfo info;
    ASSERT_TRUE(plat::readImageInfo(bytes.data(), bytes.size(), info));
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 37);
    EXPECT_EQ(info.mipLevels, 1);
    std::vector<std::uint8_t> decoded;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::decodeImage(bytes.data(), bytes.size(), 16384, decoded, w, h));
    EXPECT_EQ(decoded, rgba);  // same size, same row order
}

TEST(GpuImage, TheOtherFormatsDecodeAtTheirOwnSize) {
    auto dir = ztest::freshTempDir("gpu_formats");
    std::vector<std::uint8_t> rgba(33 * 17 * 4, 90);
    struct Case {
        const char* name;
        int (*write)(const std::string& path, const std::uint8_t* rgba);
    } cases[] = {
        {"image.bmp", [](const std::string& p, const std::uint8_t* d) { return stbi_write_bmp(p.c_str(), 33, 17, 4, d); }},
        {"image.tga", [](const std::string& p, const std::uint8_t* d) { return stbi_write_tga(p.c_str(), 33, 17, 4, d); }},
        {"image.jpg", [](const std::string& p, const std::uint8_t* d) { return stbi_write_jpg(p.c_str(), 33, 17, 4, d, 90); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = (dir / c.name).string();
        ASSERT_NE(c.write(path, rgba.data()), 0);
        std::vector<std::uint8_t> bytes, decoded;
        ASSERT_TRUE(plat::readFileBytes(path, bytes));
        plat::GpuImageInfo info;
        ASSERT_TRUE(plat::readImageInfo(bytes.data(), bytes.size(), info));
        EXPECT_EQ(info.width, 33);
        EXPECT_EQ(info.height, 17);
        int w = 0, h = 0;
        ASSERT_TRUE(plat::decodeImage(bytes.data(), bytes.size(), 16384, decoded, w, h));
        EXPECT_EQ(decoded.size(), rgba.size());
    }
}

TEST(GpuImage, BadDataIsRefused) {
    std::vector<std::uint8_t> rgba(8 * 8 * 4, 200);
    auto png = pngBytes(8, 8, rgba);
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + png.size() / 2);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"junk", {1, 2, 3, 4}},
        {"truncated png", truncated},
        // A short, malformed PNM file that made the decoder read past its end.
        {"pnm past its end", {0x50, 0x36, 0x36, 0x31, 0x0a, 0x32, 0x36, 0x23, 0x3f, 0x52, 0x41, 0x36, 0x45, 0x44, 0x4e,
                              0x41, 0x49, 0x43, 0x31, 0x8d, 0x50, 0x36, 0x36, 0x31, 0x0a, 0x32, 0x36, 0x36, 0x31, 0x8d}},
        {"well-formed pnm", {'P', '6', ' ', '1', ' ', '1', ' ', '2', '5', '5', '\n', 1, 2, 3}},
        {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, ';'}},
        {"hdr", {'#', '?', 'R', 'A', 'D', 'I', 'A', 'N', 'C', 'E', '\n'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out;
        int w = 0, h = 0;
        EXPECT_FALSE(plat::decodeImage(c.bytes.data(), c.bytes.size(), 16384, out, w, h));
    }
    plat::GpuImageInfo info;
    EXPECT_FALSE(plat::readImageInfo(nullptr, 0, info));
    std::vector<std::uint8_t> bytes;
    EXPECT_FALSE(plat::readFileBytes("", bytes));
    EXPECT_FALSE(plat::readFileBytes(ztest::freshTempDir("gpu_folder").string(), bytes));
    EXPECT_FALSE(plat::readFileBytes("/no/such/file.png", bytes));
}

// An 8 x 8 PNG with one byte of its compressed pixels changed, so that the deflate stream no
// longer ends: the decoder took what followed as zero bits and grew its output to 2 GB. Such a
// file is refused before the decoder sees it; the file it was made from still decodes.
TEST(GpuImage, PixelDataThatDoesNotEndIsRefusedBeforeDecoding) {
    const std::vector<std::uint8_t> endless = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
        0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x08, 0x08, 0x06, 0x00, 0x00, 0x00, 0xc4, 0x0f, 0xbe, 0x8b, 0x7c,
        0x00, 0x00, 0x5f, 0x49, 0x44, 0x41, 0x54, 0x78, 0x5e, 0x63, 0xfc, 0xff, 0xff, 0x3f, 0x03, 0x14, 0x30,
        0x02, 0x69, 0x26, 0x28, 0xfb, 0x1f, 0x90, 0x06, 0x4b, 0xb0, 0x40, 0x05, 0x98, 0x81, 0xb4, 0x00, 0x10,
        0xf3, 0x43, 0xf9, 0x1f, 0x81, 0xf4, 0x07, 0x20, 0xfe, 0x0b, 0x52, 0xc0, 0x08, 0x95, 0x54, 0x05, 0xd2,
        0xcc, 0x50, 0x05, 0xb7, 0x81, 0x34, 0x08, 0xbf, 0x63, 0x81, 0x1a, 0xcb, 0x0f, 0x95, 0x0c, 0x80, 0x2a,
        0xd8, 0x00, 0xa4, 0x5f, 0x81, 0x4c, 0x81, 0xd9, 0xc9, 0x80, 0x0b, 0x80, 0x1c, 0x09, 0xb2, 0x42, 0x08,
        0x6a, 0x02, 0x86, 0x15, 0x30, 0x5f, 0xe0, 0x74, 0x24, 0x41, 0x6f, 0x02, 0x00, 0xa2, 0x57, 0x1f, 0x17,
        0x7a, 0x78, 0xdb, 0x58, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    std::vector<std::uint8_t> out;
    int w = 0, h = 0;
#if defined(__SANITIZE_ADDRESS__)
    static const int installed = __sanitizer_install_malloc_and_free_hooks(noteBlock, ignoreFree);
    ASSERT_NE(installed, 0);
    largestBlock = 0;
    watching = true;
#endif
    EXPECT_FALSE(plat::decodeImage(endless.data(), endless.size(), 16384, out, w, h));
#if defined(__SANITIZE_ADDRESS__)
    watching = false;
    EXPECT_LT(largestBlock.load(), std::size_t(1) << 20);
#endif
    // A whole stream decodes as before.
    std::vector<std::uint8_t> rgba(37 * 23 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 13);
    const auto whole = pngBytes(37, 23, rgba);
    ASSERT_TRUE(plat::decodeImage(whole.data(), whole.size(), 16384, out, w, h));
    EXPECT_EQ(out, rgba);
}

TEST(GpuImage, DeclaredSizesBeyondTheLimitsAreRefusedBeforeDecoding) {
    auto fine = pngDeclaring(8, 8);
    std::vector<std::uint8_t> out;
    int w = 0, h = 0;
    ASSERT_TRUE(plat::decodeImage(fine.data(), fine.size(), 8, out, w, h));
    EXPECT_FALSE(plat::decodeImage(fine.data(), fine.size(), 7, out, w, h));

#if defined(__SANITIZE_ADDRESS__)
    static const int installed = __sanitizer_install_malloc_and_free_hooks(noteBlock, ignoreFree);
    ASSERT_NE(installed, 0);
#endif
    struct Case {
        const char* name;
        std::uint32_t width, height;
    } cases[] = {
        {"wider than the device", 30000, 2000},
        {"taller than the device", 2000, 16385},
        {"both sides at the device's limit, too many pixels", 16384, 16384},
        {"within the sides, beyond the pixel budget", 9000, 9000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = pngDeclaring(c.width, c.height);
        plat::GpuImageInfo info;
        ASSERT_TRUE(plat::readImageInfo(bytes.data(), bytes.size(), info));
        EXPECT_EQ(info.width, static_cast<int>(c.width));
#if defined(__SANITIZE_ADDRESS__)
        largestBlock = 0;
        watching = true;
#endif
        EXPECT_FALSE(plat::decodeImage(bytes.data(), bytes.size(), 16384, out, w, h));
        plat::RecordingDevice device;
        EXPECT_EQ(device.createTextureFromMemory(bytes.data(), bytes.size(), nullptr), nullptr);
#if defined(__SANITIZE_ADDRESS__)
        watching = false;
        // Decoding would have reserved the declared size (hundreds of megabytes) first.
        EXPECT_LT(largestBlock.load(), std::size_t(1) << 20);
#endif
    }
}

TEST(GpuMatrixMath, ViewAndProjectionBuilders) {
    plat::GpuMatrix view = plat::matrixYawPitchRoll(3.14159265f, 0.0f, 3.14159265f);
    const float diag[16] = {1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(view.m[i], diag[i], 1e-6f) << i;
    plat::GpuMatrix p = plat::matrixPerspectiveFovLH(3.14159265f / 4, 2.0f, 1.0f, 11.0f);
    EXPECT_NEAR(p.m[5], 1.0f / std::tan(3.14159265f / 8), 1e-5f);
    EXPECT_NEAR(p.m[0], p.m[5] / 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.m[10], 1.1f);
    EXPECT_FLOAT_EQ(p.m[11], 1.0f);
    EXPECT_FLOAT_EQ(p.m[14], -1.1f);
    EXPECT_FLOAT_EQ(p.m[15], 0.0f);
}

TEST(GpuDeviceTextures, MadeOnAnotherThreadUploadOnTheOwningThread) {
    plat::RecordingDevice device;
    plat::GpuTexture* fromThread = nullptr;
    std::thread loader([&] {
        fromThread = device.createTexture(2, 2);
        std::uint32_t red[4] = {0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000};
        device.updateTexture(fromThread, red);
        device.flushPendingUploads();  // not the owning thread: nothing happens
    });
    loader.join();
    ASSERT_NE(fromThread, nullptr);
    EXPECT_EQ(fromThread->width, 2);
    EXPECT_EQ(device.pendingUploadCount(), 1);
    EXPECT_EQ(fromThread->handle, 0u);
    ASSERT_TRUE(device.beginScene());
    EXPECT_EQ(device.pendingUploadCount(), 0);
    EXPECT_NE(fromThread->handle, 0u);
    EXPECT_EQ(device.uploads, 1);
    // A texture that waits is uploaded when it is bound before the next scene.
    plat::GpuTexture* late = device.createTexture(4, 4);
    device.setTexture(late);
    EXPECT_NE(late->handle, 0u);
    std::thread destroyer([&] { device.destroyTexture(fromThread); });
    destroyer.join();
    device.destroyTexture(late);
    EXPECT_EQ(device.createTexture(0, 4), nullptr);
    EXPECT_EQ(device.createTexture(4, 100000), nullptr);
}

class GlDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<plat::GpuTestWindow>(64, 48);
        ASSERT_NE(window->nativeWindow(), nullptr);
        device = plat::createGlDevice(window->nativeWindow(), plat::GpuMode{false, 64, 48});
        ASSERT_NE(device, nullptr);
    }
    void TearDown() override {
        device.reset();
        window.reset();
    }
    // The pixel at (x, y) from the top left, as 0xAARRGGBB.
    std::uint32_t pixel(int x, int y) {
        int w = 0, h = 0;
        EXPECT_TRUE(device->readPixels(frame, w, h));
        const std::uint8_t* p = &frame[(static_cast<std::size_t>(y) * w + x) * 4];
        return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    // A quad from (x0, y0) to (x1, y1) in normalised device coordinates (y up).
    void drawQuad(float x0, float y0, float x1, float y1, std::uint32_t colour, float u1 = 1, float v1 = 1,
                  float z = 0.5f) {
        MeshVertex v[4] = {{x0, y0, z, 0, 0, 0, colour, 0, 0},
                           {x1, y0, z, 0, 0, 0, colour, u1, 0},
                           {x1, y1, z, 0, 0, 0, colour, u1, v1},
                           {x0, y1, z, 0, 0, 0, colour, 0, v1}};
        const std::uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
        device->draw(plat::GpuLayout::Mesh, v, 4, idx, 6, plat::GpuPrimitive::Triangles, 2);
    }
    // One frame cleared to black with `texture` over the whole back buffer in `colour` (nothing
    // for null); destroyed right after its draw when asked, while the frame is still recorded.
    void texturedFrame(plat::GpuTexture* texture, std::uint32_t colour = 0xffffffff, bool destroyInFrame = false) {
        ASSERT_TRUE(device->beginScene());
        device->clear(0xff000000, 1.0f, 0);
        device->setTexture(texture);
        if (texture != nullptr) drawQuad(-1, 1, 1, -1, colour);
        device->setTexture(nullptr);
        if (destroyInFrame) device->destroyTexture(texture);
        device->endScene();
        device->present();
    }
    std::unique_ptr<plat::GpuTestWindow> window;
    std::unique_ptr<plat::GpuDevice> device;
    std::vector<std::uint8_t> frame;
};

TEST_F(GlDeviceTest, ClearsAndDrawsVertexColour) {
    ASSERT_TRUE(device->beginScene());
    ASSERT_TRUE(device->clear(0xff444444, 1.0f, 0));
    EXPECT_EQ(pixel(0, 0), 0xff444444u);
    EXPECT_EQ(pixel(63, 47), 0xff444444u);
    drawQuad(-1, 1, 0, 0, 0xff00ff00);  // the upper left quarter
    EXPECT_EQ(pixel(5, 5), 0xff00ff00u);
    EXPECT_EQ(pixel(40, 40), 0xff444444u);
    device->endScene();
    device->present();
}

TEST_F(GlDeviceTest, EveryFrameTestsDepthAgainstAClearedDepthBuffer) {
    auto frameWith = [&](bool enableDepth, float z, std::uint32_t colour) {
        EXPECT_TRUE(device->beginScene());
        device->clear(0xff000000, 1.0f, 0);
        drawQuad(-1, 1, 1, 0, 0xff202020);  // a draw before depth is tested, in the upper half
        if (enableDepth) device->setDepthTest(true);
        drawQuad(-1, 1, 1, -1, colour, 1, 1, z);
    };
    frameWith(true, -0.5f, 0xffff0000);  // near: leaves depth 0.25 behind
    EXPECT_EQ(pixel(32, 40), 0xffff0000u);
    device->endScene();
    device->present();
    // Farther than what the last frame left: drawn, since the new frame's depth starts at 1.
    frameWith(true, 0.5f, 0xff00ff00);
    EXPECT_EQ(pixel(32, 40), 0xff00ff00u);
    EXPECT_EQ(pixel(32, 5), 0xff00ff00u);
    drawQuad(-1, 1, 1, -1, 0xff0000ff, 1, 1, 0.8f);  // behind the green one: hidden
    EXPECT_EQ(pixel(32, 40), 0xff00ff00u);
    device->endScene();
    device->present();
    // Depth testing still on from the last frame, not set again.
    frameWith(false, 0.9f, 0xffffff00);
    EXPECT_EQ(pixel(32, 40), 0xffffff00u);
    device->setDepthTest(false);
    device->endScene();
    device->present();
}

// The quads' default filter is anisotropic. Our textures have one level, where anisotropy can
// add nothing but cost: the device samples them as with linear filtering, so a sprite drawn at
// its size on whole pixels shows its texels unblurred (Mesa's software anisotropic filter would
// spread each texel over its neighbours).
TEST_F(GlDeviceTest, AnisotropicFilteringOfAOneLevelTextureSamplesAsLinear) {
    const int size = 16;
    std::vector<std::uint32_t> argb(size * size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) argb[y * size + x] = ((x / 2 + y / 3) % 2) ? 0xffffffffu : 0xffff0000u;
    plat::GpuTexture* texture = device->createTexture(size, size);
    ASSERT_TRUE(device->updateTexture(texture, argb.data()));
    // Quads in pixels of the 64 x 48 frame: left, top, width, height.
    struct Case {
        float x, y, w, h;
    };
    const Case cases[] = {
        {8, 8, 16, 16},         // at its size, on whole pixels
        {8.5f, 3.25f, 16, 16},  // at its size, between pixels
        {2, 2, 32, 32},         // twice its size
        {1, 5, 60, 20},         // stretched unevenly
    };
    auto drawWith = [&](const Case& c, plat::GpuFilter filter) {
        EXPECT_TRUE(device->beginScene());
        device->clear(0xff000000, 1.0f, 0);
        device->setFilter(filter, filter);
        device->setTexture(texture);
        const float x0 = c.x / 32 - 1, x1 = (c.x + c.w) / 32 - 1, y0 = 1 - c.y / 24, y1 = 1 - (c.y + c.h) / 24;
        drawQuad(x0, y0, x1, y1, 0xffffffff);
        std::vector<std::uint8_t> pixels;
        int fw = 0, fh = 0;
        EXPECT_TRUE(device->readPixels(pixels, fw, fh));
        device->endScene();
        device->present();
        return pixels;
    };
    for (const Case& c : cases)
        EXPECT_TRUE(drawWith(c, plat::GpuFilter::Linear) == drawWith(c, plat::GpuFilter::Anisotropic))
            << c.x << " " << c.y << " " << c.w << " x " << c.h;
    const auto atSize = drawWith(cases[0], plat::GpuFilter::Anisotropic);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const std::uint8_t* p = &atSize[((8 + y) * 64 + 8 + x) * 4];
            const std::uint32_t seen = (std::uint32_t(p[3]) << 24) | (p[0] << 16) | (p[1] << 8) | p[2];
            ASSERT_EQ(seen, argb[y * size + x]) << x << ", " << y;
        }
    device->setTexture(nullptr);
    device->destroyTexture(texture);
}

TEST_F(GlDeviceTest, OneLevelTextureSamplesItsPixelsAfterReset) {
    // Left half red, right half blue; drawn under the state every reset leaves (nearest, clamp).
    plat::GpuTexture* texture = device->createTexture(2, 1);
    const std::uint32_t argb[2] = {0xffff0000, 0xff0000ff};
    ASSERT_TRUE(device->updateTexture(texture, argb));
    ASSERT_TRUE(device->reset(plat::GpuMode{false, 64, 48}));
    ASSERT_TRUE(device->beginScene());
    device->clear(0xff000000, 1.0f, 0);
    device->setTexture(texture);
    drawQuad(-1, 1, 1, -1, 0xffffffff);
    EXPECT_EQ(pixel(10, 20), 0xffff0000u);
    EXPECT_EQ(pixel(50, 20), 0xff0000ffu);
    // Vertex colour modulates the texture.
    drawQuad(-1, 1, 1, -1, 0xff808080);
    EXPECT_EQ(pixel(10, 20), 0xff800000u);
    device->setTexture(nullptr);
    device->destroyTexture(texture);
}

TEST_F(GlDeviceTest, ResetTakesTheBackBufferSizeInBothModes) {
    int w = 0, h = 0;
    plat::overrideDesktopSize(192, 108);
    ASSERT_TRUE(plat::desktopSizeOverride(w, h));
    EXPECT_EQ(w, 192);
    ASSERT_TRUE(device->reset(plat::GpuMode{true, 192, 108}));
    plat::overrideDesktopSize(0, 0);
    device->backBufferSize(w, h);
    EXPECT_EQ(w, 192);
    EXPECT_EQ(h, 108);
    EXPECT_FALSE(plat::desktopSizeOverride(w, h));
    ASSERT_TRUE(device->reset(plat::GpuMode{false, 64, 48}));
    device->backBufferSize(w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    ASSERT_TRUE(device->beginScene());
    device->clear(0xff102030, 1.0f, 0);
    EXPECT_EQ(pixel(63, 47), 0xff102030u);
}

// A GL context of the test's own, current on the test's thread (the device's is on the device's
// thread), for the parts of the back-end that are tested without a device.
class GlContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<plat::GpuTestWindow>(64, 48);
        ASSERT_NE(window->nativeWindow(), nullptr);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        context = SDL_GL_CreateContext(static_cast<SDL_Window*>(window->nativeWindow()));
        ASSERT_NE(context, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (context != nullptr) {
            SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window->nativeWindow()), nullptr);
            SDL_GL_DeleteContext(context);
        }
        window.reset();
    }
    std::unique_ptr<plat::GpuTestWindow> window;
    SDL_GLContext context = nullptr;
};

// Draws stream through one region per frame: appended within the frame, aligned in the buffer
// (a draw finds its records by index), and after the first frame of a steady scene no write
// makes new storage.
TEST_F(GlContextTest, StreamBufferAppendsWithinAFrameAndStopsAllocating) {
    plat::GlStreamBuffer stream(1000, 4);
    stream.create();
    std::vector<std::uint8_t> bytes(700);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    auto readBack = [&](std::size_t at, std::size_t n) {
        std::vector<std::uint8_t> out(n);
        glBindBuffer(GL_COPY_READ_BUFFER, stream.name());
        glGetBufferSubData(GL_COPY_READ_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(n), out.data());
        return std::vector<std::uint8_t>(out);
    };
    auto part = [&](std::size_t from, std::size_t n) {
        return std::vector<std::uint8_t>(bytes.begin() + from, bytes.begin() + from + n);
    };
    std::vector<std::size_t> secondFrame;
    for (int frame = 0; frame < 12; ++frame) {
        SCOPED_TRACE(frame);
        // Three writes a frame: 36-byte records, 20-byte records, 2-byte indices. The first
        // frame outgrows the first size at its third write.
        const std::size_t records = stream.write(bytes.data(), 360, 36);
        const std::size_t points = stream.write(bytes.data() + 1, 100, 20);
        const std::size_t indices = stream.write(bytes.data() + 3, 600, 2);
        EXPECT_EQ(records % 36, 0u);
        EXPECT_EQ(points % 20, 0u);
        EXPECT_EQ(indices % 2, 0u);
        EXPECT_EQ(readBack(indices, 600), part(3, 600));
        if (frame > 0) {
            EXPECT_EQ(readBack(records, 360), part(0, 360));
            EXPECT_EQ(readBack(points, 100), part(1, 100));
            EXPECT_LT(records, points);
            EXPECT_LT(points, indices);
        }
        // Each frame has its own region; four frames later the same one comes round again.
        const std::vector<std::size_t> offsets = {records, points, indices};
        if (frame == 1) secondFrame = offsets;
        if (frame == 5 || frame == 9) {
            EXPECT_EQ(offsets, secondFrame);
        }
        if (frame == 2) {
            EXPECT_NE(offsets, secondFrame);
        }
        stream.nextFrame();
    }
    EXPECT_EQ(stream.allocations(), 2);
    stream.destroy();
}

// A frame that draws what the window already shows is neither drawn nor presented; anything
// else is, and so is a frame after the window lost its picture or changed.
TEST_F(GlDeviceTest, AnUnchangedFrameIsNeitherDrawnNorPresented) {
    plat::takeWindowChanges();  // what earlier tests' windows left
    auto frameWith = [&](std::uint32_t colour) {
        EXPECT_TRUE(device->beginScene());
        device->clear(0xff000000, 1.0f, 0);
        drawQuad(-1, 1, 0, 0, 0xff00ff00);
        drawQuad(0.5f, -0.5f, 0.75f, -0.75f, colour);
        device->endScene();
        device->present();
        return device->frameStats();
    };
    plat::GpuFrameStats stats = frameWith(0xffff0000);
    EXPECT_EQ(stats.presented, 1);
    EXPECT_EQ(stats.wholeRedraws, 1);
    for (int i = 0; i < 5; ++i) stats = frameWith(0xffff0000);
    EXPECT_EQ(stats.frames, 6);
    EXPECT_EQ(stats.presented, 1);
    EXPECT_EQ(stats.skipped, 5);
    // One small quad of another colour: presented, only its place drawn again.
    stats = frameWith(0xff0000ff);
    EXPECT_EQ(stats.presented, 2);
    EXPECT_EQ(stats.partialRedraws, 1);
    EXPECT_GT(stats.pixelsRedrawn, 0);
    EXPECT_LT(stats.pixelsRedrawn, 64 * 48 / 4);
    EXPECT_EQ(pixel(52, 38), 0xff0000ffu);
    EXPECT_EQ(pixel(5, 5), 0xff00ff00u);
    // The window was uncovered or resized: shown again, nothing drawn.
    plat::noteWindowChange();
    stats = frameWith(0xff0000ff);
    EXPECT_EQ(stats.presented, 3);
    EXPECT_EQ(stats.pixelsRedrawn, 0);
    EXPECT_EQ(frameWith(0xff0000ff).presented, 3);
    // The switch for benchmarks and comparisons: every frame drawn whole and presented.
    device->setRedraw(plat::GpuRedraw::EveryFrame);
    for (int i = 0; i < 3; ++i) stats = frameWith(0xff0000ff);
    EXPECT_EQ(stats.presented, 6);
    EXPECT_EQ(stats.wholeRedraws, 4);
    device->setRedraw(plat::GpuRedraw::Whole);
    EXPECT_EQ(frameWith(0xff0000ff).presented, 6);
    stats = frameWith(0xffffffff);
    EXPECT_EQ(stats.presented, 7);
    EXPECT_EQ(stats.wholeRedraws, 5);
}

// Frames of textured, blended, additive, line, point-sprite and depth-tested draws that change
// in places from frame to frame: each frame redrawn in parts equals the same frame drawn whole,
// pixel for pixel.
TEST_F(GlDeviceTest, PartialRedrawsEqualWholeRedrawsPixelForPixel) {
    ASSERT_TRUE(device->reset(plat::GpuMode{false, 480, 320}));
    plat::takeWindowChanges();
    const int size = 8;
    std::vector<std::uint32_t> checker(size * size);
    for (int i = 0; i < size * size; ++i) checker[i] = ((i % size + i / size) % 2) ? 0xc0ffffffu : 0xff3060c0u;
    plat::GpuTexture* texture = device->createTexture(size, size);
    ASSERT_TRUE(device->updateTexture(texture, checker.data()));
    // Pixels of the 480 x 320 target to normalised coordinates, y from the top; the scene
    // takes its upper left quarter.
    auto nx = [](float x) { return x / 240.0f - 1.0f; };
    auto ny = [](float y) { return 1.0f - y / 160.0f; };
    auto quadAt = [&](float x, float y, float w, float h, std::uint32_t colour, float z = 0.5f) {
        drawQuad(nx(x), ny(y), nx(x + w), ny(y + h), colour, 1, 1, z);
    };
    struct PointVertex {
        float x, y, z, size;
        std::uint32_t colour;
    };
    int partial = 0;
    for (int f = 0; f < 24; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(device->beginScene());
        device->clear(0xff202830, 1.0f, 0);
        // An opaque background over the scene's quarter, drawn first without blending: places
        // redrawn inside it need no clear, those outside it still do.
        device->setBlend(false);
        quadAt(0, 0, 240, 160, 0xff283848);
        device->setBlend(true);
        // One batch of quads, each (x, y, size, colour) in pixels, y from the top.
        struct Square {
            float x, y, size;
            std::uint32_t colour;
        };
        auto batch = [&](const std::vector<Square>& squares) {
            std::vector<MeshVertex> quads;
            std::vector<std::uint16_t> order;
            for (const Square& q : squares) {
                const auto base = static_cast<std::uint16_t>(quads.size());
                quads.push_back({nx(q.x), ny(q.y), 0.5f, 0, 0, 0, q.colour, 0, 0});
                quads.push_back({nx(q.x + q.size), ny(q.y), 0.5f, 0, 0, 0, q.colour, 1, 0});
                quads.push_back({nx(q.x + q.size), ny(q.y + q.size), 0.5f, 0, 0, 0, q.colour, 1, 1});
                quads.push_back({nx(q.x), ny(q.y + q.size), 0.5f, 0, 0, 0, q.colour, 0, 1});
                for (int k : {0, 1, 2, 0, 2, 3}) order.push_back(static_cast<std::uint16_t>(base + k));
            }
            device->draw(plat::GpuLayout::Mesh, quads.data(), static_cast<int>(quads.size()), order.data(),
                         static_cast<int>(order.size()), plat::GpuPrimitive::Triangles,
                         static_cast<int>(order.size() / 3));
        };
        // Under the field, a batch that gains a quad every other frame; over it, a trail whose
        // quads come and go: batches of other sizes than in the frame before.
        auto diagonal = [](int count, float x0, float y0, float step, std::uint32_t colour) {
            std::vector<Square> squares;
            for (int q = 0; q < count; ++q) squares.push_back({x0 + q * step, y0 + q * step * 0.5f, 9, colour});
            return squares;
        };
        batch(diagonal(f / 2 + 1, 4, 2, 11, 0xffff4040u));
        // A field of cells in one batch, one of them opened each frame, under a moving highlight.
        device->setTexture(texture);
        device->setFilter(f % 8 < 4 ? plat::GpuFilter::Linear : plat::GpuFilter::Point, plat::GpuFilter::Linear);
        std::vector<Square> cells;
        for (int c = 0; c < 60; ++c)
            cells.push_back({10.0f + (c % 10) * 13.0f, 10.0f + (c / 10) * 13.0f, 12, c <= f ? 0xffffffffu : 0xff909090u});
        batch(cells);
        device->setTexture(nullptr);
        quadAt(0, 10.0f + (f % 6) * 13.0f, 240, 12, 0x40ffff00);       // the row's bar
        quadAt(10.0f + (f % 10) * 13.0f, 0, 12, 160, 0x40ffff00);      // the column's bar
        batch(diagonal(f % 5 + 1, 20.0f + f * 3, 60, 7, 0xa040ff40u));
        // A window sliding in from the right, over a fade that darkens by steps.
        quadAt(240.0f - f * 6.0f, 40, 70, 60, 0xe0404050);
        if (f >= 16) quadAt(0, 0, 240, 160, static_cast<std::uint32_t>((f - 15) * 20) << 24);
        // Additive sparks as point sprites, and a line.
        device->setAdditive(true);
        device->setPointSprites(true);
        const PointVertex sparks[2] = {{nx(200.0f - f), ny(20), 0.5f, 6.0f, 0x80ff8000u},
                                       {nx(30), ny(140.0f - f), 0.5f, 3.0f + f % 3, 0x8000ff80u}};
        device->draw(plat::GpuLayout::Point, sparks, 2, nullptr, 0, plat::GpuPrimitive::Points, 2);
        device->setPointSprites(false);
        device->setAdditive(false);
        const MeshVertex line[2] = {{nx(5), ny(150), 0.5f, 0, 0, 0, 0xffffffffu, 0, 0},
                                    {nx(100.0f + f * 4), ny(120), 0.5f, 0, 0, 0, 0xffffffffu, 0, 0}};
        device->draw(plat::GpuLayout::Mesh, line, 2, nullptr, 0, plat::GpuPrimitive::Lines, 1);
        // Depth tested in the second half: a near quad that hides what comes after it.
        if (f >= 12) {
            device->setDepthTest(true);
            quadAt(180, 110, 30, 30, 0xffc02020, 0.2f);
            quadAt(170.0f + (f % 4) * 3, 100, 40, 40, 0xff20c020, 0.6f);
            device->setDepthTest(false);
        }
        device->endScene();
        device->present();
        std::vector<std::uint8_t> shown, whole;
        int w = 0, h = 0, ww = 0, wh = 0;
        ASSERT_TRUE(device->readPixels(shown, w, h));
        ASSERT_TRUE(device->readWholeRedraw(whole, ww, wh));
        ASSERT_EQ(w, ww);
        ASSERT_EQ(h, wh);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != whole[i];
        EXPECT_EQ(differing, 0u);
        partial = device->frameStats().partialRedraws;
    }
    EXPECT_GE(partial, 10);
    device->destroyTexture(texture);
}

// A texture destroyed while its frame is being recorded is still drawn by that frame.
TEST_F(GlDeviceTest, ATextureDestroyedDuringItsFrameIsStillDrawn) {
    plat::GpuTexture* texture = device->createTexture(1, 1);
    const std::uint32_t red = 0xffff0000;
    ASSERT_TRUE(device->updateTexture(texture, &red));
    texturedFrame(texture, 0xffffffff, true);
    EXPECT_EQ(pixel(30, 20), 0xffff0000u);
    ASSERT_TRUE(device->beginScene());  // now it is gone
    device->endScene();
    device->present();
}

// present() returns while the frame is drawn on the device's thread: pixels given to a texture
// after it wait for the next frame, and a texture destroyed in it stays until no frame kept by
// the device draws it (the frame last presented can still be drawn whole again).
TEST_F(GlDeviceTest, AFramesTexturesMayBeFilledAndDestroyedWhileItIsDrawn) {
    plat::takeWindowChanges();
    plat::GpuTexture* texture = device->createTexture(1, 1);
    const std::uint32_t red = 0xffff0000, green = 0xff00ff00;
    ASSERT_TRUE(device->updateTexture(texture, &red));
    auto wholeRedrawPixel = [&] {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device->readWholeRedraw(rgba, w, h));
        return rgba.size() >= 4 ? (std::uint32_t(rgba[3]) << 24) | (std::uint32_t(rgba[0]) << 16) |
                                      (std::uint32_t(rgba[1]) << 8) | rgba[2]
                                : 0u;
    };
    texturedFrame(texture);
    ASSERT_TRUE(device->updateTexture(texture, &green));
    EXPECT_EQ(pixel(30, 20), red);
    EXPECT_EQ(wholeRedrawPixel(), red);
    texturedFrame(texture);
    EXPECT_EQ(pixel(30, 20), green);
    // The same frame again is left out: the image drawn is the one recorded.
    const int presented = device->frameStats().presented;
    texturedFrame(texture);
    EXPECT_EQ(device->frameStats().presented, presented);
    // Destroyed after it was drawn in the frame being recorded.
    texturedFrame(texture, 0xff808080, true);
    EXPECT_EQ(wholeRedrawPixel(), 0xff008000u);
    texturedFrame(nullptr);
    EXPECT_EQ(pixel(30, 20), 0xff000000u);
    texturedFrame(nullptr);  // now it is gone
    EXPECT_EQ(wholeRedrawPixel(), 0xff000000u);
}

// A frame redrawn in three places whose second place brings a draw larger than the streams'
// storage: the storage starts over, and the third place sends again what the first one sent.
TEST_F(GlDeviceTest, APartialRedrawThatOutgrowsTheStreamsStillEqualsTheWholeOne) {
    ASSERT_TRUE(device->reset(plat::GpuMode{false, 400, 300}));
    plat::takeWindowChanges();
    auto nx = [](float x) { return x / 200.0f - 1.0f; };
    auto ny = [](float y) { return 1.0f - y / 150.0f; };
    auto quadAt = [&](float x, float y, float w, float h, std::uint32_t colour) {
        drawQuad(nx(x), ny(y), nx(x + w), ny(y + h), colour);
    };
    auto frameWith = [&](std::uint32_t colour, bool big) {
        EXPECT_TRUE(device->beginScene());
        device->clear(0xff000000, 1.0f, 0);
        quadAt(0, 0, 400, 300, 0xff203040);  // behind everything: drawn in every place
        quadAt(10, 10, 10, 10, colour);
        if (big) {
            // Four draws of 2000 small quads over one spot: more than the streams held so far.
            std::vector<MeshVertex> vertices;
            std::vector<std::uint16_t> indices;
            for (int q = 0; q < 2000; ++q) {
                const float x = 190.0f + (q % 7), y = 140.0f + (q % 5);
                const auto base = static_cast<std::uint16_t>(vertices.size());
                for (auto [dx, dy] : {std::pair{0, 0}, {4, 0}, {4, 4}, {0, 4}})
                    vertices.push_back({nx(x + dx), ny(y + dy), 0.5f, 0, 0, 0, 0x10ffffffu, 0, 0});
                for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + k));
            }
            for (int copy = 0; copy < 4; ++copy)
                device->draw(plat::GpuLayout::Mesh, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                             static_cast<int>(indices.size()), plat::GpuPrimitive::Triangles,
                             static_cast<int>(indices.size() / 3));
        }
        quadAt(200, 150, 10, 10, colour);
        quadAt(380, 280, 10, 10, colour);
        device->endScene();
        device->present();
    };
    frameWith(0xffff0000, false);
    frameWith(0xff00ff00, true);
    EXPECT_EQ(device->frameStats().partialRedraws, 1);
    EXPECT_EQ(device->frameStats().rectangles, 3);
    std::vector<std::uint8_t> shown, whole;
    int w = 0, h = 0;
    ASSERT_TRUE(device->readPixels(shown, w, h));
    ASSERT_TRUE(device->readWholeRedraw(whole, w, h));
    EXPECT_TRUE(shown == whole);
    EXPECT_EQ(pixel(5, 5), 0xff203040u);
    EXPECT_EQ(pixel(395, 295), 0xff203040u);
}

// Textures decoded from image files give their GL objects back when no draw used them for a
// while, and are decoded again when drawn next, to the same pixels; textures given pixels by the
// program, small images and images on show keep theirs.
class GlTextureResidencyTest : public GlDeviceTest {
protected:
    static constexpr int kSide = 128;  // 64 KB of RGBA, its PNG a few KB

    // A pattern of gradients and blocks, opaque and not, that a PNG compresses well.
    static std::vector<std::uint8_t> pattern(int side, int seed) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
                p[0] = static_cast<std::uint8_t>(x * 2 + seed);
                p[1] = static_cast<std::uint8_t>(y * 2);
                p[2] = ((x / 16 + y / 16) % 2) ? 255 : static_cast<std::uint8_t>(seed * 40);
                p[3] = (x / 32) % 2 ? 255 : 160;
            }
        return rgba;
    }
    plat::GpuTexture* fromPng(int side, int seed) {
        const auto bytes = pngBytes(side, side, pattern(side, seed));
        EXPECT_LT(bytes.size(), static_cast<std::size_t>(side) * side * 4);
        return device->createTextureFromMemory(bytes.data(), bytes.size(), nullptr);
    }
    plat::GpuTexture* fromJpeg(int side, int seed) {
        const std::string path = (ztest::freshTempDir("gpu_jpeg") / "image.jpg").string();
        EXPECT_NE(stbi_write_jpg(path.c_str(), side, side, 4, pattern(side, seed).data(), 90), 0);
        return device->createTextureFromFile(path, nullptr);
    }
    // One frame: the texture over the whole back buffer (null: an empty frame). Bound again
    // unless told not to, when the draw takes whatever texture the state holds.
    void frameWith(plat::GpuTexture* texture, bool bind = true) {
        ASSERT_TRUE(device->beginScene());
        device->clear(0xff102030, 1.0f, 0);
        if (bind) device->setTexture(texture);
        if (texture != nullptr) drawQuad(-1, 1, 1, -1, 0xffffffff);
        device->endScene();
        device->present();
    }
    // The picture of a frame that draws only `texture`.
    std::vector<std::uint8_t> drawn(plat::GpuTexture* texture) {
        frameWith(texture);
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device->readPixels(rgba, w, h));
        return rgba;
    }
    // Enough frames for a texture last used before them to be released.
    static constexpr int kIdleFrames =
        static_cast<int>(plat::GpuDevice::kUnusedFrames + plat::GpuDevice::kReleaseCheckFrames);
};

TEST_F(GlTextureResidencyTest, AnUnusedImageIsReleasedAndDrawnAgainWithTheSamePixels) {
    plat::takeWindowChanges();
    std::vector<std::uint32_t> argb(kSide * kSide);
    for (int i = 0; i < kSide * kSide; ++i) argb[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    struct Case {
        const char* name;
        plat::GpuTexture* texture;
        bool released;
    };
    plat::GpuTexture* refilled = fromPng(kSide, 3);
    ASSERT_TRUE(device->updateTexture(refilled, argb.data()));
    plat::GpuTexture* filled = device->createTexture(kSide, kSide);
    ASSERT_TRUE(device->updateTexture(filled, argb.data()));
    const Case cases[] = {
        {"an image from a file", fromPng(kSide, 1), true},
        {"a JPEG, decoded to the same pixels every time too", fromJpeg(kSide, 4), true},
        {"an icon from a file, too small to be worth it", fromPng(32, 2), false},
        {"an image from a file, filled again", refilled, false},
        {"an image made and filled by the program", filled, false},
        {"an empty texture", device->createTexture(kSide, kSide), false},
    };
    for (const Case& c : cases) ASSERT_NE(c.texture, nullptr) << c.name;
    // The image on show: bound once, then drawn in every frame, of which all but the first are
    // unchanged and so never presented.
    plat::GpuTexture* onShow = fromPng(kSide, 5);
    ASSERT_NE(onShow, nullptr);

    std::vector<std::vector<std::uint8_t>> before;
    for (const Case& c : cases) before.push_back(drawn(c.texture));
    const auto shown = drawn(onShow);
    const int presented = device->frameStats().presented;
    for (int f = 0; f < kIdleFrames; ++f) frameWith(onShow, false);
    EXPECT_EQ(device->frameStats().presented, presented);
    EXPECT_FALSE(onShow->released);
    EXPECT_NE(onShow->handle, 0u);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.texture->released, c.released);
        EXPECT_EQ(c.texture->handle == 0, c.released);
        const std::uint64_t serial = c.texture->serial;
        const std::uint32_t version = c.texture->version.load();
        EXPECT_TRUE(drawn(c.texture) == before[i]);
        EXPECT_FALSE(c.texture->released);
        EXPECT_NE(c.texture->handle, 0u);
        // The same image to the frames' comparison: drawn again, the frame is unchanged.
        EXPECT_EQ(c.texture->serial, serial);
        EXPECT_EQ(c.texture->version.load(), version);
        const int presentedSoFar = device->frameStats().presented;
        frameWith(c.texture);
        EXPECT_EQ(device->frameStats().presented, presentedSoFar);
    }
    EXPECT_TRUE(drawn(onShow) == shown);
    // Released and then filled by the program: its new pixels, kept from then on.
    plat::GpuTexture* image = cases[0].texture;
    for (int f = 0; f < kIdleFrames; ++f) frameWith(nullptr);
    ASSERT_TRUE(image->released);
    ASSERT_TRUE(device->updateTexture(image, argb.data()));
    EXPECT_TRUE(drawn(image) == drawn(filled));
    for (int f = 0; f < kIdleFrames; ++f) frameWith(nullptr);
    EXPECT_FALSE(image->released);
    device->setTexture(nullptr);
    for (const Case& c : cases) device->destroyTexture(c.texture);
    device->destroyTexture(onShow);
}

// Textures destroyed in the frame that draws them, on another thread, or while released leave
// the device's list of releasable textures: the release of unused ones never meets them.
TEST_F(GlTextureResidencyTest, DestroyedTexturesAreLeftOutOfTheRelease) {
    plat::GpuTexture* inItsFrame = fromPng(kSide, 1);
    plat::GpuTexture* released = fromPng(kSide, 2);
    plat::GpuTexture* fromThread = nullptr;
    std::thread loader([&] { fromThread = fromPng(kSide, 3); });
    loader.join();
    ASSERT_NE(inItsFrame, nullptr);
    ASSERT_NE(released, nullptr);
    ASSERT_NE(fromThread, nullptr);
    frameWith(fromThread);
    std::thread destroyer([&] { device->destroyTexture(fromThread); });
    destroyer.join();
    // Destroyed while its frame is recorded: kept until the next one begins.
    ASSERT_TRUE(device->beginScene());
    device->clear(0xff000000, 1.0f, 0);
    device->setTexture(inItsFrame);
    drawQuad(-1, 1, 1, -1, 0xffffffff);
    device->setTexture(nullptr);
    device->destroyTexture(inItsFrame);
    device->endScene();
    device->present();
    for (int f = 0; f < kIdleFrames; ++f) frameWith(nullptr);
    ASSERT_TRUE(released->released);
    std::thread releasedDestroyer([&] { device->destroyTexture(released); });
    releasedDestroyer.join();
    for (int f = 0; f < kIdleFrames; ++f) frameWith(nullptr);
    // The device still draws textures of its own.
    plat::GpuTexture* later = fromPng(kSide, 4);
    const auto first = drawn(later);
    for (int f = 0; f < kIdleFrames; ++f) frameWith(nullptr);
    EXPECT_TRUE(later->released);
    EXPECT_TRUE(drawn(later) == first);
    device->setTexture(nullptr);
    device->destroyTexture(later);
}
