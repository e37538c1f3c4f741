// The five-frame check box and the sliding switch, driven by the input state: toggling, the
// frames drawn, the switch's knob and its slide, and their textures.
#include <gtest/gtest.h>

#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_IOS.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;
using guitest::shownFrame;

namespace {

int code(const ZS_GUI_EVENT* e) { return e ? e->code : -1; }

// A check box at (200, 200) on the 32 x 32 frames: it spans 184..216 x 184..216.
class CheckBoxTest : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        box = guitest::put(&root, new ZC_GUI_CHECKBOX5(5, guitest::kCheckbox), 200, 200);
    }
    void click() {
        moveTo(root, 200, 200);
        pressLeft(root);
        releaseLeft(root);
    }
    // The frames a draw submits, in order.
    std::vector<int> drawnFrames() {
        device->clearLog();
        box->draw();
        renderer->flush();
        std::vector<int> frames;
        if (device->draws.empty()) return frames;
        const std::vector<ZS_VERTEX> v = meshVertices(0);
        for (size_t q = 0; q + 3 < v.size(); q += 4) frames.push_back(static_cast<int>(std::lround(v[q].u * 5)));
        return frames;
    }
    ZC_GUI_OBJECT root{0};
    ZC_GUI_CHECKBOX5* box = nullptr;
};

}  // namespace

TEST_F(CheckBoxTest, ClickingChecksThenUnchecks) {
    EXPECT_EQ(moveTo(root, 200, 200), nullptr);  // nothing before the first load
    root.loadTree();
    EXPECT_EQ(box->kind, GUI_KIND_CHECKBOX5);
    EXPECT_FLOAT_EQ(box->quad->width(), 32);
    EXPECT_EQ(code(moveTo(root, 201, 200)), GUI_EVENT_HOVER);
    EXPECT_EQ(shownFrame(*box->quad, 5), 1);
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    EXPECT_EQ(shownFrame(*box->quad, 5), 2);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
    EXPECT_TRUE(box->isChecked());
    moveTo(root, 500, 500);  // away: the box frame under the mark is frame 0
    EXPECT_EQ(drawnFrames(), (std::vector<int>{0, 3}));

    moveTo(root, 200, 200);
    EXPECT_EQ(drawnFrames(), (std::vector<int>{1, 3}));
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    EXPECT_EQ(drawnFrames(), (std::vector<int>{2, 3}));
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(drawnFrames(), (std::vector<int>{1}));  // unchecked, still hovered
}

TEST_F(CheckBoxTest, EveryMoveOverACheckedBoxReportsHover) {
    root.loadTree();
    box->setChecked(true, false);
    for (int x = 190; x < 200; x += 3) EXPECT_EQ(code(moveTo(root, x, 200)), GUI_EVENT_HOVER) << x;
    EXPECT_TRUE(box->focused);
    // Leaving a checked box says nothing.
    EXPECT_EQ(moveTo(root, 500, 200), nullptr);
    EXPECT_FALSE(box->hoveringChecked);
}

TEST_F(CheckBoxTest, PressedThenReleasedOutsideStillChecks) {
    root.loadTree();
    moveTo(root, 200, 200);
    pressLeft(root);
    EXPECT_EQ(moveTo(root, 500, 200), nullptr);  // a pressed box stays pressed and armed
    EXPECT_EQ(box->state, ZC_GUI_CHECKBOX5::PRESSED);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CLICK);
    EXPECT_TRUE(box->isChecked());
}

TEST_F(CheckBoxTest, LeavingAHoveredBoxReportsLeaveAndAPressAwayDoesNothing) {
    root.loadTree();
    moveTo(root, 200, 200);
    EXPECT_EQ(code(moveTo(root, 300, 200)), GUI_EVENT_LEAVE);
    EXPECT_FALSE(box->focused);
    EXPECT_EQ(pressLeft(root), nullptr);
    EXPECT_EQ(releaseLeft(root), nullptr);
    EXPECT_FALSE(box->isChecked());
}

TEST_F(CheckBoxTest, SetCheckedJumpsAndASizeGivenEarlyIsKept) {
    box->setSize(48, 40);
    box->setChecked(true, false);
    EXPECT_TRUE(box->isChecked());
    root.loadTree();
    EXPECT_EQ(shownFrame(*box->quad, 5), 3);
    EXPECT_FLOAT_EQ(box->quad->width(), 48);
    EXPECT_FLOAT_EQ(box->transform->pivot.y, 20);
    EXPECT_EQ(code(moveTo(root, 177, 182)), GUI_EVENT_HOVER);  // inside the larger area
    box->setChecked(false, true);
    EXPECT_EQ(shownFrame(*box->quad, 5), 0);
    box->visible = false;
    EXPECT_TRUE(drawnFrames().empty());
}

