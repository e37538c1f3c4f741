// The tutorial question in the real game, each from a fresh home with real clicks: a new player
// who starts the first pack's first level is asked whether to take the lessons first. Yes leads
// to the tutorial packs and from there into the first lesson, whose first step shows; no goes on
// to the level start and the level. Each screen is kept in build/test-output/question-*.png.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/game/gcGame.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/screens/browse/gcWindow_Level.h"
#include "game/screens/browse/gcWindow_PackTutorial.h"
#include "tests/game/app/game/LevelInTheGame.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// Design pixels of the title's play button and the name prompt's OK (their window files).
constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;
constexpr std::uint32_t kPanel = 0x353642;
// The confirm dialog's answers.
constexpr int kYes = 3, kNo = 4;
const char* const kQuestion = "GP_Tutorial_Question";

bool fadeGone() { return !windows().findOpen("Fade_Transition"); }

// A new player from the title through the name prompt, the pack list and the first pack's level
// list to its first level, where the question shows over the paused level.
Steps& toTheQuestion(Steps& steps, const std::string& name) {
    return steps.waitForGame()
        .waitForShown("Title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", fadeGone)
        .shot(name + "-packs")
        .then([] { clickCard(packCard(0)); })
        .waitForShown("Levels")
        .then([] { clickCard(levelCard(0)); })
        .waitForShown(kQuestion)
        .shot(name + "-question", [](const Frame& frame) {
            CHILD_CHECK(screen().running && screen().paused);
            CHILD_CHECK(screen().levelName == "pack_1 level01.xml");
            CHILD_CHECK(!windowOpen("GP_Start"));
            CHILD_CHECK(label(kQuestion, 6) == L"New to Picture Logic?");
            checkColour(frame, 512 - 200, 384 + 20, kPanel);
        });
}

class TutorialQuestionGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(TutorialQuestionGameTest, YesLeadsANewPlayerFromTheFirstLevelToTheFirstLesson) {
    inGameChild("question-yes");
    const GameFolder folder = gameFolder("question-yes");
    Steps steps;
    toTheQuestion(steps, "question-yes");
    screentest::clickWidget(steps, kQuestion, kYes)
        .waitForClosed(kQuestion)
        .waitForShown("Tutorial")
        .waitFrames(2)
        .shot("question-yes-lessons", [](const Frame&) {
            // The level was left, and the level start never showed.
            CHILD_CHECK(!screen().running);
            CHILD_CHECK(!windowOpen("GP_Start") && !windowOpen("Levels"));
        });
    screentest::clickAt(steps, [] {
        auto* list = dynamic_cast<gcWindow_PackTutorial*>(loadedWindow("Tutorial"));
        CHILD_CHECK(list && !list->packs.items.empty());
        return screentest::worldOf(list->packs.items.front()->gui->root->transform);
    }).waitForShown("Levels");
    screentest::clickAt(steps, [] {
        auto* list = dynamic_cast<gcWindow_Level*>(loadedWindow("Levels"));
        CHILD_CHECK(list && list->levels && !list->levels->items.empty());
        return screentest::worldOf(list->levels->items.front()->gui->root->transform);
    })
        .waitUntil("the lesson's first step",
                   [] {
                       const ZCWindow* step = gcTutorial::instance().currentStep;
                       return screen().running && fadeGone() && step && windowShown(step->name);
                   })
        .waitFrames(10)
        .shot("question-yes-first-lesson", [](const Frame&) {
            CHILD_CHECK(screen().levelName == "tutorial1 level01.xml");
            // A lesson asks nothing and has no level start.
            CHILD_CHECK(!windowOpen(kQuestion) && !windowOpen("GP_Start"));
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

TEST_F(TutorialQuestionGameTest, NoGoesOnToTheLevelStartAndTheLevel) {
    inGameChild("question-no");
    const GameFolder folder = gameFolder("question-no");
    Steps steps;
    toTheQuestion(steps, "question-no");
    screentest::clickWidget(steps, kQuestion, kNo)
        .waitForClosed(kQuestion)
        .waitForShown("GP_Start")
        .shot("question-no-start", [](const Frame&) {
            CHILD_CHECK(screen().running && screen().levelName == "pack_1 level01.xml");
            CHILD_CHECK(!windowOpen("Tutorial"));
        });
    screentest::clickWidget(steps, "GP_Start", 1)
        .waitUntil("the level running", [] { return game().levelRunsUnpaused() && !windows().findOpen("GP_Start"); })
        .waitFrames(10)
        .shot("question-no-level");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
