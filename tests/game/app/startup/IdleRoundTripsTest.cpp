// An idle game talks to its X server no more: the title screen left alone, and the game's window
// minimised, make no request over a second of frames (counted on the game's own connection), so
// no round trip either. The game runs on SDL's X11 driver on an X server of the test's own, the
// minimised one under openbox; the screens are kept in build/test-output/idle-*.png.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

const char* const kDisplayVariable = "ZEMVO_TEST_IDLE_DISPLAY";

Display* gameDisplay() {
    auto* window = static_cast<SDL_Window*>(plat::nativeWindowHandle());
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    CHILD_CHECK(window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11);
    return info.info.x11.display;
}

// The requests the game's connection makes over `frames` frames, left alone, after a settling
// second; ends the child with 1 when there were any.
void noRequestsOver(Steps& steps, const std::string& what) {
    auto first = std::make_shared<unsigned long>(0);
    steps.waitFrames(60)
        .then([first] { *first = XNextRequest(gameDisplay()); })
        .waitFrames(60)
        .then([first, what] {
            const unsigned long made = XNextRequest(gameDisplay()) - *first;
            if (made == 0) return;
            std::fprintf(stderr, "%s: %lu X requests in 60 frames\n", what.c_str(), made);
            std::_Exit(1);
        });
}

class IdleRoundTripsTest : public ztest::ChildProcessTest {};

void idleRun(const std::string& name, ztest::WindowManager manager, bool minimise) {
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    std::unique_ptr<ztest::XServer> server;
    if (!child) {
        if (manager != ztest::WindowManager::Absent && !ztest::installed(ztest::managerProgram(manager)))
            GTEST_SKIP() << ztest::managerProgram(manager) << " is not installed";
        server = std::make_unique<ztest::XServer>("1280x1024x24", manager);
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        setenv(kDisplayVariable, server->display.c_str(), 1);
    }
    Steps steps;
    steps.waitForGame().shot(name);
    if (minimise) {
        steps.then([] { SDL_MinimizeWindow(static_cast<SDL_Window*>(plat::nativeWindowHandle())); })
            .waitUntil("the window minimised", [] {
                return (SDL_GetWindowFlags(static_cast<SDL_Window*>(plat::nativeWindowHandle())) &
                        SDL_WINDOW_MINIMIZED) != 0;
            });
    }
    noRequestsOver(steps, name);
    EXPECT_EXIT(
        {
            setenv("DISPLAY", std::getenv(kDisplayVariable), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            // SDL's keeping the screen saver off is a request every half minute of its own.
            setenv("SDL_VIDEO_ALLOW_SCREENSAVER", "1", 1);
            runGame(folder, steps);
        },
        ExitedWithCode(kStatusOk), "");
}

}  // namespace

TEST_F(IdleRoundTripsTest, TheTitleLeftAloneMakesNoRequest) { idleRun("idle-title", ztest::WindowManager::Absent, false); }

TEST_F(IdleRoundTripsTest, AMinimisedGameMakesNoRequest) { idleRun("idle-minimised", ztest::WindowManager::Openbox, true); }
