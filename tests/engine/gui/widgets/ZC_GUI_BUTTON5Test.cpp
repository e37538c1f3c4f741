// The five-frame button driven by the input state: hover, press, click, leaving while pressed,
// the periodic hover check, disabling, and its texture's life.
#include <gtest/gtest.h>

#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiHide.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"
#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;
using guitest::shownFrame;

namespace {

// A button at (300, 200) under a root; its strip frames are 160 x 48, so it spans
// 220..380 x 176..224.
class ButtonTest : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        button = guitest::put(&root, new ZC_GUI_BUTTON5(7, guitest::kButton), 300, 200);
    }
    int frame() const { return shownFrame(*button->quad, 5); }

    ZC_GUI_OBJECT root{0};
    ZC_GUI_BUTTON5* button = nullptr;
};

struct Counter {
    static int count(ZCCallback::Word w) {
        ++reinterpret_cast<ZC_GUI_BUTTON5*>(w)->event.id;  // proof of the argument
        ++calls;
        return 0;
    }
    static inline int calls = 0;
};

}  // namespace

TEST_F(ButtonTest, ReportsNothingBeforeItsFirstLoad) {
    EXPECT_EQ(moveTo(root, 300, 200), nullptr);
    EXPECT_EQ(pressLeft(root), nullptr);
    EXPECT_EQ(releaseLeft(root), nullptr);
    EXPECT_EQ(button->state, ZC_GUI_BUTTON5::NORMAL);
}

TEST_F(ButtonTest, FirstLoadCutsOneFrameOfTheStripAndCentresIt) {
    root.loadTree();
    ASSERT_NE(button->quad, nullptr);
    EXPECT_FLOAT_EQ(button->quad->width(), 160);
    EXPECT_FLOAT_EQ(button->quad->height(), 48);
    EXPECT_FLOAT_EQ(button->transform->pivot.x, 80);
    EXPECT_FLOAT_EQ(button->transform->pivot.y, 24);
    EXPECT_FLOAT_EQ(button->quad->vertices[1].u, 0.2f);
    EXPECT_EQ(button->quad->texture->width, 800);
    EXPECT_EQ(resources.entry(guitest::kButton)->refCount, 1);
}

TEST_F(ButtonTest, HoverPressAndReleaseInsideClick) {
    root.loadTree();
    ZS_GUI_EVENT* e = moveTo(root, 300, 200);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, GUI_EVENT_HOVER);
    EXPECT_EQ(frame(), 1);
    EXPECT_TRUE(button->focused);
    EXPECT_EQ(moveTo(root, 301, 200), nullptr);  // still inside: nothing new

    e = pressLeft(root);
    ASSERT_EQ(e, &button->event);
    EXPECT_EQ(e->code, GUI_EVENT_PRESS);
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(pressLeft(root), nullptr);  // held, not pressed again

    e = releaseLeft(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, GUI_EVENT_CLICK);
    EXPECT_EQ(button->state, ZC_GUI_BUTTON5::HOVER);
    EXPECT_EQ(frame(), 1);
    EXPECT_EQ(releaseLeft(root), nullptr);  // the counter went up a step ago
}

TEST_F(ButtonTest, PressedThenMovedOffLeavesAndNeverClicks) {
    root.loadTree();
    moveTo(root, 300, 200);
    pressLeft(root);
    ZS_GUI_EVENT* e = moveTo(root, 500, 200);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, GUI_EVENT_LEAVE);
    EXPECT_EQ(frame(), 0);
    EXPECT_FALSE(button->focused);
    EXPECT_EQ(releaseLeft(root), nullptr);
    // Back over it, the release of a press made elsewhere does not click either.
    moveTo(root, 300, 200);
    EXPECT_EQ(releaseLeft(root), nullptr);
}

TEST_F(ButtonTest, AReleaseOutsideAfterThePeriodicCheckMissedTheLeaveGivesNormal) {
    root.loadTree();
    moveTo(root, 300, 200);
    pressLeft(root);
    input.mouse = {500, 200};  // no move walk ran
    ZS_GUI_EVENT* e = releaseLeft(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, GUI_EVENT_CLICK);
    EXPECT_EQ(button->state, ZC_GUI_BUTTON5::NORMAL);
}

// A press is judged where the pointer is when it comes, whatever the move walks saw: a button
// that arrived under a resting cursor, or that the pointer reached in a move walk an earlier
// widget ended, presses at once; one the pointer left the same way does not take the press.
TEST_F(ButtonTest, APressTakesTheHoverFromThePointerWhereverTheMovesLeftIt) {
    root.loadTree();
    input.mouse = {300, 200};  // the button arrived under a cursor at rest
    ZS_GUI_EVENT* e = pressLeft(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, GUI_EVENT_PRESS);
    EXPECT_EQ(frame(), 2);
    e = releaseLeft(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, GUI_EVENT_CLICK);

    // A sibling before it took the move walk (its leave ended it): this one kept its stale hover.
    auto* other = guitest::put(&root, new ZC_GUI_BUTTON5(8, guitest::kButton), 300, 400);
    root.children.insert(root.children.begin(), root.children.back());
    root.children.pop_back();
    other->loadTree();
    input.mouse = {300, 400};
    e = pressLeft(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 8);
    releaseLeft(root);
    EXPECT_FALSE(button->focused);  // the other one's press took the focus
    EXPECT_EQ(moveTo(root, 300, 200)->id, 8);  // the leave of the other one ends the walk
    e = pressLeft(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 7);

    // The periodic check still notices the cursor gone without a move.
    releaseLeft(root);
    input.mouse = {10, 10};
    tick(root, 0.1f);
    EXPECT_EQ(button->state, ZC_GUI_BUTTON5::NORMAL);
}

