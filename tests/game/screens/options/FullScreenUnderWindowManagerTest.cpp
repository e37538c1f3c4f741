// Full screen in the real game on a real X server (Xvfb at 1280 x 1024) under the window managers
// players' desktops run (openbox, icewm: they answer a full-screen request by resizing the
// window), and with no manager at all (the game then sizes its own window). Input is a hand's:
// clicks through XTest, the pointer moved, the button pressed and released at once. One run of
// the game per display:
// - it starts with full screen saved in the player's game.xml, and covers the screen;
// - a click on the first pack's card lands (the pack's levels open);
// - the options' full-screen box, clicked twenty times, switches the window between 1280 x 1024
//   and 1024 x 768 every time, the box showing the mode the window is in;
// - under a manager: the manager takes the window out of full screen and puts it back by itself
//   (what `wmctrl -b remove,fullscreen` sends), then maximises it and gives it back; the game
//   follows every time, and the player's choice (full screen, the box's last click) stays;
// - requests on windows that do not exist are refused by the X server: one line on stderr for
//   the kind, and the game goes on; no other request of the game is refused all along;
// - a click on the first level's card lands (its level starts); the close saves, the status is 0,
//   players.xml is whole and game.xml keeps the player's last choice in the options (full screen
//   under a manager; with none, windowed, chosen last in the options).
// At every stop the window's real size is checked, the game draws for that size, and the X
// server's pixels at the corners and the centre are those of the frame drawn, the design picture
// scaled into the window with its bars (the play button's face where the design puts it).
// Screens visited: build/test-output/wm-*.png.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZCAppState.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PixelColours.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr std::uint32_t kAccent = 0x5F91D7;
constexpr int kToggles = 20;
const char* const kFullScreen = "_NET_WM_STATE_FULLSCREEN";

using Case = ztest::ManagerCase;
const auto& kCases = ztest::kEveryManager;

// The window as the X server has it is w x h, and the game draws for that size.
bool drawnFor(int w, int h) {
    const ztest::XGeometry g = gameXGeometry();
    return g.w == w && g.h == h && gRenderer->backBufferWidth() == w && gRenderer->backBufferHeight() == h;
}

ZEM::ZC_GUI_CHECKBOX_INTERFACE* fullScreenBox() {
    ZCWindow* options = loadedWindow("Options");
    CHILD_CHECK(options);
    auto* box = dynamic_cast<ZEM::ZC_GUI_CHECKBOX_INTERFACE*>(options->gui->root->findById(7));
    CHILD_CHECK(box);
    return box;
}

bool choiceKept() { return gcConfig::instance()->gameMap.intOf(gcConfig::KEY_FULLSCREEN) != 0; }

// The mode as the game and the window have it, full screen over the whole screen or the
// 1024 x 768 window, and the player's choice `chosen`.
bool inMode(bool full, bool chosen) {
    return (gAppState->fullScreen != 0) == full && choiceKept() == chosen &&
           (full ? drawnFor(kScreenW, kScreenH) : drawnFor(1024, 768));
}
bool inMode(bool full) { return inMode(full, full); }

// What the X server shows is the frame drawn for the window's size: the corners and the centre
// as drawn, and the play button's face where the design puts it when the title shows.
void checkShown(const Frame& frame, bool title) {
    const ztest::XGeometry g = gameXGeometry();
    CHILD_CHECK(frame.width == g.w && frame.height == g.h);
    const std::string name = xDisplay();
    const unsigned long window = gameXWindow();
    const WindowPoint points[] = {{2, 2}, {g.w - 3, 2}, {2, g.h - 3}, {g.w - 3, g.h - 3}, {g.w / 2, g.h / 2}};
    for (const WindowPoint& p : points) {
        const long long shown = ztest::xWindowPixel(name, window, p.x, p.y);
        if (shown < 0 || !ztest::nearColour(static_cast<std::uint32_t>(shown), frame.rgb(p.x, p.y), 10)) {
            std::fprintf(stderr, "the window shows %06llx at %d,%d of %dx%d, the frame %06x\n", shown, p.x, p.y, g.w,
                         g.h, frame.rgb(p.x, p.y));
            std::_Exit(1);
        }
    }
    if (title) {
        const WindowPoint play = designPoint(g.w, g.h, 450, 476);
        const long long shown = ztest::xWindowPixel(name, window, play.x, play.y);
        CHILD_CHECK(shown >= 0 && ztest::nearColour(static_cast<std::uint32_t>(shown), kAccent, 8));
    }
}

// The window's pixels at the points checkShown looks at.
std::vector<long long> shownPoints() {
    const ztest::XGeometry g = gameXGeometry();
    std::vector<long long> pixels;
    for (const WindowPoint& p : {WindowPoint{2, 2}, WindowPoint{g.w - 3, 2}, WindowPoint{2, g.h - 3}, WindowPoint{g.w - 3, g.h - 3}, WindowPoint{g.w / 2, g.h / 2}})
        pixels.push_back(ztest::xWindowPixel(xDisplay(), gameXWindow(), p.x, p.y));
    return pixels;
}

