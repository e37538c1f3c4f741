// The tutorial step manager: which step files an edition keeps, and the showing of steps one
// after another over a window manager of its own.
#include "game/app/tutorial/gcTutorial.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "tests/game/app/tutorial/StandInStep.h"
#include "tests/support/TestPaths.h"

using tuttest::StandInStep;

namespace {

const bool kStandInEntered = (gWindowTypes().add(tuttest::kStandInStepType, [] { return static_cast<ZCWindow*>(new StandInStep); }), true);

}  // namespace

TEST(TutorialSteps, AnEditionKeepsTheFilesWithoutUnderscoreAndThoseOfItsPostfix) {
    const struct {
        std::deque<std::string> references;
        const char* postfix;
        std::vector<std::string> kept;
    } cases[] = {
        {{"tut1 step1_p.xml", "tut1 step2.xml", "tut1 step1_t.xml"}, "_p", {"tut1 step1_p.xml", "tut1 step2.xml"}},
        // The first "_" of the whole reference counts: a folder with one drops every step that
        // has none of its own.
        {{"tut_1 step1.xml", "tut_1 step2_p.xml"}, "_p", {}},
        {{"tutorial1/tutorial/level01 step1_pc.xml", "tutorial1/tutorial/level01 step2_pcx.xml"}, "_pc",
         {"tutorial1/tutorial/level01 step1_pc.xml"}},
        // Without a "." the postfix runs to the end; a second "_" belongs to the postfix.
        {{"tut1 step1_pc", "tut1 step1_pc_old.xml"}, "_pc", {"tut1 step1_pc"}},
        // An empty postfix keeps only the files without "_".
        {{"tut1 a.xml", "tut1 b_pc.xml"}, "", {"tut1 a.xml"}},
        {{}, "_pc", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(filterStepsByPostfix(c.references, c.postfix), c.kept) << c.postfix;
}

namespace {

// A manager over three steps of one level and a level-start window, each made by hand.
class TutorialShowing : public ::testing::Test {
protected:
    void SetUp() override {
        gAppCallbacks.frameDelta = 1.0f / 60.0f;
        for (const char* name : {"step0", "step1", "step2"}) add(new StandInStep, name);
        add(new ZCWindow_Simple, "GP_Start");
        tutorial.windowManager = &windows;
        tutorial.steps["tutorial1.level01"] = {"step0", "step1", "step2"};
    }
    void TearDown() override { windows.clear(); }

    template <class Window>
    Window* add(Window* window, const char* name) {
        window->name = name;
        window->manager = &windows;
        windows.loadedWindows.push_back(window);
        return window;
    }
    StandInStep* step(int index) {
        return static_cast<StandInStep*>(windows.findLoaded("step" + std::to_string(index)));
    }
    // Open and not hiding.
    bool shown(const std::string& name) {
        const ZCWindow* window = windows.findOpen(name);
        return window && !window->hiding;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) windows.update();
    }

    ZCWindowManager windows{nullptr};
    gcTutorial tutorial;
};

}  // namespace

TEST_F(TutorialShowing, StepsFollowOneAnotherAndThePastTheLastHidesTheOneOnScreen) {
    tutorial.showStep("tutorial1.level01", 0);
    EXPECT_TRUE(shown("step0"));
    EXPECT_EQ(tutorial.currentStep, step(0));
    EXPECT_EQ(tutorial.levelName, "tutorial1.level01");

    tutorial.showStep(tutorial.levelName, tutorial.stepIndex + 1);
    EXPECT_TRUE(shown("step1"));
    EXPECT_TRUE(step(0)->hiding) << "the step before hides";
    EXPECT_EQ(tutorial.stepIndex, 1);

    tutorial.showStep("tutorial1.level01", 3);
    EXPECT_TRUE(step(1)->hiding);
    EXPECT_EQ(tutorial.currentStep, nullptr);
    EXPECT_EQ(tutorial.levelName, "tutorial1.level01") << "the level and the index stay";
    EXPECT_EQ(tutorial.stepIndex, 1);
    frames(3);
    EXPECT_TRUE(windows.openWindows.empty());
}

TEST_F(TutorialShowing, TheStepOnScreenAskedForAgainRestartsInsteadOfReopening) {
    tutorial.showStep("tutorial1.level01", 0);
    frames(60);
    tutorial.showStep("tutorial1.level01", 0);
    EXPECT_EQ(step(0)->restarts, 1);
    EXPECT_TRUE(shown("step0"));
    EXPECT_FALSE(step(0)->hiding);
    EXPECT_EQ(step(0)->restarts, 1);
}

TEST_F(TutorialShowing, ALevelWithoutStepsOnlyHidesTheStepOnScreen) {
    tutorial.showStep("tutorial1.level01", 0);
    tutorial.showStep("tutorial1.level02", 0);
    EXPECT_TRUE(step(0)->hiding);
    EXPECT_EQ(tutorial.currentStep, nullptr);
    EXPECT_EQ(tutorial.levelName, "tutorial1.level01");
}

TEST_F(TutorialShowing, AStepInTheStackWaitsBehindTheLevelStartWindow) {
    step(1)->inStack = true;
    windows.enqueue("GP_Start");
    tutorial.showStep("tutorial1.level01", 1);
    EXPECT_TRUE(shown("GP_Start"));
    EXPECT_FALSE(step(1)->showing) << "queued, not yet open";
    EXPECT_EQ(tutorial.currentStep, step(1));

    windows.findOpen("GP_Start")->hide(true);
    frames(3);
    EXPECT_TRUE(shown("step1"));
}

TEST_F(TutorialShowing, ClosingTheStepsHidesTheOneOnScreenAndForgetsTheLevel) {
    tutorial.showStep("tutorial1.level01", 2);
    tutorial.closeSteps();
    EXPECT_TRUE(step(2)->hiding);
    EXPECT_EQ(tutorial.currentStep, nullptr);
    EXPECT_TRUE(tutorial.levelName.empty());
    // The next-step request of a closed level finds no level.
    tutorial.showStep(tutorial.levelName, tutorial.stepIndex + 1);
    EXPECT_EQ(tutorial.currentStep, nullptr);
}

// The step filter looks for "_" in the whole reference "<pack>/tutorial/<level> <file>", and the
// level's name ends at the first ".": a shipped tutorial pack's folder and its level files' base
// names must hold neither, or its steps would be dropped without a word.
TEST(TutorialSteps, TheShippedTutorialPacksNameTheirFoldersSoThatTheirStepsAreKept) {
    namespace fs = std::filesystem;
    int packs = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(ztest::sourceDir() / "Resources")) {
        const std::string folder = entry.path().filename().string();
        if (!entry.is_directory() || folder.rfind("tutorial", 0) != 0) continue;
        ++packs;
        EXPECT_EQ(folder.find_first_of("_."), std::string::npos) << folder;
        for (const fs::directory_entry& level : fs::directory_iterator(entry.path())) {
            if (!level.is_regular_file()) continue;
            EXPECT_EQ(level.path().stem().string().find_first_of("_."), std::string::npos) << level.path();
        }
    }
    EXPECT_GE(packs, 1);
}
