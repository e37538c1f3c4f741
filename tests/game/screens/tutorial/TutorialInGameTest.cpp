// The tutorial pack's step windows in the real game, played with real mouse input: the first
// lesson through all of its steps (a wrong move taken back with the marker's flash, a row filled
// in two moves, a column, the win), the third lesson's hint and cancelled line, and the last
// lesson's button that leaves the tutorial for the first level of the packs. The screens are kept
// in build/test-output/tutorial-*.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "game/screens/browse/gcWindow_Level.h"
#include "game/screens/browse/gcWindow_PackTutorial.h"
#include "game/screens/options/gcWindow_Help.h"
#include "game/screens/tutorial/gcWindow_TutorialStep.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr std::uint32_t kPanel = 0x353642;

gcGameplay& screen() { return game().gameplay; }

gcElement* cell(int column, int row) {
    gcElement* found = screen().process.cellAt(column, row);
    CHILD_CHECK(found);
    return found;
}

int cellX(int column, int row) { return static_cast<int>(cell(column, row)->transform.position.x); }
int cellY(int column, int row) { return static_cast<int>(cell(column, row)->transform.position.y); }

gcWindow_TutorialStep* step(const std::string& name) {
    auto* window = dynamic_cast<gcWindow_TutorialStep*>(loadedWindow(name));
    CHILD_CHECK(window);
    return window;
}

// The step on screen is `name`, and only it.
bool onScreen(const std::string& name) {
    const ZCWindow* current = gcTutorial::instance().currentStep;
    return current && current->name == name && windowShown(name);
}

// A drag with `button` from one cell to another along their line, a frame for each move, as a
// hand makes it: the press on the first cell, the pointer over every cell between, the release.
Steps& drag(Steps& steps, Uint8 button, int c0, int r0, int c1, int r1) {
    steps.then([=] {
        ztest::pushMotion(cellX(c0, r0), cellY(c0, r0));
    });
    steps.waitFrames(2).then([=] { ztest::pushButton(SDL_MOUSEBUTTONDOWN, button, cellX(c0, r0), cellY(c0, r0)); });
    const int n = std::max(std::abs(c1 - c0), std::abs(r1 - r0));
    for (int i = 1; i <= n; ++i) {
        const int c = c0 + (c1 - c0) * i / n, r = r0 + (r1 - r0) * i / n;
        steps.waitFrames(2).then([=] { ztest::pushMotion(cellX(c, r), cellY(c, r)); });
    }
    return steps.waitFrames(2).then([=] { ztest::pushButton(SDL_MOUSEBUTTONUP, button, cellX(c1, r1), cellY(c1, r1)); });
}

bool open(int column, int row) { return screen().process.cellAt(column, row)->opened; }

// The centre of a card of a list window's pages on the screen.
ZEM::ZS_VECTOR3 cardAt(const ZCPagesItem* card) { return screentest::worldOf(card->gui->root->transform); }

// A new player goes the way the help offers to the lessons: the title's options, their help,
// "Learn by playing" and a lesson there, which fades over to the tutorial-pack screen; then the
// tutorial pack's card and the card of the lesson `level` (from 0) in the level list.
Steps& toLesson(Steps& steps, int level) {
    steps.waitForGame().then([] { CHILD_CHECK(game().createPlayer(L"Ann") && game().currentPlayer()); }).waitForShown("Title");
    screentest::clickWidget(steps, "Title", 2).waitForShown("Options");
    screentest::clickWidget(steps, "Options", 5).waitForShown("Help");
    screentest::clickWidget(steps, "Help", 3).waitForShown("Help_Solving");
    screentest::clickAt(steps, [level] {
        auto* help = dynamic_cast<gcWindow_Help*>(loadedWindow("Help_Solving"));
        CHILD_CHECK(help && static_cast<int>(help->pages.items.size()) > level);
        return cardAt(help->pages.items[static_cast<std::size_t>(level)]);
    }).waitForShown("Tutorial").then([] { CHILD_CHECK(!windowOpen("Title") && !windowOpen("Help_Solving")); });
    screentest::clickAt(steps, [] {
        auto* list = dynamic_cast<gcWindow_PackTutorial*>(loadedWindow("Tutorial"));
        CHILD_CHECK(list && !list->packs.items.empty());
        return cardAt(list->packs.items.front());
    }).waitForShown("Levels");
    return screentest::clickAt(steps, [level] {
               auto* list = dynamic_cast<gcWindow_Level*>(loadedWindow("Levels"));
               CHILD_CHECK(list && list->levels && static_cast<int>(list->levels->items.size()) > level);
               return cardAt(list->levels->items[static_cast<std::size_t>(level)]);
           })
        .waitUntil("the lesson's level", [] { return screen().running && !windowOpen("Fade_Transition"); })
        .then([] { CHILD_CHECK(!windowOpen("Levels") && !windowOpen("Tutorial")); });
}

class TutorialInGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(TutorialInGameTest, TheFirstLessonIsPlayedThroughItsSteps) {
    (void)inGameChild("tutorial-lesson1");
    const GameFolder folder = gameFolder("tutorial-lesson1");

    Steps steps;
    toLesson(steps, 0).then([] {
        // The desktop edition keeps every step of the lesson, in file order.
        const auto found = gcTutorial::instance().steps.find("tutorial1.level01");
        CHILD_CHECK(found != gcTutorial::instance().steps.end());
        CHILD_CHECK((found->second ==
                     std::vector<std::string>{"Tutorial_1_Welcome", "Tutorial_1_Row", "Tutorial_1_Column", "Tutorial_1_Done"}));
    });
    steps.waitUntil("the welcome", [] { return onScreen("Tutorial_1_Welcome"); })
        .waitFrames(30)
        .shot("tutorial-1-welcome", [](const Frame& frame) { checkColour(frame, 300, 736, kPanel); })
        .then([] {
            // Every cell waits while the player reads.
            for (gcElement* c : screen().process.set(GEElementSet::ALL)) CHILD_CHECK(c->blocked);
        });
    screentest::clickWidget(steps, "Tutorial_1_Welcome", 4)
        .waitUntil("the row step", [] { return onScreen("Tutorial_1_Row"); })
        .then([] {
            CHILD_CHECK(!cell(0, 2)->blocked && !cell(4, 2)->blocked && cell(2, 0)->blocked);
            CHILD_CHECK(!step("Tutorial_1_Row")->errorMarker->visible);
        });
    // A wrong move: the first cell of the row crossed out. It is taken back, the marker flashes and
    // the cell shows red for a moment (once the row's opening glitter, which plays on the same
    // cells, is over). From the move to the flash's end every frame is a 60th of a second of the
    // game's time, however slowly the machine makes it: the flash (half a second) starts as the
    // move is taken back and still plays when the frames counted after the marker have passed,
    // where a loaded machine's longer steps would have ended it before it was looked at.
    steps.waitUntil("the row's glitter over", [] { return screen().process.effects.empty(); })
        .then([] { holdFrameStep(1.0f / 60.0f); });
    drag(steps, SDL_BUTTON_RIGHT, 0, 2, 0, 2)
        .waitUntil("the marker", [] { return step("Tutorial_1_Row")->errorMarker->visible; })
        .waitFrames(12)
        .shot("tutorial-1-wrong-move")
        .waitUntil("the wrong move taken back", [] { return !open(0, 2); })
        .then([] { CHILD_CHECK(onScreen("Tutorial_1_Row")); })
        // The field shows where it was: the cell flashes red once.
        .waitUntil("the wrong cell's flash", [] { return cell(0, 2)->effectArt.playing(); })
        .shot("tutorial-1-wrong-move-shown",
              [](const Frame& frame) {
                  const gcElement* c = cell(0, 2);
                  // Beside the pointer, which rests on the cell's centre.
                  const std::uint32_t rgb = frame.rgb(int(c->transform.position.x) - 16, int(c->transform.position.y) - 16);
                  CHILD_CHECK(((rgb >> 16) & 0xff) > ((rgb >> 8) & 0xff) + 40);  // reddened paper
              })
        .waitUntil("the flash over", [] { return !cell(0, 2)->effectArt.playing(); })
        .then([] { holdFrameStep(0.0f); });
    // The row in two moves: three cells, then the last two.
    drag(steps, SDL_BUTTON_LEFT, 0, 2, 2, 2)
        .waitUntil("three cells open", [] { return open(0, 2) && open(1, 2) && open(2, 2); })
        .waitFrames(10)
        .then([] {
            CHILD_CHECK(onScreen("Tutorial_1_Row"));
            CHILD_CHECK(step("Tutorial_1_Row")->remaining.size() == 2);
        });
    drag(steps, SDL_BUTTON_LEFT, 3, 2, 4, 2)
        .waitUntil("the column step", [] { return onScreen("Tutorial_1_Column"); })
        .then([] { CHILD_CHECK(open(3, 2) && open(4, 2)); })
        .shot("tutorial-1-column");
    // The column in one drag over its open middle cell wins the level.
    drag(steps, SDL_BUTTON_LEFT, 2, 0, 2, 4)
        .waitUntil("the last step", [] { return onScreen("Tutorial_1_Done"); })
        .then([] { CHILD_CHECK(screen().process.progress() == 1.0f); })
        .waitFrames(30)
        .shot("tutorial-1-done")
        // It goes when the level is complete, after the win's sweep and pause.
        .waitUntil("the steps over", [] { return gcTutorial::instance().currentStep == nullptr; }, 60 * 8)
        .waitForClosed("Tutorial_1_Done")
        // The lesson's finish window takes over.
        .waitForShown("Tutorial_Finish")
        .shot("tutorial-1-complete");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

// A wrong move made at once, while the row's opening glitter still plays on its cells: the flash
// that shows where it was is a newer effect on the same cell, and the glitter's end must not stop
// it. The cell's pixels are read in every frame of the flash. The frame step is held at a 30th of
// a second (the longest the game takes), so that the glitter plays on into the flash and ends
// within it on every run, however slowly or quickly the machine makes the frames.
TEST_F(TutorialInGameTest, AWrongMoveMadeWhileTheRowGlittersFlashesRed) {
    (void)inGameChild("tutorial-quick-wrong-move");
    const GameFolder folder = gameFolder("tutorial-quick-wrong-move");
    static int shownFrames = 0, redFrames = 0;
    static bool glitterEndedDuringFlash = false;
    static double flashSeen = 0.0, flashSeconds = 0.0;
    // The test's premise, which the held step makes: a run that does not reach it says so.
    const auto premise = [](bool reached, const char* what) {
        if (reached) return;
        std::fprintf(stderr, "the premise was not reached: %s\n", what);
        std::_Exit(1);
    };
    Steps steps;
    steps.then([] { holdFrameStep(1.0f / 30.0f); });
    toLesson(steps, 0)
        .waitUntil("the welcome", [] { return onScreen("Tutorial_1_Welcome"); })
        .waitUntil("the row glittering", [] { return cell(0, 2)->effectArt.playing(); }, 120)
        .then([] {
            const ZEM::ZS_VECTOR3 next = screentest::widgetAt("Tutorial_1_Welcome", 4);
            click(static_cast<int>(next.x), static_cast<int>(next.y));
        })
        .waitUntil("the row step", [] { return gcTutorial::instance().currentStep && gcTutorial::instance().currentStep->name == "Tutorial_1_Row"; })
        .then([premise] {
            // The first cell of the row crossed out (the right button), a quick hand's click.
            premise(!screen().process.effects.empty(), "the row's glitter still playing at the wrong move");
            ztest::pushMotion(cellX(0, 2), cellY(0, 2));
            ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, cellX(0, 2), cellY(0, 2));
            ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, cellX(0, 2), cellY(0, 2));
        })
        .waitUntil("the wrong move taken back", [] { return step("Tutorial_1_Row")->errorMarker->visible && !open(0, 2); })
        .waitUntil("the flash", [] { return cell(0, 2)->effectArt.playing() && cell(0, 2)->effectArt.frameCount() == 1; })
        .then([premise] {
            // The glitter plays on the row's other cells still.
            premise(cell(1, 2)->effectArt.playing(), "the row's glitter still playing as the flash starts");
            flashSeen = gameSeconds();
        })
        .shot("tutorial-quick-wrong-move-flash")
        // The flash plays its half second of the game's time, the glitter's end within it, and
        // the cell is red in every frame it plays.
        .waitUntil("the flash over",
                   [] {
                       const gcElement* c = cell(0, 2);
                       if (!c->effectArt.playing()) {
                           flashSeconds = gameSeconds() - flashSeen;
                           return true;
                       }
                       const Frame frame = screenshot("tutorial-quick-wrong-move-frame");
                       const std::uint32_t rgb = frame.rgb(int(c->transform.position.x) - 16, int(c->transform.position.y) - 16);
                       ++shownFrames;
                       if (((rgb >> 16) & 0xff) > ((rgb >> 8) & 0xff) + 40) ++redFrames;  // reddened paper
                       if (screen().process.effects.size() == 1) glitterEndedDuringFlash = true;
                       return false;
                   },
                   90)
        .then([premise] {
            premise(glitterEndedDuringFlash, "the row's glitter ending while the flash plays");
            CHILD_CHECK(flashSeconds >= 0.4);  // its half second, not cut at the glitter's end
            CHILD_CHECK(redFrames == shownFrames);
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

TEST_F(TutorialInGameTest, TheThirdLessonTeachesTheHintAndACancelledLine) {
    (void)inGameChild("tutorial-lesson3");
    const GameFolder folder = gameFolder("tutorial-lesson3");

    Steps steps;
    toLesson(steps, 2)
        .waitUntil("the hint step", [] { return onScreen("Tutorial_3_Hint"); })
        .waitFrames(20)
        .shot("tutorial-3-hint")
        .then([] {
            // The hint button at the controls' column.
            moveMouse(940, 186);
        })
        .waitFrames(8)
        .then([] { click(946, 190); })
        .waitUntil("the reset step", [] { return onScreen("Tutorial_3_Reset"); }, 60 * 5)
        .waitFrames(20)
        .then([] {
            // The hinted cell stays open: right moves pass in this lesson.
            CHILD_CHECK(screen().process.set(GEElementSet::FILLED_AND_OPENED).size() == 1);
        })
        .shot("tutorial-3-reset")
        // A line started with the left button, and the right one pressed before letting go.
        .then([] { ztest::pushMotion(cellX(0, 2), cellY(0, 2)); })
        .waitFrames(2)
        .then([] { ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, cellX(0, 2), cellY(0, 2)); })
        .waitFrames(2)
        .then([] { ztest::pushMotion(cellX(1, 2), cellY(1, 2)); })
        .waitFrames(2)
        .then([] { ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, cellX(1, 2), cellY(1, 2)); })
        .waitUntil("the last step", [] { return onScreen("Tutorial_3_Finish"); })
        .then([] {
            ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, cellX(1, 2), cellY(1, 2));
            ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, cellX(1, 2), cellY(1, 2));
        })
        .waitFrames(10)
        .then([] {
            // Nothing of the cancelled line opened.
            CHILD_CHECK(screen().process.set(GEElementSet::FILLED_AND_OPENED).size() == 1);
        })
        .shot("tutorial-3-finish");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