TEST_F(ButtonTest, ADisabledButtonShowsFrameFourAndIgnoresInputUntilEnabled) {
    root.loadTree();
    button->setEnabled(false);
    EXPECT_EQ(frame(), 4);
    EXPECT_EQ(moveTo(root, 300, 200), nullptr);
    EXPECT_EQ(pressLeft(root), nullptr);
    EXPECT_EQ(releaseLeft(root), nullptr);
    tick(root, 0.2f);
    EXPECT_EQ(button->state, ZC_GUI_BUTTON5::DISABLED);
    // The page-number widget writes state 4 on an enabled button: the hover check ignores it.
    button->setEnabled(true);
    EXPECT_EQ(frame(), 0);
    button->setState(ZC_GUI_BUTTON5::DISABLED);
    EXPECT_EQ(moveTo(root, 300, 200), nullptr);
    EXPECT_EQ(pressLeft(root), nullptr);
    button->resetState();
    EXPECT_EQ(frame(), 0);
    EXPECT_NE(moveTo(root, 301, 200), nullptr);
}

TEST_F(ButtonTest, DisabledBeforeItsFirstLoadStartsOnFrameFour) {
    button->setEnabled(false);
    root.loadTree();
    EXPECT_EQ(frame(), 4);
}

TEST_F(ButtonTest, ClosuresRunWithTheButton) {
    root.loadTree();
    for (ZCCallback** c : {&button->hoverClosure, &button->leaveClosure, &button->pressClosure, &button->clickClosure})
        *c = ZCCallback::create(&Counter::count);
    Counter::calls = 0;
    moveTo(root, 300, 200);
    pressLeft(root);
    releaseLeft(root);
    moveTo(root, 10, 10);
    EXPECT_EQ(Counter::calls, 4);
    EXPECT_EQ(button->event.id, 7 + 4);
}

TEST_F(ButtonTest, UnloadingGivesTheTextureBackAndLoadingTakesItAgain) {
    root.loadTree();
    root.loadTree();  // loaded already: no second reference
    ZCResource* strip = resources.entry(guitest::kButton);
    EXPECT_EQ(strip->refCount, 1);
    moveTo(root, 300, 200);
    root.unloadTree();
    EXPECT_EQ(strip->refCount, 0);
    EXPECT_EQ(button->quad->texture, defaultTexture());
    EXPECT_EQ(frame(), 1);  // the geometry and the state stay
    root.loadTree();
    EXPECT_EQ(strip->refCount, 1);
    EXPECT_EQ(button->quad->texture->width, 800);
}

TEST_F(ButtonTest, AMissingTextureDrawsTheDefaultOneAndStillWorks) {
    auto* lost = guitest::put(&root, new ZC_GUI_BUTTON5(8, "nowhere.png"), 600, 600);
    root.loadTree();
    EXPECT_EQ(lost->quad->texture, defaultTexture());
    EXPECT_FLOAT_EQ(lost->quad->width(), 16.0f / 5);
    EXPECT_NE(moveTo(root, 600, 600), nullptr);
    root.unloadTree();  // nothing to give back
    EXPECT_EQ(lost->quad->texture, defaultTexture());
}

TEST_F(ButtonTest, DrawsOnlyWhenVisibleWithItsAlpha) {
    root.loadTree();
    button->setAlpha(0.5f);
    device->clearLog();
    root.drawTree();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(meshVertices(0)[0].color >> 24, 128u);
    root.setVisible(false);
    device->clearLog();
    root.drawTree();
    button->draw();
    renderer->flush();
    EXPECT_TRUE(device->draws.empty());
}

TEST_F(ButtonTest, FadeBotsShowAndHideRealWidgetsWithTheirSubtrees) {
    auto* child = new ZC_GUI_BUTTON5(9, guitest::kButton);
    button->addChild(child);
    root.loadTree();
    ZCObjectList bots;
    bots.add(new ZCBot_GuiShow(0.5f, 0.0f, button));
    EXPECT_FALSE(button->visible);
    EXPECT_FALSE(child->visible);
    EXPECT_EQ(child->quad->vertices[0].color >> 24, 0u);
    gAppCallbacks.frameDelta = 0.125f;
    bots.update();  // starts: visible, alpha 0
    EXPECT_TRUE(child->visible);
    while (!bots.empty() && !(button->alpha > 0.0f)) bots.update();
    // Part way: the whole subtree carries the alpha into its vertices.
    ASSERT_GT(button->alpha, 0.0f);
    ASSERT_LT(button->alpha, 1.0f);
    EXPECT_FLOAT_EQ(child->alpha, button->alpha);
    EXPECT_EQ(button->quad->vertices[2].color >> 24, alphaByte(button->alpha));
    EXPECT_EQ(child->quad->vertices[1].color >> 24, alphaByte(button->alpha));
    for (int i = 0; i < 8; ++i) bots.update();
    EXPECT_TRUE(bots.empty());
    EXPECT_EQ(child->quad->vertices[3].color >> 24, 255u);

    bots.add(new ZCBot_GuiHide(0.5f, 0.0f, button));
    for (int i = 0; i < 8; ++i) bots.update();
    EXPECT_TRUE(bots.empty());
    EXPECT_FALSE(button->visible);
    EXPECT_FALSE(child->visible);
    EXPECT_EQ(child->quad->vertices[0].color >> 24, 0u);
}
