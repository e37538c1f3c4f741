// A player whose game.xml says full screen, and a window out of sight while the game starts,
// in the real game on a real X server (Xvfb at 1280 x 1024) under openbox and icewm:
// - the manager is told to map the game's window minimised (a "start minimised" rule): the game
//   loads behind it, still minimised and not yet in full screen, with the choice kept;
// - the player minimises the window (its minimise box) while the loading screen shows.
// Either way the player then restores the window from the task bar (_NET_ACTIVE_WINDOW): it
// covers the whole screen and shows the title drawn for that size, nothing says full screen
// could not be entered, and game.xml still says full screen after the close. Screens visited:
// build/test-output/minimised-full-*.png.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZCAppState.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/app/config/gcConfig.h"
#include "game/app/startup/GameStartup.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/app/startup/Looker.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PixelColours.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr std::uint32_t kAccent = 0x5F91D7;

enum class OutOfSight { StartMinimised, MinimisedWhileLoading };

struct Case {
    const char* name;
    ztest::ManagerCase manager;
    OutOfSight how;
};

const Case kCases[] = {
    {"openbox-rule", ztest::kEveryManager[0], OutOfSight::StartMinimised},
    {"icewm-rule", ztest::kEveryManager[1], OutOfSight::StartMinimised},
    {"openbox-by-hand", ztest::kEveryManager[0], OutOfSight::MinimisedWhileLoading},
    {"icewm-by-hand", ztest::kEveryManager[1], OutOfSight::MinimisedWhileLoading},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

bool choiceKept() { return gcConfig::instance()->gameMap.intOf(gcConfig::KEY_FULLSCREEN) != 0; }

// The game's window as the manager keeps it: minimised (iconic, unmapped).
bool minimised() {
    Looker x(xDisplay());
    return x.open() && x.iconic(gameXWindow());
}

// Full screen as the game, the X server and the frames drawn have it.
bool coversTheScreen() {
    const ztest::XGeometry g = gameXGeometry();
    return gAppState->fullScreen != 0 && g.w == kScreenW && g.h == kScreenH &&
           gRenderer->backBufferWidth() == kScreenW && gRenderer->backBufferHeight() == kScreenH;
}

// The window's pixels at the corners and the centre.
std::vector<long long> shownPoints() {
    const ztest::XGeometry g = gameXGeometry();
    std::vector<long long> pixels;
    for (const WindowPoint& p : {WindowPoint{2, 2}, WindowPoint{g.w - 3, 2}, WindowPoint{2, g.h - 3},
                                 WindowPoint{g.w - 3, g.h - 3}, WindowPoint{g.w / 2, g.h / 2}})
        pixels.push_back(ztest::xWindowPixel(xDisplay(), gameXWindow(), p.x, p.y));
    return pixels;
}

// Until the window has shown the same pixels at those points for five frames in a row (the
// title's fade has come to rest), however slowly the game runs.
Steps& steady(Steps& steps) {
    auto last = std::make_shared<std::vector<long long>>();
    auto same = std::make_shared<int>(0);
    return steps.waitUntil("a steady picture", [last, same] {
        std::vector<long long> now = shownPoints();
        *same = now == *last ? *same + 1 : 0;
        *last = std::move(now);
        return *same >= 5;
    });
}

// The X server shows the frame drawn for the whole screen: the title's play button where the
// design puts it, scaled into the screen with its bars.
void checkTitleCoversTheScreen(const Frame& frame) {
    CHILD_CHECK(frame.width == kScreenW && frame.height == kScreenH);
    const WindowPoint play = designPoint(kScreenW, kScreenH, 450, 476);
    const long long shown = ztest::xWindowPixel(xDisplay(), gameXWindow(), play.x, play.y);
    CHILD_CHECK(shown >= 0 && ztest::nearColour(static_cast<std::uint32_t>(shown), kAccent, 8));
    CHILD_CHECK(ztest::nearColour(frame.rgb(play.x, play.y), kAccent, 8));
}

class MinimisedFullScreenTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(MinimisedFullScreenTest, TheRestoredWindowCoversTheScreenAndTheChoiceIsKept) {
    const Case c = GetParam();
    const std::string name = std::string("minimised-full-") + c.name;
    const bool child = inGameChild(name);
    if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (!ztest::installed(ztest::managerProgram(c.manager.manager)))
        GTEST_SKIP() << ztest::managerProgram(c.manager.manager) << " is not installed";
    const GameFolder folder = gameFolder(name);
    if (!child) {
        // The player chose full screen last time.
        fs::create_directories(folder.userFolder());
        std::ofstream(folder.userFolder() / "game.xml") << "<game><param key=\"fullscreen\" value=\"true\"/></game>\n";
    }

    Steps steps;
    if (c.how == OutOfSight::StartMinimised) {
        steps.waitUntil("minimised by the manager", [] { return minimised(); }, 600)
            .waitForGame()
            .waitForShown("Title")
            .then([] {
                // Loaded behind the minimised window: not in full screen yet, the choice kept.
                CHILD_CHECK(minimised());
                CHILD_CHECK(gAppState->fullScreen == 0 && choiceKept());
            });
    } else {
        // The loading screen's time stands still, so that it is still up when the manager has
        // minimised the window; the player minimises it once the manager shows it.
        steps.then([] { holdFrameStep(0.0001f); })
            .waitUntil("the window shown", [] {
                Looker x(xDisplay());
                return x.open() && x.viewable(gameXWindow());
            }, 600)
            .then([] {
                 CHILD_CHECK(gGamePhase == 0);
                 Looker x(xDisplay());
                 CHILD_CHECK(x.open());
                 x.minimise(gameXWindow());
             })
            // A manager busy with the window's full screen may pass a request by: the player
            // clicks the box again after a second (of frames), until the window is minimised.
            .waitUntil("minimised by the player", [] {
                static int frames = 0;
                if (++frames % 60 == 0) {
                    Looker x(xDisplay());
                    x.minimise(gameXWindow());
                }
                return minimised();
            }, 600)
            .then([] {
                CHILD_CHECK(gGamePhase == 0);
                holdFrameStep(0.0f);
            })
            .waitForGame()
            .waitForShown("Title")
            .then([] {
                CHILD_CHECK(minimised());
                CHILD_CHECK(choiceKept());
            });
    }
    // The player restores the window from the task bar.
    steps.then([] {
             Looker x(xDisplay());
             CHILD_CHECK(x.open());
             x.activate(gameXWindow());
         })
        .waitUntil("the restored window in full screen", [] { return coversTheScreen() && choiceKept(); }, 600)
        .waitFrames(30);
    steady(steps)
        .shot(name + "-restored", checkTitleCoversTheScreen)
        .then([] { CHILD_CHECK(coversTheScreen() && choiceKept()); });
    // The close that ends the steps saves game.xml.

    if (child) runGame(folder, steps);
    ztest::XServer server(std::vector<std::string>{std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24"},
                          c.manager.manager, 0, {},
                          c.how == OutOfSight::StartMinimised ? ztest::startMinimised(c.manager.manager, folder.dir.string())
                                                              : ztest::ManagerSettings{});
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_TRUE(server.managerReady) << "the window manager did not take the screen";
    {
        // The child takes the display from its environment; the parent's own is put back after.
        const ztest::OnDisplay onServer(server.display);
        const auto noFailedAttempt = [](const std::string& err) {
            return err.find("Full screen could not be entered") == std::string::npos;
        };
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), ::testing::Truly(noFailedAttempt));
    }
    pugi::xml_document gameXml;
    ASSERT_TRUE(gameXml.load_file((folder.userFolder() / "game.xml").c_str()));
    const pugi::xml_node fullScreen = gameXml.document_element().find_child_by_attribute("key", "fullscreen");
    ASSERT_TRUE(fullScreen);
    EXPECT_TRUE(fullScreen.attribute("value").as_bool(false)) << "game.xml no longer keeps full screen";
}

INSTANTIATE_TEST_SUITE_P(OutOfSight, MinimisedFullScreenTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });
