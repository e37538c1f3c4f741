// The game's window at sizes it is given from outside, on a real X server (Xvfb) under openbox,
// icewm and with no window manager, with a hand's input through XTest:
// - started windowed (full screen never switched on), the window is sized by another client (as
//   xdotool windowsize asks; a manager decides) to 1280 x 600, 600 x 768 and 800 x 600; at each
//   size the game draws for the window's real size, a click on the sidebar's options button opens
//   the options, a click on a drawn cell of a 5 x 5 level opens that cell, and the opened cell is
//   as wide as it is high on the screen (the picture is scaled, never stretched);
// - at 800 x 600, the middle button, both side buttons and the wheel pressed and released during
//   a right and during a left drag leave the drag as it was: only the release of the button that
//   started it marks its cell, with that button's action, and no mistake is counted.
// A second test: in full screen, with the options open, the manager quits (or, with none, another
// client sizes the window to 1024 x 768); the game is then in its window, and the player's choice
// stays full screen (the options' box, open all along, stays ticked) until the player unticks the
// box: game.xml then keeps "fullscreen" false.
// Screens visited: build/test-output/winsize-*.png and build/test-output/wmgone-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <signal.h>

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
#include "game/app/game/gcGameScreens.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/screens/bars/gcWindow_Sidebar.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PixelColours.h"
#include "tests/support/XServer.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kScreenW = 1600, kScreenH = 1200;
// The X buttons that do not mark: the middle one, the wheel's two and the two side buttons.
constexpr int kOtherButtons[] = {2, 4, 5, 8, 9};
// X's right button.
constexpr int kRight = 3;
const char* const kManagerPid = "ZTEST_WINDOW_MANAGER_PID";

using Case = ztest::ManagerCase;
const auto& kCases = ztest::kEveryManager;

struct Size {
    int w, h;
};
const Size kSizes[] = {{1280, 600}, {600, 768}, {800, 600}};

// The scale of the design picture in a window of w x h: fitted, with bars.
double scaleIn(int w, int h) { return std::min(w / 1024.0, h / 768.0); }
// The window pixel that shows a design pixel, in the game's window at its size now.
WindowPoint placeNow(double x, double y) {
    const ztest::XGeometry g = gameXGeometry();
    return designPoint(g.w, g.h, x, y);
}

// The window as the X server has it is w x h, and the game draws for that size.
bool drawnFor(int w, int h) {
    const ztest::XGeometry g = gameXGeometry();
    return g.w == w && g.h == h && gRenderer->backBufferWidth() == w && gRenderer->backBufferHeight() == h;
}

void clickWidget(const std::string& window, int id) {
    const ZEM::ZS_VECTOR3 at = screentest::widgetAt(window, id);
    xClickDesign(at.x, at.y);
}

bool fadeGone() { return !windows().findOpen("Fade_Transition"); }

void resizeTo(Steps& steps, const Size& size) {
    steps.then([size] { ztest::xResizeWindow(xDisplay(), gameXWindow(), size.w, size.h); })
        .waitUntil("drawn for " + std::to_string(size.w) + "x" + std::to_string(size.h),
                   [size] { return drawnFor(size.w, size.h); }, 300)
        .waitFrames(10);
}

// A hidden cell of the level of that kind; with `pair`, the left one of two such cells side by
// side in a row.
const gcElement* hidden(bool filled, bool pair = false) {
    for (const gcElement* cell : screen().process.set(GEElementSet::ALL)) {
        if ((cell->type == GEElement::SQUARE) != filled || cell->opened || cell->pending()) continue;
        if (!pair) return cell;
        const gcElement* next = screen().process.cellAt(cell->column + 1, cell->row);
        if (next && (next->type == GEElement::SQUARE) == filled && !next->opened && !next->pending()) return cell;
    }
    return nullptr;
}

WindowPoint cellOnScreen(const gcElement* cell) { return placeNow(cell->transform.position.x, cell->transform.position.y); }

// The width and the height on the screen of the cell drawn at p: the run of pixels, through p,
// of p's colour.
void measureCell(const Frame& frame, WindowPoint p, int& width, int& height) {
    const std::uint32_t colour = frame.rgb(p.x, p.y);
    const auto same = [&](int x, int y) { return ztest::nearColour(frame.rgb(x, y), colour, 24); };
    int left = p.x, right = p.x, top = p.y, bottom = p.y;
    while (left > 0 && same(left - 1, p.y)) --left;
    while (right + 1 < frame.width && same(right + 1, p.y)) ++right;
    while (top > 0 && same(p.x, top - 1)) --top;
    while (bottom + 1 < frame.height && same(p.x, bottom + 1)) ++bottom;
    width = right - left + 1;
    height = bottom - top + 1;
}

class WindowSizesOnXTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<Case> {};
class WindowManagerGoneTest : public ztest::ChildProcessTest, public ::testing::WithParamInterface<Case> {};