TEST_F(CheckBoxTest, UnloadGivesTheStripBack) {
    root.loadTree();
    root.loadTree();
    ZCResource* strip = resources.entry(guitest::kCheckbox);
    EXPECT_EQ(strip->refCount, 1);
    box->setAlpha(0.5f);
    EXPECT_EQ(box->quad->vertices[0].color >> 24, alphaByte(0.5f));
    root.unloadTree();
    EXPECT_EQ(strip->refCount, 0);
    EXPECT_EQ(box->quad->texture, defaultTexture());
}

namespace {

// A switch at (300, 100) on the 64 x 32 track with a 32 x 32 knob: the knob's centre rests 16
// pixels from the centre, at x 284 when checked and 316 when not.
class SwitchTest : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        toggle = guitest::put(&root, new ZC_GUI_CHECKBOX_IOS(6, guitest::kSwitchTrack, guitest::kSwitchKnob), 300, 100);
    }
    float knobX() const { return guitest::worldX(toggle->knob->transform); }
    ZC_GUI_OBJECT root{0};
    ZC_GUI_CHECKBOX_IOS* toggle = nullptr;
};

}  // namespace

TEST_F(SwitchTest, ANewSwitchIsCheckedWithItsKnobOnTheLeft) {
    EXPECT_TRUE(toggle->isChecked());
    toggle->setChecked(false, true);  // before the first load: nothing changes
    EXPECT_TRUE(toggle->isChecked());
    input.mouse = {300, 100};
    EXPECT_EQ(pressLeft(root), nullptr);
    root.loadTree();
    EXPECT_EQ(toggle->kind, GUI_KIND_CHECKBOX_IOS);
    EXPECT_FLOAT_EQ(toggle->onPosition.x, -16);
    EXPECT_FLOAT_EQ(toggle->offPosition.x, 16);
    EXPECT_FLOAT_EQ(knobX(), 284);
}

TEST_F(SwitchTest, APressTogglesAtOnceAndTheKnobSlidesInThreeTenths) {
    root.loadTree();
    input.mouse = {330, 110};  // the cursor is read on the press itself, no move needed
    ZS_GUI_EVENT* e = pressLeft(root);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->code, GUI_EVENT_CLICK);
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(toggle->ready);
    tick(root, 0.1f);  // the slide starts
    tick(root, 0.15f);
    EXPECT_NEAR(knobX(), 284 + 32 * 0.5f, 1e-3);
    // A press during the slide reports a click and changes nothing.
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_CLICK);
    EXPECT_FALSE(toggle->isChecked());
    tick(root, 0.15f);
    EXPECT_FLOAT_EQ(knobX(), 316);
    EXPECT_TRUE(toggle->ready);
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_CLICK);
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(SwitchTest, APressBesideTheTrackIsNotTaken) {
    root.loadTree();
    input.mouse = {333, 100};
    EXPECT_EQ(pressLeft(root), nullptr);
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(SwitchTest, SetCheckedImmediatePutsTheKnobThereAtOnce) {
    root.loadTree();
    toggle->setChecked(false, true);
    EXPECT_FLOAT_EQ(knobX(), 316);
    toggle->setChecked(true, true);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_FLOAT_EQ(knobX(), 284);
    EXPECT_TRUE(toggle->ready);
    toggle->setChecked(true, false);  // already so: no slide
    EXPECT_TRUE(toggle->knobBots.empty());
}

TEST_F(SwitchTest, DrawsTrackThenKnobEvenWhenInvisibleAndGivesBothTexturesBack) {
    root.loadTree();
    toggle->setVisible(false);
    toggle->setAlpha(0.5f);
    device->clearLog();
    toggle->draw();
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_FLOAT_EQ(meshVertices(0)[0].x, 268);  // the track's left edge
    EXPECT_FLOAT_EQ(meshVertices(1)[0].x, 268);  // the knob at the left end
    EXPECT_EQ(meshVertices(1)[0].color >> 24, alphaByte(0.5f));
    ZCResource* track = resources.entry(guitest::kSwitchTrack);
    ZCResource* knob = resources.entry(guitest::kSwitchKnob);
    EXPECT_EQ(track->refCount, 1);
    EXPECT_EQ(knob->refCount, 1);
    root.unloadTree();
    EXPECT_EQ(track->refCount, 0);
    EXPECT_EQ(knob->refCount, 0);
    root.loadTree();
    EXPECT_EQ(knob->refCount, 1);
    EXPECT_FLOAT_EQ(knobX(), 284);
}