// Until the window has shown the same pixels at those points for five frames in a row (what
// moves on the screen, a fade or a window sliding in, has come to rest), however slowly the game
// runs (under a sanitizer).
// The player's game.xml from a run that ended in full screen.
void chooseFullScreenLastTime(const GameFolder& folder) {
    fs::create_directories(folder.userFolder());
    std::ofstream(folder.userFolder() / "game.xml") << "<game><param key=\"fullscreen\" value=\"true\"/></game>\n";
}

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

// Waits for the mode (with the choice `chosen`), lets the picture settle, and checks what the
// window shows.
void settleIn(Steps& steps, const std::string& shot, bool full, bool chosen) {
    steps.waitUntil(full ? "full screen" : "the window", [full, chosen] { return inMode(full, chosen); }, 300);
    steady(steps).shot(shot, [](const Frame& frame) { checkShown(frame, false); });
}

class FullScreenUnderWindowManagerTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<Case> {};
class FullScreenNobodyGrantsTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_P(FullScreenUnderWindowManagerTest, EveryWayInAndOutOfFullScreenShowsThePictureAndClicksLand) {
    const Case c = GetParam();
    const std::string name = std::string("wm-") + c.name;
    const bool child = inGameChild(name);
    const bool managed = c.manager != ztest::WindowManager::Absent;
    if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    if (managed && !ztest::installed(ztest::managerProgram(c.manager)))
        GTEST_SKIP() << ztest::managerProgram(c.manager) << " is not installed";
    const GameFolder folder = gameFolder(name);
    // The player chose full screen last time.
    if (!child) chooseFullScreenLastTime(folder);

    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitForShown("Title_Top")
        .waitUntil("full screen at the start", [] { return inMode(true); }, 300)
        .waitFrames(30);
    steady(steps)
        .shot(name + "-1-title", [](const Frame& frame) { checkShown(frame, true); })
        // A player, then the first pack's card.
        .then([] { xClickDesign(512, 488); })
        .waitForShown("Players_EditBox")
        .then([] { xClickDesign(424, 460); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); });
    steady(steps)
        .shot(name + "-2-packs", [](const Frame& frame) { checkShown(frame, false); })
        .then([] {
            const auto [x, y] = centreOf(packCard(0));
            xClickDesign(x, y);
        })
        .waitForShown("Levels")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([] { CHILD_CHECK(game().openWindow("Options", false)); })
        .waitForShown("Options");
    steady(steps).shot(name + "-3-options", [](const Frame& frame) { checkShown(frame, false); });
    // Twenty clicks on the box: windowed after the odd ones, full screen after the even ones.
    for (int toggle = 1; toggle <= kToggles; ++toggle) {
        const bool full = toggle % 2 == 0;
        steps.then([] { xClickDesign(288, 416); })
            .waitUntil("the mode of toggle " + std::to_string(toggle),
                       [full] { return inMode(full) && fullScreenBox()->isChecked() == full; }, 300);
        if (toggle == 1 || toggle == kToggles)
            steady(steps).shot(name + "-4-toggle-" + std::to_string(toggle),
                               [](const Frame& frame) { checkShown(frame, false); });
    }
    steps.then([] { xClickDesign(424, 584); })  // OK
        .waitForClosed("Options");
    if (managed) {
        // The manager itself takes the window out of full screen, and puts it back: the game
        // follows, and the player's choice, full screen, stays.
        steps.then([] { ztest::xRequestState(xDisplay(), gameXWindow(), false, kFullScreen); });
        settleIn(steps, name + "-5-manager-windowed", false, true);
        steps.then([] { ztest::xRequestState(xDisplay(), gameXWindow(), true, kFullScreen); });
        settleIn(steps, name + "-6-manager-full", true, true);
        steps.then([] { ztest::xRequestState(xDisplay(), gameXWindow(), false, kFullScreen); });
        settleIn(steps, name + "-7-manager-windowed", false, true);
        // Maximised and given back: whatever size the manager gives, the game draws for it.
        steps.then([] {
                 ztest::xRequestState(xDisplay(), gameXWindow(), true, "_NET_WM_STATE_MAXIMIZED_VERT",
                                      "_NET_WM_STATE_MAXIMIZED_HORZ");
             })
            .waitFrames(30)
            .waitUntil("drawn for the maximised window", [] {
                const ztest::XGeometry g = gameXGeometry();
                return drawnFor(g.w, g.h);
            });
        steady(steps)
            .shot(name + "-8-maximised", [](const Frame& frame) { checkShown(frame, false); })
            .then([] {
                ztest::xRequestState(xDisplay(), gameXWindow(), false, "_NET_WM_STATE_MAXIMIZED_VERT",
                                     "_NET_WM_STATE_MAXIMIZED_HORZ");
            });
        settleIn(steps, name + "-9-restored", false, true);
    } else {
        // Windowed for what follows, as under a manager.
        steps.then([] { CHILD_CHECK(game().openWindow("Options", false)); })
            .waitForShown("Options")
            .then([] { xClickDesign(288, 416); })
            .waitUntil("the window", [] { return inMode(false) && !fullScreenBox()->isChecked(); }, 300)
            .then([] { xClickDesign(424, 584); })
            .waitForClosed("Options");
        settleIn(steps, name + "-5-windowed", false, false);
    }
    // A request on a window that does not exist, on the game's own connection.
    steps.then([] {
             SDL_SysWMinfo info;
             SDL_VERSION(&info.version);
             CHILD_CHECK(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(plat::nativeWindowHandle()), &info));
             // Twice: one line tells the kind.
             for (unsigned long missing : {0x7ffff0ul, 0x7ffff1ul}) {
                 XUnmapWindow(info.info.x11.display, missing);
                 XSync(info.info.x11.display, False);
             }
         })
        .waitFrames(10)
        .then([] {
            const auto [x, y] = centreOf(levelCard(0));
            xClickDesign(x, y);
        })
        .waitUntil("the first level", [] { return game().gameplay.running || windowOpen("GP_Start"); });
    steady(steps)
        .shot(name + "-10-level", [](const Frame& frame) { checkShown(frame, false); })
        .then([managed] { CHILD_CHECK(inMode(false, managed)); });

    if (child) runGame(folder, steps);
    ztest::XServer server(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", c.manager);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_EQ(server.managerReady, managed) << "the window manager did not take the screen";
    {
        // The child takes the display from its environment; the parent's own is put back after.
        const ztest::OnDisplay onServer(server.display);
        // The refused request told once on stderr, and nothing else refused.
        const auto oneRefusal = [](const std::string& err) {
            const std::string line = "X error 3 (BadWindow";
            const std::size_t first = err.find(line);
            return first != std::string::npos && err.find(line, first + 1) == std::string::npos &&
                   err.find("X error") == first && err.find("X error", first + 1) == std::string::npos;
        };
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), ::testing::Truly(oneRefusal));
    }

    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str()));
    EXPECT_TRUE(players.document_element().child("player"));
    pugi::xml_document gameXml;
    ASSERT_TRUE(gameXml.load_file((folder.userFolder() / "game.xml").c_str()));
    const pugi::xml_node fullScreen = gameXml.document_element().find_child_by_attribute("key", "fullscreen");
    ASSERT_TRUE(fullScreen);
    EXPECT_EQ(fullScreen.attribute("value").as_bool(!managed), managed);
}

