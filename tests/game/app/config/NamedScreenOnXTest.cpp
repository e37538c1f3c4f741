// The screen the display's name picks, in the real game on a real X server of two screens of
// different sizes (Xvfb: screen 0 at 1280 x 1024, screen 1 at 1440 x 900), with DISPLAY=:N.1,
// under openbox, icewm (each on screen 1, as DISPLAY=:N.1 starts it) and with no manager. Asked
// as another client, the X server has the game's window on screen 1: windowed at 1024 x 768
// centred on that screen (the desktop size the game measures is screen 1's), showing the title;
// then, after a hand's click on the options' full-screen box, over the whole of screen 1 with
// the game drawing for 1440 x 900. The close saves and the status is 0. Screens visited:
// build/test-output/screen-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/app/ZCAppState.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/app/game/gcGame.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PixelColours.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kFirstW = 1280, kFirstH = 1024;
constexpr int kNamedW = 1440, kNamedH = 900;
constexpr std::uint32_t kAccent = 0x5F91D7;

using Case = ztest::ManagerCase;

// The window stands on screen 1 and the game measures screen 1 as its desktop.
bool onNamedScreen() {
    const plat::Size desk = plat::desktopSize();
    return ztest::xWindowScreen(xDisplay(), gameXWindow()) == 1 && desk.w == kNamedW && desk.h == kNamedH;
}

// Windowed: 1024 x 768, wholly on screen 1, its middle within a frame's width of the screen's.
bool windowedOnNamedScreen() {
    if (!onNamedScreen() || gAppState->fullScreen != 0) return false;
    const ztest::XGeometry g = gameXGeometry();
    const bool inside = g.x >= 0 && g.y >= 0 && g.x + g.w <= kNamedW && g.y + g.h <= kNamedH;
    const bool centred = std::abs(g.x + g.w / 2 - kNamedW / 2) <= 32 && std::abs(g.y + g.h / 2 - kNamedH / 2) <= 32;
    return g.w == 1024 && g.h == 768 && inside && centred;
}

// Full screen: the whole of screen 1, and the game draws for it.
bool fullScreenOnNamedScreen() {
    if (!onNamedScreen() || gAppState->fullScreen == 0) return false;
    const ztest::XGeometry g = gameXGeometry();
    return g.x == 0 && g.y == 0 && g.w == kNamedW && g.h == kNamedH && gRenderer->backBufferWidth() == kNamedW &&
           gRenderer->backBufferHeight() == kNamedH;
}

// The X server shows the title's play button where the design puts it in the window as it is.
bool titleShown() {
    const ztest::XGeometry g = gameXGeometry();
    const WindowPoint play = designPoint(g.w, g.h, 450, 476);
    const long long shown = ztest::xWindowPixel(xDisplay(), gameXWindow(), play.x, play.y);
    return shown >= 0 && ztest::nearColour(static_cast<std::uint32_t>(shown), kAccent, 8);
}

// What the X server shows at the window's middle is the frame drawn there.
void checkShown(const Frame& frame) {
    const ztest::XGeometry g = gameXGeometry();
    CHILD_CHECK(frame.width == g.w && frame.height == g.h);
    const long long shown = ztest::xWindowPixel(xDisplay(), gameXWindow(), g.w / 2, g.h / 2);
    if (shown < 0 || !ztest::nearColour(static_cast<std::uint32_t>(shown), frame.rgb(g.w / 2, g.h / 2), 10)) {
        std::fprintf(stderr, "the window shows %06llx at its middle, the frame %06x\n", shown,
                     frame.rgb(g.w / 2, g.h / 2));
        std::_Exit(1);
    }
}

class NamedScreenOnXTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(NamedScreenOnXTest, TheWindowAndItsFullScreenStandOnTheScreenDisplayNames) {
    const Case c = GetParam();
    const std::string name = std::string("screen-") + c.name;
    const bool child = inGameChild(name);
    const bool managed = c.manager != ztest::WindowManager::Absent;
    if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (managed && !ztest::installed(ztest::managerProgram(c.manager)))
        GTEST_SKIP() << ztest::managerProgram(c.manager) << " is not installed";
    const GameFolder folder = gameFolder(name);

    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitUntil("the window on screen 1", windowedOnNamedScreen, 300)
        .waitUntil("the title shown on screen 1", titleShown, 300)
        .shot(name + "-1-windowed", checkShown)
        .then([] { CHILD_CHECK(game().createPlayer(L"Anna") && game().openWindow("Options", false)); })
        .waitForShown("Options")
        .shot(name + "-2-options")
        // The full-screen box, clicked as a hand clicks it on screen 1.
        .then([] { xClickDesign(288, 416); })
        .waitUntil("full screen over screen 1", fullScreenOnNamedScreen, 300)
        .waitFrames(10)
        .shot(name + "-3-fullscreen", checkShown);

    if (child) runGame(folder, steps);
    ztest::XServer server({std::to_string(kFirstW) + "x" + std::to_string(kFirstH) + "x24",
                           std::to_string(kNamedW) + "x" + std::to_string(kNamedH) + "x24"},
                          c.manager, 1);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_EQ(server.managerReady, managed) << "the window manager did not take screen 1";
    {
        // The child takes the display from its environment; the parent's own is put back after.
        const ztest::OnDisplay onServer(server.display + ".1");
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Managers, NamedScreenOnXTest, ::testing::ValuesIn(ztest::kEveryManager),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
