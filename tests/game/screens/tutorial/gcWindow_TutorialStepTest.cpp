// The tutorial step window with a window manager and a tutorial manager of the test's own: what
// each kind of step waits for and how it answers a move it did not ask for (the undo waits for
// the step's next update), the error marker's flash, the scripted messages, and the start-game
// button when there is no regular level to start.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/GEEvent.h"
#include "engine/graphics/drawables/ZC_MESH.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/screens/tutorial/gcWindow_TutorialStep.h"
#include "tests/game/screens/RecordingScreenFixture.h"

namespace {

using Cells = std::vector<gcElement*>;
const char* const kUndo = "gameplay process::undo";

// A step window file: its finish part, settings and messages given as XML text.
std::string stepXml(const std::string& name, const std::string& finish, const std::string& settings = "",
                    const std::string& messages = "") {
    return "<window _type='TWindow_TutorialStep' _name='" + name +
           "' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL' _layer='30'>" + messages + finish +
           "<GUI><IMAGE ID='9' TEXTURE='data/share/image/gui tutorial_marker.png'/>"
           "<BUTTON5 ID='4' TEXTURE='data/share/image/gui button_primary.png'/></GUI>"
           "<settings>" + settings + "</settings></window>";
}

const char* const kMarker =
    "<param key='error_time' value='0.5'/><param key='error_color_start' value='FFFF0000'/>"
    "<param key='error_color_end' value='80FF0000'/><param key='error_id' value='9'/>";

class TutorialStepTest : public screentest::RecordingScreenTest {
protected:
    void SetUp() override {
        RecordingScreenTest::SetUp();
        tutorial.windowManager = manager.get();
    }
    void TearDown() override {
        for (gcElement* cell : owned) delete cell;
        RecordingScreenTest::TearDown();
    }

    // Two steps of one level: `first` (the one under test) and a plain one after it.
    gcWindow_TutorialStep* twoSteps(const std::string& finish, const std::string& settings = kMarker,
                                    const std::string& messages = "") {
        auto* step = addWindow<gcWindow_TutorialStep>(stepXml("Step_A", finish, settings, messages));
        auto* next = addWindow<gcWindow_TutorialStep>(stepXml("Step_B", ""));
        step->tutorial = next->tutorial = &tutorial;
        tutorial.steps["tutorial1.level01"] = {"Step_A", "Step_B"};
        tutorial.showStep("tutorial1.level01", 0);
        frames(1);
        return step;
    }
    // The cells of one move, each right or wrong, delivered as the command's done event.
    Cells move(const std::vector<std::pair<int, int>>& places) {
        Cells cells;
        for (const auto& [column, row] : places) {
            owned.push_back(new gcElement(GEElement::SQUARE, row, column));
            cells.push_back(owned.back());
        }
        return cells;
    }
    void deliver(int id, Cells cells) { app->dispatcher.postElements(id, &cells); }
    // Past the last step, the windows and the log gone, for the next case of a table.
    void nextCase() {
        tutorial.showStep("tutorial1.level01", 2);
        frames(2);
        manager->clear();
        tutorial.steps.clear();
        game->log.clear();
    }
    std::string current() const { return tutorial.currentStep ? tutorial.currentStep->name : "none"; }
    int undos() const {
        int n = 0;
        for (const std::string& line : game->log) n += line == kUndo ? 1 : 0;
        return n;
    }

    gcTutorial tutorial;
    std::vector<gcElement*> owned;
};

}  // namespace

TEST_F(TutorialStepTest, AStepOfPlacesAdvancesWhenAllOpenRightInOneMoveOrMany) {
    const struct {
        const char* what;
        std::vector<std::vector<std::pair<int, int>>> moves;
        const char* after;
        int undos;
    } cases[] = {
        {"both places in one move", {{{3, 4}, {4, 4}, {5, 4}}}, "Step_B", 0},
        {"one, then the other", {{{3, 4}}, {{5, 4}}}, "Step_B", 0},
        {"other right moves are let be", {{{1, 1}, {1, 2}}}, "Step_A", 0},
        {"the same place twice counts once", {{{3, 4}}, {{3, 4}}}, "Step_A", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gcWindow_TutorialStep* step = twoSteps("<finish><elements value='3 4|5 4'/></finish>");
        for (const auto& places : c.moves) {
            deliver(EVENT_OPEN_DONE_RIGHT, move(places));
            frames(1);
        }
        EXPECT_EQ(current(), c.after);
        EXPECT_EQ(undos(), c.undos);
        EXPECT_FALSE(step->errorMarker->visible);
        nextCase();
    }
}

TEST_F(TutorialStepTest, AWrongMoveIsTakenBackAtTheStepsNextUpdateNotWhileItsEventIsDelivered) {
    gcWindow_TutorialStep* step = twoSteps("<finish><elements value='3 4|5 4'/></finish>");
    // A listener after the step hears the same event; the command's cells must still be there
    // for it, so nothing may have been undone yet.
    struct Later : ZEM::gListener {
        std::vector<std::string>* log = nullptr;
        int undosSeen = -1;
        static void heard(void* self, std::vector<gcElement*>*) {
            auto* me = static_cast<Later*>(self);
            me->undosSeen = 0;
            for (const std::string& line : *me->log) me->undosSeen += line == kUndo ? 1 : 0;
        }
    } later;
    later.log = &game->log;
    later.registerHandler(EVENT_OPEN_DONE_WRONG, &later, &Later::heard);
    app->dispatcher.addListener(&later);

    deliver(EVENT_OPEN_DONE_WRONG, move({{3, 4}, {0, 0}}));
    EXPECT_EQ(later.undosSeen, 0);
    EXPECT_EQ(undos(), 0);
    // The marker flashes at once.
    EXPECT_TRUE(step->errorMarker->visible);
    frames(1);
    EXPECT_EQ(undos(), 1);
    // Then the field shows where the mistake was: its wrong cells play the wrong-move effect.
    ASSERT_FALSE(game->log.empty());
    EXPECT_EQ(game->log.back(), "gameplay process::effect_start::cell::cell::3 4|0 0::0.5::0::0::wrong_move");
    frames(3);
    EXPECT_EQ(undos(), 1);
    EXPECT_EQ(current(), "Step_A");
    // A hidden step forgets an undo it still owed.
    deliver(EVENT_OPEN_DONE_WRONG, move({{0, 0}}));
    tutorial.showStep("tutorial1.level01", 1);
    frames(2);
    EXPECT_EQ(undos(), 1);
    app->dispatcher.removeListener(&later);
}

TEST_F(TutorialStepTest, AStepOfActionsAdvancesOnItsActionAndTakesBackEveryOtherMove) {
    const struct {
        const char* actions;
        void (*act)(gcAppContext&);
        bool advances;
    } cases[] = {
        {"use_hint", [](gcAppContext& a) { a.dispatcher.post(ZEM::gEvent(EVENT_HINT_OPENED)); }, true},
        {"use_reset", [](gcAppContext& a) { a.dispatcher.post(ZEM::gEvent(EVENT_SELECTION_RESET)); }, true},
        {"use_store", [](gcAppContext& a) { a.dispatcher.post(ZEM::gEvent(EVENT_SHOP_SHOWING)); }, true},
        {"close_store", [](gcAppContext& a) { a.dispatcher.post(ZEM::gEvent(EVENT_SHOP_CLOSED)); }, true},
        {"buy::refill_hint", [](gcAppContext& a) { a.dispatcher.postString("refill_hint"); }, true},
        {"buy::refill_hint", [](gcAppContext& a) { a.dispatcher.postString("error"); }, false},
        {"level_did_complete", [](gcAppContext& a) { a.dispatcher.post(ZEM::gEvent(EVENT_LEVEL_COMPLETED)); }, true},
        {"use_hint", [](gcAppContext& a) { a.dispatcher.post(ZEM::gEvent(EVENT_SELECTION_RESET)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.actions);
        twoSteps(std::string("<finish><action value='") + c.actions + "'/></finish>");
        // A right move: taken back, except while the step waits for the win.
        deliver(EVENT_OPEN_DONE_RIGHT, move({{1, 1}}));
        frames(1);
        EXPECT_EQ(undos(), std::string(c.actions) == "level_did_complete" ? 0 : 1);
        // A wrong move: always taken back.
        deliver(EVENT_OPEN_DONE_WRONG, move({{2, 2}}));
        frames(1);
        EXPECT_EQ(undos(), std::string(c.actions) == "level_did_complete" ? 1 : 2);
        c.act(*app);
        frames(1);
        EXPECT_EQ(current(), c.advances ? "Step_B" : "Step_A");
        nextCase();
    }
}

TEST_F(TutorialStepTest, AStepThatExpectsNothingLetsEveryMoveBe) {
    twoSteps("", "");
    deliver(EVENT_OPEN_DONE_RIGHT, move({{1, 1}}));
    deliver(EVENT_OPEN_DONE_WRONG, move({{2, 2}}));
    frames(2);
    EXPECT_EQ(undos(), 0);
    EXPECT_EQ(current(), "Step_A");
}

TEST_F(TutorialStepTest, TheMarkerFlashesFromItsStartColourToItsEndColourAndBack) {
    gcWindow_TutorialStep* step = twoSteps("<finish><action value='use_hint'/></finish>");
    ZEM::ZC_GUI_IMAGE* marker = step->errorMarker;
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->visible);
    deliver(EVENT_OPEN_DONE_WRONG, move({{2, 2}}));
    auto colour = [marker] { return marker->animation->mesh().vertices[0].color; };
    auto alpha = [&] { return static_cast<int>(colour() >> 24); };
    EXPECT_TRUE(marker->visible);
    EXPECT_EQ(colour(), 0xFFFF0000u);
    // 1/60 s frames: half-way through the first half, at its end, half-way back, and after.
    frames(15);
    EXPECT_NEAR(alpha(), 0xC0, 6);
    EXPECT_EQ(colour() & 0x00FFFFFFu, 0x00FF0000u);
    frames(15);
    EXPECT_NEAR(alpha(), 0x80, 4);
    frames(15);
    EXPECT_NEAR(alpha(), 0xC0, 6);
    frames(20);
    EXPECT_EQ(colour(), 0xFFFF0000u);
    frames(30);
    EXPECT_EQ(colour(), 0xFFFF0000u);
    EXPECT_TRUE(marker->visible);
    // Shown again, the step hides its marker.
    tutorial.showStep("tutorial1.level01", 1);
    frames(1);
    tutorial.showStep("tutorial1.level01", 0);
    frames(1);
    EXPECT_FALSE(marker->visible);
}

TEST_F(TutorialStepTest, WithoutAnErrorTimeThereIsNoMarkerButTheMoveIsStillTakenBack) {
    gcWindow_TutorialStep* step = twoSteps("<finish><action value='use_hint'/></finish>", "");
    EXPECT_EQ(step->errorMarker, nullptr);
    deliver(EVENT_OPEN_DONE_WRONG, move({{2, 2}}));
    frames(1);
    EXPECT_EQ(undos(), 1);
}

TEST_F(TutorialStepTest, TheScriptsRunOnShowingAfterTheirDelaysOnHidingAndAgainOnARestart) {
    const std::string messages =
        "<messages_start><m value='gameplay::process::is_block::true'/>"
        "<m value='gameplay::control::hint::visible::false' delay='0.5'/></messages_start>"
        "<messages_end><a value='gameplay::process::is_block::false' delay='3'/></messages_end>";
    twoSteps("", "", messages);
    using Log = std::vector<std::string>;
    EXPECT_EQ(game->log, (Log{"gameplay process::is_block::true"}));
    frames(20);
    EXPECT_EQ(game->log.size(), 1u);
    frames(20);
    EXPECT_EQ(game->log, (Log{"gameplay process::is_block::true", "gameplay control::hint::visible::false"}));
    // The level restarted: the closing script, then the opening one (its delayed part anew).
    game->log.clear();
    tutorial.showStep("tutorial1.level01", 0);
    EXPECT_EQ(game->log, (Log{"gameplay process::is_block::false", "gameplay process::is_block::true"}));
    // Hidden before its delay ran out, the delayed message never comes.
    game->log.clear();
    tutorial.showStep("tutorial1.level01", 1);
    frames(60);
    EXPECT_EQ(game->log, (Log{"gameplay process::is_block::false"}));
}

TEST_F(TutorialStepTest, TheNextButtonAdvancesAndOtherControlsDoNot) {
    gcWindow_TutorialStep* step = twoSteps("", "<param key='button_next' value='4'/>");
    step->onControl(9);
    EXPECT_EQ(current(), "Step_A");
    EXPECT_FALSE(step->isInStack());
    step->onControl(4);
    EXPECT_EQ(current(), "Step_B");
}

TEST_F(TutorialStepTest, StartingTheGameWithoutARegularPackGoesBackToTheTutorialPacks) {
    ASSERT_TRUE(app->packRegistry.category(ZCPackRegistry::CATEGORY_PACK).empty());
    for (const char* name : {"Fade_Transition", "Tutorial"})
        addWindow<ZCWindow>(std::string("<window _type='G_WINDOW_SIMPLE' _name='") + name +
                            "' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL' _layer='100'/>");
    gcWindow_TutorialStep* step = twoSteps("", "<param key='button_start_game' value='4'/>");
    step->onControl(4);
    frames(3);
    // No level to start: the steps are closed, and the tutorial packs come up under the fade.
    EXPECT_EQ(current(), "none");
    EXPECT_TRUE(tutorial.levelName.empty());
    EXPECT_FALSE(manager->findOpen("Step_A"));
    EXPECT_FALSE(manager->findOpen("Fade_Transition"));
    EXPECT_NE(manager->findOpen("Tutorial"), nullptr);
}
