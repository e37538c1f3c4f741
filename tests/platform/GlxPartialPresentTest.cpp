// Frames redrawn in parts on a real X window (SDL's X11 driver, GLX, on an Xvfb of the test's
// own): the window shows only the changed places of each, and what it shows is, pixel for pixel,
// the frame drawn whole. The window's pixels are read back from the X server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/GpuDevice.h"
#include "platform/PlatformEvents.h"
#include "platform/PlatformWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XServer.h"

namespace {

struct MeshVertex {
    float x, y, z, nx, ny, nz;
    std::uint32_t colour;
    float u, v;
};

constexpr int kWidth = 320, kHeight = 200;

// A quad in window pixels, y from the top.
void quad(std::vector<MeshVertex>& v, std::vector<std::uint16_t>& indices, float x, float y, float w, float h,
          std::uint32_t colour) {
    auto nx = [](float px) { return px / (kWidth / 2.0f) - 1.0f; };
    auto ny = [](float py) { return 1.0f - py / (kHeight / 2.0f); };
    const auto base = static_cast<std::uint16_t>(v.size());
    v.push_back({nx(x), ny(y), 0.5f, 0, 0, 0, colour, 0, 0});
    v.push_back({nx(x + w), ny(y), 0.5f, 0, 0, 0, colour, 1, 0});
    v.push_back({nx(x + w), ny(y + h), 0.5f, 0, 0, 0, colour, 1, 1});
    v.push_back({nx(x), ny(y + h), 0.5f, 0, 0, 0, colour, 0, 1});
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<std::uint16_t>(base + k));
}

void draw(plat::GpuDevice& device, const std::vector<MeshVertex>& v, const std::vector<std::uint16_t>& indices) {
    device.draw(plat::GpuLayout::Mesh, v.data(), static_cast<int>(v.size()), indices.data(),
                static_cast<int>(indices.size()), plat::GpuPrimitive::Triangles, static_cast<int>(indices.size() / 3));
}

// Frame `f`: a field of cells, one more opened each frame, a batch of marks that grows, a bar
// that moves down the field, a box sliding in from the right; from frame 10 on, a fade over all.
void drawFrame(plat::GpuDevice& device, int f) {
    device.beginScene();
    device.clear(0xff203040, 1.0f, 0);
    std::vector<MeshVertex> v;
    std::vector<std::uint16_t> indices;
    for (int c = 0; c < 48; ++c)
        quad(v, indices, 20.0f + (c % 12) * 18.0f, 20.0f + (c / 12) * 18.0f, 16, 16,
             c <= f ? 0xfff0f0e0u : 0xff808890u);
    draw(device, v, indices);
    v.clear();
    indices.clear();
    for (int m = 0; m <= f / 2; ++m) quad(v, indices, 20.0f + m * 9.0f, 120, 6, 6, 0xffe04040u);
    draw(device, v, indices);
    v.clear();
    indices.clear();
    quad(v, indices, 10, 20.0f + (f % 4) * 18.0f, 240, 16, 0x50ffff00u);
    quad(v, indices, 300.0f - f * 5.0f, 150, 60, 30, 0xe0405060u);
    if (f >= 10) quad(v, indices, 0, 0, kWidth, kHeight, static_cast<std::uint32_t>((f - 9) * 40) << 24);
    draw(device, v, indices);
    device.endScene();
    device.present();
}

// The window's pixels as the X server holds them, against a frame drawn whole (RGBA from the
// top left): the differing pixels.
long long differingPixels(Display* display, Window window, const std::vector<std::uint8_t>& whole,
                          int width = kWidth, int height = kHeight) {
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (image == nullptr) return -1;
    long long differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const std::uint8_t* w = &whole[(static_cast<std::size_t>(y) * width + x) * 4];
            differing += ((p >> 16) & 0xff) != w[0] || ((p >> 8) & 0xff) != w[1] || (p & 0xff) != w[2];
        }
    XDestroyImage(image);
    return differing;
}