INSTANTIATE_TEST_SUITE_P(Managers, FullScreenUnderWindowManagerTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A window manager that never answers a full-screen request: the game starts in its window all
// the same (and says so), and the player's choice stays full screen: the options' box shows it,
// and so does game.xml after the close. The box clicked off chooses the window; clicked on again,
// full screen is tried again, cannot be entered again, and is the choice saved.
TEST_F(FullScreenNobodyGrantsTest, TheGameGoesOnInAWindowAndThePlayersChoiceIsKept) {
    const std::string name = "wm-silent";
    const bool child = inGameChild(name);
    if (!ztest::installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    const GameFolder folder = gameFolder(name);
    if (!child) chooseFullScreenLastTime(folder);
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .then([] { CHILD_CHECK(inMode(false, true)); });
    steady(steps)
        .shot(name + "-1-title", [](const Frame& frame) { checkShown(frame, true); })
        .then([] { CHILD_CHECK(game().createPlayer(L"Anna") && game().openWindow("Options", false)); })
        .waitForShown("Options")
        .then([] {
            CHILD_CHECK(fullScreenBox()->isChecked());
            xClickDesign(288, 416);
        })
        .waitUntil("the window chosen", [] { return inMode(false, false) && !fullScreenBox()->isChecked(); })
        .then([] { xClickDesign(288, 416); })
        .waitUntil("full screen chosen again", [] { return inMode(false, true) && fullScreenBox()->isChecked(); });
    steady(steps)
        .shot(name + "-2-options", [](const Frame& frame) { checkShown(frame, false); })
        .then([] {
            CHILD_CHECK(inMode(false, true) && fullScreenBox()->isChecked());
            // The first click after the attempt is taken like any other.
            xClickDesign(424, 584);
        })
        .waitForClosed("Options");
    // The close that ends the steps saves game.xml.

    if (child) runGame(folder, steps);
    ztest::XServer server(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24");
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ztest::SilentWindowManager manager(server.display);
    ASSERT_TRUE(manager.ready());
    {
        // The child takes the display from its environment; the parent's own is put back after.
        const ztest::OnDisplay onServer(server.display);
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk),
                    "Full screen could not be entered; the game goes on in a window");
    }
    pugi::xml_document gameXml;
    ASSERT_TRUE(gameXml.load_file((folder.userFolder() / "game.xml").c_str()));
    const pugi::xml_node fullScreen = gameXml.document_element().find_child_by_attribute("key", "fullscreen");
    ASSERT_TRUE(fullScreen);
    EXPECT_TRUE(fullScreen.attribute("value").as_bool(false));
}
