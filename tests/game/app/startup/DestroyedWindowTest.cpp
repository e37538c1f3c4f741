// The game's window destroyed by another X client while the game runs (what XDestroyWindow or a
// window tool's "close" does): the game takes it as a close request, saves and ends with status
// 0, instead of dying in Xlib's error handler with status 1. The game runs on SDL's X11 driver
// against an X server of the test's own (Xvfb); the screen before the window goes is kept in
// build/test-output/destroyed-window-*.png.
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/PlatformTime.h"
#include "platform/PlatformWindow.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

const char* const kDisplayVariable = "ZEMVO_TEST_XVFB_DISPLAY";

// Another client destroys the window and waits until the server has done it.
void destroyFromAnotherClient(unsigned long window) {
    Display* other = XOpenDisplay(std::getenv(kDisplayVariable));
    CHILD_CHECK(other);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

// Another client has the server close the game's connection (what xkill does): every window of
// the game goes with it, and the game's next request finds the connection lost.
void killFromAnotherClient(unsigned long window) {
    Display* other = XOpenDisplay(std::getenv(kDisplayVariable));
    CHILD_CHECK(other);
    XKillClient(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

class DestroyedWindowTest : public ztest::ChildProcessTest {};

// Runs the game on the test's X server through `before`, then destroys its window from another
// client: the game must end by itself with status 0, having saved a change made after its last
// save (a statistic of the player "Anna", who `before` makes).
void destroyedAfter(const std::string& name, const std::function<void(Steps&)>& before,
                    void (*destroy)(unsigned long) = destroyFromAnotherClient) {
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    std::unique_ptr<ztest::XServer> server;
    if (!child) {
        server = std::make_unique<ztest::XServer>();
        ASSERT_FALSE(server->display.empty()) << "Xvfb did not start";
        setenv(kDisplayVariable, server->display.c_str(), 1);
    }
    Steps steps;
    steps.waitForGame().then([] {
        CHILD_CHECK(std::string(SDL_GetCurrentVideoDriver()) == "x11");
        CHILD_CHECK(game().createPlayer(L"Anna"));
    });
    before(steps);
    steps.then([] {
             game().save();
             // Changed after the last save: only a save at the close keeps it.
             game().currentPlayer()->statistic.setInt("money", 77);
         })
        .waitFrames(5)
        .shot(name)
        .then([destroy] { destroy(gameXWindow()); })
        // The game ends by itself; were it to go on, this step would end the child with 1.
        .waitUntil("the game's end", [] { return false; }, 600);
    const std::string display = server ? server->display : std::string(std::getenv(kDisplayVariable));
    EXPECT_EXIT(
        {
            setenv("DISPLAY", display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            runGame(folder, steps);
        },
        ExitedWithCode(kStatusOk), "");
    if (child) return;

    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str()));
    const pugi::xml_node anna = players.document_element().child("player");
    const pugi::xml_node money = anna.child("statistic").find_child_by_attribute("key", "money");
    EXPECT_STREQ(money.attribute("value").value(), "77");
}

}  // namespace

TEST_F(DestroyedWindowTest, OnTheTitleScreenIsACloseRequestThatSaves) {
    destroyedAfter("destroyed-window-title", [](Steps&) {});
}

// While a level runs the game draws the field and its controls every frame.
TEST_F(DestroyedWindowTest, DuringALevelIsACloseRequestThatSaves) {
    destroyedAfter("destroyed-window-level", [](Steps& steps) {
        steps.then([] {
                 for (ZCWindow* open : windows().openWindows) open->hide(true);
                 CHILD_CHECK(game().startLevel("pack_1.level02"));
             })
            .waitForShown("GP_Start")
            .then([] { click(512, 384 + 92); })  // play
            .waitUntil("the level running", [] { return game().levelRunsUnpaused(); });
    });
}

// The connection to the X server lost (the server closed it): a close request that saves too.
TEST_F(DestroyedWindowTest, ALostConnectionToTheXServerIsACloseRequestThatSaves) {
    destroyedAfter("killed-connection", [](Steps&) {}, killFromAnotherClient);
}