bool skipWithout(const Case& c, std::string& why) {
    if (!ztest::installed("Xvfb")) why = "Xvfb is not installed";
    else if (c.manager != ztest::WindowManager::Absent && !ztest::installed(ztest::managerProgram(c.manager)))
        why = ztest::managerProgram(c.manager) + " is not installed";
    return !why.empty();
}

}  // namespace

TEST_P(WindowSizesOnXTest, TheWindowSizedFromOutsideShowsThePictureInShapeAndClicksLandOnIt) {
    const Case c = GetParam();
    const std::string name = std::string("winsize-") + c.name;
    const bool child = inGameChild(name);
    std::string why;
    if (skipWithout(c, why)) GTEST_SKIP() << why;
    const GameFolder folder = gameFolder(name);

    static const gcElement* marked = nullptr;
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitUntil("the fade gone", fadeGone)
        .then([] { CHILD_CHECK(drawnFor(1024, 768) && !gAppState->fullScreen); })
        .then([] { xClickDesign(512, 488); })  // play
        .waitForShown("Players_EditBox")
        .then([] { xClickDesign(424, 460); })  // the name prompt's OK
        .waitForShown("Packs")
        .waitForShown("Sidebar")
        .waitUntil("the fade gone", fadeGone);
    // The sidebar's options button, at every size.
    for (const Size& size : kSizes) {
        const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
        resizeTo(steps, size);
        steps.shot(name + "-packs-" + at)
            .then([] { clickWidget("Sidebar", gcWindow_Sidebar::OPTIONS_ID); })
            .waitForShown("Options")
            .shot(name + "-options-" + at)
            .then([] { CHILD_CHECK(windows().findOpen("Options")->hide(true) >= 0); })
            .waitForClosed("Options");
    }
    // The first level, started as a level card starts it.
    steps.then([] {
             closeOtherScreens(game(), "");
             closeTopBars(game());
             CHILD_CHECK(game().startLevel("pack_1.level01"));
         })
        .waitUntil("the question or the level start",
                   [] { return windowShown("GP_Tutorial_Question") || windowShown("GP_Start"); })
        .then([] {
            if (windowOpen("GP_Tutorial_Question")) clickWidget("GP_Tutorial_Question", 4);  // no
        })
        .waitForShown("GP_Start")
        .then([] { clickWidget("GP_Start", 1); })
        .waitUntil("the level running", [] { return game().levelRunsUnpaused() && !windows().findOpen("GP_Start"); })
        .waitFrames(10);
    for (const Size& size : kSizes) {
        const std::string at = std::to_string(size.w) + "x" + std::to_string(size.h);
        resizeTo(steps, size);
        steps.then([] {
                 CHILD_CHECK(screen().layout.grid.x == 5 && screen().layout.grid.y == 5);
                 marked = hidden(true);
                 CHILD_CHECK(marked);
                 const WindowPoint p = cellOnScreen(marked);
                 ztest::xClick(xDisplay(), gameXWindow(), p.x, p.y);
             })
            .waitUntil("the cell clicked open", [] { return marked->opened; })
            .then([] { ztest::xMovePointer(xDisplay(), gameXWindow(), 1, 1); })  // off the field
            .waitFrames(20)
            .shot(name + "-level-" + at, [size](const Frame& frame) {
                CHILD_CHECK(frame.width == size.w && frame.height == size.h);
                CHILD_CHECK(marked->right && screen().results.mistakes == 0);
                int width = 0, height = 0;
                measureCell(frame, cellOnScreen(marked), width, height);
                const double expected = marked->size.x * scaleIn(size.w, size.h);
                std::fprintf(stderr, "at %dx%d the cell shows %d x %d (%.1f expected)\n", size.w, size.h, width,
                             height, expected);
                CHILD_CHECK(std::abs(width - height) <= 1);
                // The square art sits inside the cell's pitch, scaled with it.
                CHILD_CHECK(width >= 0.6 * expected && width <= expected + 1);
            });
    }
    // Buttons that do not mark, pressed and released during a right drag (on an empty cell) and
    // during a left drag (over two filled cells); then the drag's own button is released.
    struct Drag {
        int button;
        bool filled, pair;
    };
    static std::vector<const gcElement*> cells;
    for (const Drag drag : {Drag{kRight, false, false}, Drag{1, true, true}}) {
        const std::string what = drag.button == 1 ? "left" : "right";
        steps.then([drag] {
                 const gcElement* first = hidden(drag.filled, drag.pair);
                 CHILD_CHECK(first);
                 cells = {first};
                 if (drag.pair) cells.push_back(screen().process.cellAt(first->column + 1, first->row));
                 WindowPoint p = cellOnScreen(cells.front());
                 ztest::xMovePointer(xDisplay(), gameXWindow(), p.x, p.y);
                 ztest::xButton(xDisplay(), drag.button, true);
                 p = cellOnScreen(cells.back());
                 ztest::xMovePointer(xDisplay(), gameXWindow(), p.x, p.y);
             })
            .waitFrames(5)
            .then([] {
                for (int other : kOtherButtons) {
                    ztest::xButton(xDisplay(), other, true);
                    ztest::xButton(xDisplay(), other, false);
                }
            })
            .waitFrames(30)
            .shot(name + "-drag-" + what, [](const Frame&) {
                // Still the drag, with all its cells, and none of them marked.
                CHILD_CHECK(screen().process.selecting);
                CHILD_CHECK(screen().process.set(GEElementSet::SELECTED).size() == cells.size());
                for (const gcElement* cell : cells) CHILD_CHECK(!cell->opened && !cell->pending());
            })
            .then([drag] { ztest::xButton(xDisplay(), drag.button, false); })
            .waitUntil("the drag's cells open",
                       [] { return std::all_of(cells.begin(), cells.end(), [](const gcElement* e) { return e->opened; }); })
            .waitFrames(10)
            .shot(name + "-drag-" + what + "-marked", [](const Frame&) {
                for (const gcElement* cell : cells) CHILD_CHECK(cell->right);
                CHILD_CHECK(screen().results.mistakes == 0);
            });
    }

    if (child) runGame(folder, steps);
    ztest::XServer server(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", c.manager);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_EQ(server.managerReady, c.manager != ztest::WindowManager::Absent);
    const ztest::OnDisplay onServer(server.display);
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowSizesOnXTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST_P(WindowManagerGoneTest, LeavesTheGameInItsWindowAndOnlyThePlayersClickChangesTheChoice) {
    const Case c = GetParam();
    const std::string name = std::string("wmgone-") + c.name;
    const bool child = inGameChild(name);
    std::string why;
    if (skipWithout(c, why)) GTEST_SKIP() << why;
    const GameFolder folder = gameFolder(name);
    if (!child) {
        // The player chose full screen last time.
        fs::create_directories(folder.userFolder());
        std::ofstream(folder.userFolder() / "game.xml") << "<game><param key=\"fullscreen\" value=\"true\"/></game>\n";
    }
    const auto boxTicked = [] {
        ZCWindow* options = loadedWindow("Options");
        CHILD_CHECK(options);
        auto* box = dynamic_cast<ZEM::ZC_GUI_CHECKBOX_INTERFACE*>(options->gui->root->findById(7));
        CHILD_CHECK(box);
        return box->isChecked();
    };
    const auto choice = [] { return gcConfig::instance()->gameMap.intOf(gcConfig::KEY_FULLSCREEN) != 0; };

    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .waitUntil("full screen", [] { return gAppState->fullScreen != 0 && drawnFor(kScreenW, kScreenH); }, 300)
        .waitUntil("the fade gone", fadeGone)
        .shot(name + "-1-full")
        // The options stay open while the desktop takes the full screen away: their box follows.
        .then([] { CHILD_CHECK(game().createPlayer(L"Anna") && game().openWindow("Options", false)); })
        .waitForShown("Options")
        .shot(name + "-2-options-full")
        .then([boxTicked] {
            CHILD_CHECK(boxTicked());
            if (const char* pid = std::getenv(kManagerPid)) {
                CHILD_CHECK(kill(std::atoi(pid), SIGTERM) == 0);
            } else {
                ztest::xResizeWindow(xDisplay(), gameXWindow(), 1024, 768);
            }
        })
        .waitUntil("the window", [] { return gAppState->fullScreen == 0; }, 300)
        .waitFrames(20)
        .shot(name + "-3-options-window")
        .then([boxTicked, choice] {
            // The desktop's doing is not the player's choice.
            CHILD_CHECK(boxTicked() && choice());
            clickWidget("Options", 7);
        })
        .waitUntil("the window chosen", [boxTicked, choice] { return !boxTicked() && !choice(); })
        .then([] {
            CHILD_CHECK(gAppState->fullScreen == 0);
            clickWidget("Options", 3);  // OK saves
        })
        .waitForClosed("Options")
        // Opened again, they show the window too.
        .then([] { CHILD_CHECK(game().openWindow("Options", false)); })
        .waitForShown("Options")
        .shot(name + "-4-options-again")
        .then([boxTicked] {
            CHILD_CHECK(!boxTicked());
            clickWidget("Options", 4);  // cancel keeps the window
        })
        .waitForClosed("Options");

    if (child) runGame(folder, steps);
    ztest::XServer server(std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24", c.manager);
    ASSERT_FALSE(server.display.empty()) << "Xvfb did not start";
    ASSERT_EQ(server.managerReady, c.manager != ztest::WindowManager::Absent);
    {
        const ztest::OnDisplay onServer(server.display);
        if (server.managerPid() > 0) setenv(kManagerPid, std::to_string(server.managerPid()).c_str(), 1);
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
        unsetenv(kManagerPid);
    }
    pugi::xml_document gameXml;
    ASSERT_TRUE(gameXml.load_file((folder.userFolder() / "game.xml").c_str()));
    const pugi::xml_node fullScreen = gameXml.document_element().find_child_by_attribute("key", "fullscreen");
    ASSERT_TRUE(fullScreen);
    EXPECT_FALSE(fullScreen.attribute("value").as_bool(true));
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerGoneTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
