// The puzzle screen with its real on-field parts and the game's own gameplay files: the
// decoration and the controls load with the level and follow the screen (mistakes allowance and
// marks, the money counter, the hint count), the controls act on it (the tool switch's marking
// action, the reset button cancelling a drag before the release commits it, the hint button
// launching a hint), a won picture is swept, and a bonus coin flies as a real coin.
#include <gtest/gtest.h>

#include <memory>

#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/puzzle/controls/gcControl_ButtonHint.h"
#include "game/puzzle/controls/gcControl_CheckMode.h"
#include "game/puzzle/effects/gcBot_ElementsEffect_Line.h"
#include "game/puzzle/screen/gcFieldParts.h"
#include "platform/RecordingDevice.h"
#include "tests/game/puzzle/screen/ScreenFixture.h"

using namespace stest;

namespace {

class FieldParts : public ScreenTest {
protected:
    void SetUp() override {
        renderer = std::make_unique<ZCRenderer>(std::make_unique<plat::RecordingDevice>());
        ASSERT_EQ(renderer->init(nullptr, 0.1f, 0.0f), 1);
        ScreenTest::SetUp();
        useFieldParts();
        player->items = {{"error", 3}, {"hint_start", 2}, {"life", 5}};
    }
    void TearDown() override {
        ScreenTest::TearDown();
        renderer.reset();
    }
    void addContent() override {
        copyShipped("data/share/font");
        copyShipped("data/share/image/field");
        copyShipped("data/share/image/gui");
    }
    // The game's release: the controls first, then the commit.
    void releaseOverControls(int button) {
        gInput->keys[button] = ZEM::KEY_RELEASED;
        screen->onMouseUp(button);
    }
    void cursorAt(int x, int y) {
        gMousePos->x = x;
        gMousePos->y = y;
        screen->onMouseMove();
    }

    std::unique_ptr<ZCRenderer> renderer;
};

TEST_F(FieldParts, TheDecorationAndControlsFollowTheLevel) {
    ASSERT_TRUE(start("pack_a.a1"));  // ##.# / .##.
    gcAmbient& ambient = field().ambient;
    EXPECT_TRUE(ambient.moneyLoaded);
    EXPECT_EQ(ambient.errorPanel.allowed, 3);
    EXPECT_EQ(field().controls.hintControl()->count, 2);
    // The strips stand on the level's field.
    EXPECT_FLOAT_EQ(ambient.upEar.transform.position.x, screen->layout.topLeft.x);
    // A right mark pays and the counter shows it; a wrong one gets a mark after the ping.
    mark(0, 0, 1, 0);
    EXPECT_EQ(ambient.money, screen->results.money);
    EXPECT_GT(ambient.money, 0);
    click(3, 0, 2);  // (3,0) is filled: marked empty, a mistake
    EXPECT_EQ(ambient.errorPanel.count, 1);
    EXPECT_EQ(ambient.errorPanel.marks.size(), 1u);
    // The commands reach the parts.
    screen->runCommand("ambient::errors::is_visible::false");
    EXPECT_FALSE(ambient.errorPanel.visible);
    screen->runCommand("control::hint::visible::false");
    EXPECT_FALSE(field().controls.hintControl()->visible);
    // A restart clears the marks and the counter.
    screen->restart();
    EXPECT_EQ(ambient.errorPanel.count, 0);
    EXPECT_TRUE(ambient.errorPanel.marks.empty());
    EXPECT_EQ(ambient.money, 0);
}

TEST_F(FieldParts, TheToolSwitchSwapsTheButtonsAndEveryLevelStartsInFillMode) {
    ASSERT_TRUE(start("pack_a.a1"));
    EXPECT_EQ(screen->actionForButton(1), GEElement::SQUARE);
    cursorAt(946, 560);
    EXPECT_EQ(press(1), 0);  // the press goes on to the field, which it misses
    EXPECT_FALSE(field().controls.checkMode());
    EXPECT_EQ(screen->actionForButton(1), GEElement::CROSS);
    EXPECT_EQ(screen->actionForButton(2), GEElement::SQUARE);
    gInput->keys[1] = ZEM::KEY_UP;
    seconds(0.5f);
    screen->restart();
    EXPECT_EQ(screen->actionForButton(1), GEElement::SQUARE);
}

TEST_F(FieldParts, ReleasingADragOverTheResetButtonCancelsItBeforeTheCommit) {
    ASSERT_TRUE(start("pack_a.a1"));
    moveTo(0, 0);
    press(1);
    frame();
    moveTo(1, 0);
    frame();
    ASSERT_EQ(screen->process.set(GEElementSet::SELECTED).size(), 2u);
    cursorAt(946, 640);
    releaseOverControls(1);
    EXPECT_TRUE(screen->process.set(GEElementSet::SELECTED).empty());
    EXPECT_EQ(screen->process.history.size(), 0u);
}

TEST_F(FieldParts, TheHintButtonLaunchesAHintAndAWonPictureIsSwept) {
    ASSERT_TRUE(start("pack_a.a1"));
    frames(30);  // the button has slid in
    cursorAt(946, 190);
    press(1);
    gInput->keys[1] = ZEM::KEY_UP;
    seconds(0.4f);  // the slide out, then the hint flies
    EXPECT_EQ(screen->results.hintsUsed, 1);
    seconds(2.0f);
    EXPECT_EQ(field().controls.hintControl()->count, 1);
    // Play the rest to the win: the sweep over the filled cells runs in the puzzle state.
    for (int c = 0; c < 4; ++c)
        if (cell(c, 0)->type == GEElement::SQUARE && !cell(c, 0)->opened) click(c, 0);
    for (int c = 0; c < 4; ++c)
        if (cell(c, 1)->type == GEElement::SQUARE && !cell(c, 1)->opened) click(c, 1);
    ASSERT_TRUE(screen->endDecided);
    bool swept = false;
    for (std::size_t i = 0; i < screen->process.effects.size(); ++i)
        swept = swept || dynamic_cast<gcBot_ElementsEffect_Line*>(screen->process.effects.at(i)) != nullptr;
    EXPECT_TRUE(swept);
}

TEST_F(FieldParts, ABonusCellFliesARealCoinToTheCounter) {
    ASSERT_TRUE(start("pack_b.b1"));  // #.# with bonuses
    for (gcElement* c : screen->process.set(GEElementSet::FILLED)) c->bonus = true;
    click(0, 0);
    ASSERT_EQ(screen->coins.size(), 1u);
    const int before = field().ambient.money;
    seconds(3.0f);
    EXPECT_TRUE(screen->coins.empty());
    EXPECT_EQ(field().ambient.money, screen->results.money);
    EXPECT_GT(field().ambient.money, before);
}

}  // namespace