TEST_F(TutorialInGameTest, TheLastLessonsButtonStartsTheFirstLevelOfThePacks) {
    (void)inGameChild("tutorial-lesson4");
    const GameFolder folder = gameFolder("tutorial-lesson4");

    Steps steps;
    toLesson(steps, 3)
        .waitUntil("the lesson", [] { return onScreen("Tutorial_4_Alone"); })
        .waitFrames(20)
        .shot("tutorial-4-alone");
    screentest::clickWidget(steps, "Tutorial_4_Alone", 5)
        .waitUntil("the fade", [] { return windowOpen("Fade_Transition"); })
        .waitForClosed("Fade_Transition")
        .then([] {
            // The first level of the first regular pack runs, and the tutorial has let go of it.
            ZCPack* first = &gcConfig::instance()->gApp->packRegistry.category(ZCPackRegistry::CATEGORY_PACK).front();
            CHILD_CHECK(screen().running);
            CHILD_CHECK(screen().levelName == first->firstLevel()->properties.find("path")->text);
            CHILD_CHECK(gcTutorial::instance().currentStep == nullptr);
            CHILD_CHECK(gcTutorial::instance().levelName.empty());
            CHILD_CHECK(!windowOpen("Tutorial_4_Alone"));
        })
        .waitFrames(20)
        .shot("tutorial-4-first-level");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
