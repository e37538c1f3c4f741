// Quick clicks on a real X server (Xvfb at the design size, under a window manager), sent as
// xdotool sends them: the pointer's move, the press and the release given to the server at once
// through XTEST, which delivers them to the game's window as a hand's. The title's play button,
// the name prompt's OK, a pack card, then from the level list the sidebar's packs and from that
// pack list the sidebar's trophies each do what a slow click does. Skipped when Xvfb or the
// window manager is not installed. Screens visited: build/test-output/xquick-*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/screens/bars/gcWindow_Sidebar.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;

bool fadeGone() { return !windows().findOpen("Fade_Transition"); }

// A hand's quick click on the game's window pixel, through XTEST on the game's display.
void quickClick(int x, int y) {
    const char* display = std::getenv("DISPLAY");
    CHILD_CHECK(display);
    ztest::xClick(display, gameXWindow(), x, y);
}

void quickClickOnSidebar(int id) {
    const ZEM::ZS_VECTOR3 at = screentest::widgetAt("Sidebar", id);
    quickClick(static_cast<int>(at.x), static_cast<int>(at.y));
}

class QuickClickOnXTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(QuickClickOnXTest, XdotoolStyleClicksReachTheTitleTheDialogTheCardsAndTheSidebar) {
    const bool child = inGameChild("xquick");
    if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (!ztest::installed("matchbox-window-manager")) GTEST_SKIP() << "matchbox-window-manager is not installed";
    const GameFolder folder = gameFolder("xquick");

    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitUntil("the fade gone", fadeGone)
        .waitFrames(10)
        .shot("xquick-title")
        .then([] { quickClick(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .shot("xquick-prompt")
        .then([] { quickClick(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", fadeGone)
        .shot("xquick-packs")
        .then([] {
            const auto [x, y] = centreOf(packCard(0));
            quickClick(x, y);
        })
        .waitForShown("Levels")
        .waitUntil("the fade gone", fadeGone)
        .shot("xquick-levels")
        .then([] { quickClickOnSidebar(gcWindow_Sidebar::PACKS_ID); })
        .waitForShown("Packs")
        .waitForClosed("Levels")
        .waitUntil("the fade gone", fadeGone)
        .shot("xquick-packs-from-levels")
        .then([] { quickClickOnSidebar(gcWindow_Sidebar::TROPHIES_ID); })
        .waitForShown("Trophy")
        .waitForClosed("Packs")
        .waitUntil("the fade gone", fadeGone)
        .shot("xquick-trophies-from-packs");
    if (child) runGame(folder, steps);

    ztest::XServer server("1024x768x24", ztest::WindowManager::Matchbox);
    ASSERT_FALSE(server.display.empty());
    {
        // The child takes the display from its environment; the parent's own is put back after.
        const ztest::OnDisplay onServer(server.display);
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    }
}
