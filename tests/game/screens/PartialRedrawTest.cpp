// The windows around a level drawn frame by frame on the OpenGL back-end as the game draws them,
// with the pointer hovering, clicks, a fade and a window sliding in: every frame the device
// redrew in parts shows, pixel for pixel, what the same frame drawn whole shows. Screens visited
// are kept in build/test-output/partial-*.png.
#include <cstdio>

#include "tests/game/screens/ScreensFixture.h"

using namespace scrtest;

namespace {

class PartialRedrawTest : public ScreensTest {
protected:
    // One frame of `seconds`: the windows updated and drawn, the frame presented, then what
    // the window shows compared with the frame drawn whole.
    void frame(float seconds = kStep) {
        step(seconds);
        manager.draw();
        ASSERT_EQ(renderer->endFrame(), 0);
        int w = 0, h = 0, ww = 0, wh = 0;
        ASSERT_TRUE(device->readPixels(shown, w, h));
        ASSERT_TRUE(device->readWholeRedraw(whole, ww, wh));
        ASSERT_EQ(w, ww);
        ASSERT_EQ(h, wh);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != whole[i];
        EXPECT_EQ(differing, 0u) << "frame " << frames;
        ++frames;
        ASSERT_EQ(renderer->beginFrame(), 1);
    }
    void runFrames(int count) {
        for (int i = 0; i < count && !HasFatalFailure(); ++i) frame();
    }
    // The frame presented last, as a PNG.
    void keep(const std::string& name) {
        const fs::path dir = ztest::binaryDir() / "test-output";
        fs::create_directories(dir);
        stbi_write_png((dir / ("partial-" + name + ".png")).string().c_str(), 1024, 768, 4, shown.data(), 1024 * 4);
    }

    std::vector<std::uint8_t> shown, whole;
    int frames = 0;
};

}  // namespace

TEST_F(PartialRedrawTest, FramesRedrawnInPartsEqualFramesDrawnWhole) {
    device->setRedraw(plat::GpuRedraw::Changes);
    for (const char* name : {"Back", "Sidebar", "Heart", "Sumie"}) manager.open(name, true);
    runFrames(40);  // the bars fade in
    keep("bars");
    const plat::GpuFrameStats settled = device->frameStats();
    runFrames(10);
    EXPECT_EQ(device->frameStats().presented, settled.presented);  // a still screen shows nothing new
    // The pointer over the sidebar's buttons and off them again.
    for (int y = 120; y <= 660; y += 30) {
        driver.moveTo(60, y);
        frame();
    }
    keep("hover");
    // The hearts' note fades in over the bars and goes again with a click elsewhere.
    manager.open("FeedBack_Heart", false);
    runFrames(30);
    keep("hearts-note");
    clickAt(512, 700);
    runFrames(30);
    // The pause menu slides in from the side; the pointer over its buttons.
    ZCWindow* menu = window("GP_Menu");
    ASSERT_NE(menu, nullptr);
    menu->openType = ZEM::SH_MOVE_LEFT;
    manager.open("GP_Menu", false);
    for (int i = 0; i < 40; ++i) {
        frame();
        if (i == 2) keep("menu-sliding");
    }
    keep("menu");
    for (int y = 300; y <= 480; y += 20) {
        driver.moveTo(512, y);
        frame();
    }
    // The fade between screens covers everything.
    manager.open("Fade_Transition", false);
    for (int i = 0; i < 30; ++i) {
        frame();
        if (i == 4) keep("fade");
    }
    const plat::GpuFrameStats stats = device->frameStats();
    std::printf("frames %d: presented %d, skipped %d, whole %d, in parts %d\n", stats.frames, stats.presented,
                stats.skipped, stats.wholeRedraws, stats.partialRedraws);
    EXPECT_GT(stats.partialRedraws, 20);
    EXPECT_GT(stats.skipped, 10);
}
