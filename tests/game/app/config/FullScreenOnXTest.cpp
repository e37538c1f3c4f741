// Full screen on a real X server (Xvfb at 1280 x 1024), in the real game with real input: with no
// window manager the game moves and sizes its window over the screen itself, and back to
// 1024 x 768 when full screen is turned off; with a small one (matchbox, which gives every
// window the whole screen) it is 1280 x 1024 either way. Either way the game draws for the window's real size (the design picture scaled into it with its
// bars) and maps the pointer back through the same shape: the title shows whole, and clicks on
// the profile link, the name prompt, the profile list, the options' full-screen check box and OK
// land where they show, turning full screen off. Skipped when Xvfb, or the window manager, is not installed. Screens visited:
// build/test-output/fullscreen-*.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/core/app/ZCAppState.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/game/gcGame.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PixelColours.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr std::uint32_t kAccent = 0x5F91D7;

struct Case {
    const char* name;
    bool windowManager;
    // The window's real size in full screen, and after full screen was turned off.
    int fullW, fullH, windowedW, windowedH;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"no-window-manager", false, kScreenW, kScreenH, 1024, 768},
    {"window-manager", true, kScreenW, kScreenH, kScreenW, kScreenH},
};

// The back buffer the game draws for is the window as it really is, at the expected size.
void checkDrawnFor(int w, int h) {
    const plat::Size real = plat::windowClientSize();
    CHILD_CHECK(real.w == w && real.h == h);
    CHILD_CHECK(gRenderer->backBufferWidth() == w && gRenderer->backBufferHeight() == h);
}

bool fullScreenTicked() {
    ZCWindow* options = loadedWindow("Options");
    CHILD_CHECK(options);
    auto* box = dynamic_cast<ZEM::ZC_GUI_CHECKBOX_INTERFACE*>(options->gui->root->findById(7));
    CHILD_CHECK(box);
    return box->isChecked();
}

class FullScreenOnXTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(FullScreenOnXTest, TheGameDrawsForTheWindowsRealSizeAndClicksLandWhereTheyShow) {
    const Case c = GetParam();
    const std::string name = std::string("fullscreen-") + c.name;
    const bool child = inGameChild(name);
    if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (c.windowManager && !ztest::installed("matchbox-window-manager")) GTEST_SKIP() << "matchbox-window-manager is not installed";
    const GameFolder folder = gameFolder(name);
    if (!child) folder.replace("game.xml", R"(key="fullscreen" value="false")", R"(key="fullscreen" value="true")");

    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitForShown("Title_Top")
        .waitFrames(30)
        .then([c] {
            CHILD_CHECK(gAppState->fullScreen == 1);
            checkDrawnFor(c.fullW, c.fullH);
            moveMouse(-100, -100);
        })
        .shot(name + "-1-title",
              [c](const Frame& frame) {
                  // The play button's face where the design puts it, in the window's own pixels.
                  const WindowPoint play = designPoint(c.fullW, c.fullH, 450, 476);
                  CHILD_CHECK(ztest::nearColour(frame.rgb(play.x, play.y), kAccent, 8));
              })
        // A player first, from the title's link through the name prompt and the profile list.
        .then([c] {
            const WindowPoint link = designPoint(c.fullW, c.fullH, 512, 105);
            click(link.x, link.y);
        })
        .waitForShown("Players_EditBox")
        .then([c] {
            const WindowPoint ok = designPoint(c.fullW, c.fullH, 424, 460);
            click(ok.x, ok.y);
        })
        .waitForShown("Players")
        .then([c] {
            const WindowPoint select = designPoint(c.fullW, c.fullH, 688, 560);
            click(select.x, select.y);
        })
        .waitForClosed("Players")
        .then([] { CHILD_CHECK(game().openWindow("Options", false)); })
        .waitForShown("Options")
        .shot(name + "-2-options")
        .then([c] {
            CHILD_CHECK(fullScreenTicked());
            const WindowPoint box = designPoint(c.fullW, c.fullH, 288, 416);
            click(box.x, box.y);
        })
        .waitFrames(5)
        .then([c] {
            CHILD_CHECK(!fullScreenTicked());
            // The window is back to its windowed size under the options.
            const WindowPoint ok = designPoint(c.windowedW, c.windowedH, 424, 584);
            click(ok.x, ok.y);
        })
        .waitForClosed("Options")
        .waitFrames(40)
        .then([c] {
            CHILD_CHECK(gAppState->fullScreen == 0);
            checkDrawnFor(c.windowedW, c.windowedH);
        })
        .shot(name + "-3-windowed", [c](const Frame& frame) {
            const WindowPoint play = designPoint(c.windowedW, c.windowedH, 450, 476);
            CHILD_CHECK(ztest::nearColour(frame.rgb(play.x, play.y), kAccent, 8));
        });

    if (child) runGame(folder, steps);
    ztest::XServer server(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
                          c.windowManager ? ztest::WindowManager::Matchbox : ztest::WindowManager::Absent);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_EQ(server.managerReady, c.windowManager) << "the window manager did not take the screen";
    {
        // The child takes the display from its environment; the parent's own is put back after.
        const ztest::OnDisplay onServer(server.display);
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Displays, FullScreenOnXTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return info.param.windowManager ? "SmallWindowManager" : "NoWindowManager";
                         });