// In the child: a window of kWidth x kHeight on SDL's X11 driver on the display, and its X
// handles.
SDL_SysWMinfo openXWindow(const char* displayName, const char* title, SDL_Window*& window) {
    setenv("DISPLAY", displayName, 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    CHILD_CHECK(plat::createWindow(title, kWidth, kHeight));
    // Shown at once, with no first picture of its own: the frames are what the test looks at.
    plat::showWindowFirst({}, 0, 0);
    window = static_cast<SDL_Window*>(plat::nativeWindowHandle());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    CHILD_CHECK(SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    return info;
}

// The child: draws the frames on the display and checks the window after each; ends the process.
[[noreturn]] void showFramesInParts(const char* displayName) {
    SDL_Window* window = nullptr;
    const SDL_SysWMinfo info = openXWindow(displayName, "parts", window);
    auto device = plat::createGlDevice(window, plat::GpuMode{false, kWidth, kHeight});
    CHILD_CHECK(device != nullptr);
    plat::takeWindowChanges();
    for (int f = 0; f < 14; ++f) {
        drawFrame(*device, f);
        std::vector<std::uint8_t> whole;
        int w = 0, h = 0;
        CHILD_CHECK(device->readWholeRedraw(whole, w, h) && w == kWidth && h == kHeight);
        // What GL sent the server is there once the server has answered.
        XSync(info.info.x11.display, False);
        const long long differing = differingPixels(info.info.x11.display, info.info.x11.window, whole);
        if (differing != 0) {
            std::fprintf(stderr, "frame %d: %lld pixels differ\n", f, differing);
            std::_Exit(1);
        }
    }
    // Most frames went to the window in parts (the first and the fade's are whole).
    const plat::GpuFrameStats stats = device->frameStats();
    if (stats.shownInParts < 8) {
        std::fprintf(stderr, "%d frames shown in parts\n", stats.shownInParts);
        std::_Exit(2);
    }
    device.reset();
    plat::destroyWindow();
    std::_Exit(0);
}

// Another client (with no window manager, the server does it at once) sizes the window.
void resizeFromAnotherClient(const char* displayName, Window window, int w, int h) {
    Display* other = XOpenDisplay(displayName);
    CHILD_CHECK(other);
    XResizeWindow(other, window, static_cast<unsigned>(w), static_cast<unsigned>(h));
    XSync(other, False);
    XCloseDisplay(other);
}

// The child: the window grows, then shrinks, under a device that still draws for its old size.
// Once the window's configure event was read, the frame of the old size is not shown (nor
// refused by the server), and once reset to the new size every frame the window shows is the
// frame drawn whole, at the new size.
[[noreturn]] void resizeUnderTheDevice(const char* displayName) {
    SDL_Window* window = nullptr;
    const SDL_SysWMinfo info = openXWindow(displayName, "resized", window);
    Display* display = info.info.x11.display;
    auto device = plat::createGlDevice(window, plat::GpuMode{false, kWidth, kHeight});
    CHILD_CHECK(device != nullptr);
    int f = 0;
    for (; f < 4; ++f) drawFrame(*device, f);
    const struct {
        int w, h;
    } sizes[] = {{400, 260}, {300, 180}};
    for (const auto& size : sizes) {
        resizeFromAnotherClient(displayName, info.info.x11.window, size.w, size.h);
        // The window's configure event is read first, as the game's update step reads events
        // before it draws: the device learns from it that the size is to be asked again.
        plat::Event event;
        bool resized = false;
        while (!resized && plat::pollEvent(event))
            resized = event.kind == plat::Event::Resized && event.x == size.w && event.y == size.h;
        CHILD_CHECK(resized);
        const int presented = device->frameStats().presented;
        drawFrame(*device, f++);
        XSync(display, False);
        CHILD_CHECK(device->frameStats().presented == presented);
        CHILD_CHECK(device->reset(plat::GpuMode{false, size.w, size.h, true}));
        for (int n = 0; n < 4; ++n, ++f) {
            drawFrame(*device, f);
            std::vector<std::uint8_t> whole;
            int w = 0, h = 0;
            CHILD_CHECK(device->readWholeRedraw(whole, w, h) && w == size.w && h == size.h);
            XSync(display, False);
            const long long differing = differingPixels(display, info.info.x11.window, whole, w, h);
            if (differing != 0) {
                std::fprintf(stderr, "frame %d at %dx%d: %lld pixels differ\n", f, w, h, differing);
                std::_Exit(1);
            }
        }
    }
    device.reset();
    plat::destroyWindow();
    std::_Exit(0);
}

class GlxPartialPresentTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(GlxPartialPresentTest, AFrameOfTheOldSizeIsNeverShownInAResizedWindow) {
    const char* const kDisplay = "ZEMVO_TEST_GLX_DISPLAY";
    std::unique_ptr<ztest::XServer> server;
    if (std::getenv(kDisplay) == nullptr) {
        if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        server = std::make_unique<ztest::XServer>();
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        setenv(kDisplay, server->display.c_str(), 1);
    }
    // No request of the device is refused by the server on the way.
    EXPECT_EXIT(resizeUnderTheDevice(std::getenv(kDisplay)), ::testing::ExitedWithCode(0),
                ::testing::Not(::testing::HasSubstr("X error")));
    // The server goes with this test: a next test in this process starts its own.
    if (server) unsetenv(kDisplay);
}

TEST_F(GlxPartialPresentTest, AWindowShownInPartsShowsEveryFrameAsDrawnWhole) {
    const char* const kDisplay = "ZEMVO_TEST_GLX_DISPLAY";
    std::unique_ptr<ztest::XServer> server;
    if (std::getenv(kDisplay) == nullptr) {
        if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
        server = std::make_unique<ztest::XServer>();
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        setenv(kDisplay, server->display.c_str(), 1);
    }
    EXPECT_EXIT(showFramesInParts(std::getenv(kDisplay)), ::testing::ExitedWithCode(0), "");
    if (server) unsetenv(kDisplay);
}
