// Line sliders: values and steps from the buttons, the thumb's drag in whole steps, the end of
// a drag, the update walk held while a part is, degenerate ranges and steps, a vertical track,
// and the thirteen frames' layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/gui/widgets/ZC_GUI_SLIDER13.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/engine/gui/ProbeWidget.h"

using namespace ZEM;

namespace {

constexpr float kPi = 3.14159265f;

float worldX(const ZS_TRANSFORM3* t) { return guitest::worldX(t); }

class LineSliderTest : public guitest::GuiScene {
protected:
    // A horizontal track from 212 to 812 at y 384 in 24-pixel frames: the buttons at 224 and
    // 800, the thumb travelling from 260 to 764, 5.04 pixels per unit over 0..100.
    ZC_GUI_SLIDER13* slider(float minimum = 0, float maximum = 100, float step = 5, float value = 50) {
        auto* s = new ZC_GUI_SLIDER13(5, guitest::kSlider13, 1.5f, minimum, maximum, step, value, 212, 384, 812, 384,
                                      20.0f);
        root.addChild(s);
        root.loadTree();
        return s;
    }
    int code(const ZS_GUI_EVENT* e) { return e != nullptr ? e->code : -1; }
    ZC_GUI_OBJECT root{0};
};

}  // namespace

TEST_F(LineSliderTest, LaidOutForItsFramesWithTheThumbAtItsValue) {
    ZC_GUI_SLIDER13* s = slider();
    EXPECT_EQ(s->frameWidth, 24.0f);
    EXPECT_EQ(s->frameHeight, 24.0f);
    EXPECT_EQ(s->transform->position.x, 512.0f);
    EXPECT_EQ(s->transform->position.y, 384.0f);
    EXPECT_EQ(worldX(s->minusTransform), 224.0f);
    EXPECT_EQ(worldX(s->plusTransform), 800.0f);
    EXPECT_EQ(s->buttonDistance, 36.0f);
    // 50 of 0..100: the middle of the travel.
    EXPECT_FLOAT_EQ(worldX(s->thumbTransform), 512.0f);
    // The fill runs from the body's start (the cap offset past the minus button) to the thumb.
    EXPECT_FLOAT_EQ(s->fillLength, 512.0f - 260.0f);
    EXPECT_FLOAT_EQ(s->bodyLength, 800.0f - 224.0f - 72.0f);
    EXPECT_EQ(guitest::shownFrame(*s->minusQuad, 13), 0);
    EXPECT_EQ(guitest::shownFrame(*s->plusQuad, 13), 3);
    EXPECT_EQ(guitest::shownFrame(*s->thumbQuad, 13), 6);
    EXPECT_EQ(guitest::shownFrame(*s->startCap, 13), 9);
    EXPECT_EQ(guitest::shownFrame(*s->endCap, 13), 11);
    // The body and the fill stand upright in their frames and are turned onto the track.
    EXPECT_NEAR(std::fmod(s->thumbTransform->rotation.z, 2 * kPi), 0.0f, 1e-5f);
    EXPECT_NEAR(std::fmod(s->body->transform->rotation.z + 2 * kPi, 2 * kPi), 3 * kPi / 2, 1e-5f);
    // Half a texel inside their frames, so that filtering never reaches the neighbours.
    EXPECT_FLOAT_EQ(s->body->vertices[0].u, 10.0f / 13 + 0.5f / 312);
    EXPECT_FLOAT_EQ(s->body->vertices[1].u, 11.0f / 13 - 0.5f / 312);
    EXPECT_FLOAT_EQ(s->fill->vertices[1].u, 13.0f / 13 - 0.5f / 312);
    device->clearLog();
    s->draw();
    EXPECT_EQ(drawnVertices().size(), 7u * 4);
}

TEST_F(LineSliderTest, ButtonsStepTheValue) {
    ZC_GUI_SLIDER13* s = slider();
    // The plus button: hover, press, release over it.
    EXPECT_EQ(code(moveTo(root, 800, 384)), GUI_EVENT_HOVER);
    EXPECT_EQ(s->plusState, ZC_BASESLIDER::HOVERED);
    EXPECT_EQ(guitest::shownFrame(*s->plusQuad, 13), 4);
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    EXPECT_EQ(guitest::shownFrame(*s->plusQuad, 13), 5);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CHANGED);
    EXPECT_EQ(s->value, 55.0f);
    EXPECT_EQ(s->plusState, ZC_BASESLIDER::HOVERED);
    EXPECT_FLOAT_EQ(worldX(s->thumbTransform), 260.0f + 55 * 5.04f);
    EXPECT_FLOAT_EQ(s->fillLength, 55 * 5.04f);

    // The minus button at the minimum keeps it.
    s->setValue(0);
    // One code a move: the minus button's hover comes first, the plus button's leave next time.
    EXPECT_EQ(code(moveTo(root, 224, 384)), GUI_EVENT_HOVER);
    EXPECT_EQ(code(moveTo(root, 225, 384)), GUI_EVENT_LEAVE);
    EXPECT_EQ(s->minusState, ZC_BASESLIDER::HOVERED);
    pressLeft(root);
    EXPECT_EQ(code(releaseLeft(root)), GUI_EVENT_CHANGED);
    EXPECT_EQ(s->value, 0.0f);
    // Values set from outside are held within the range.
    s->setValue(250);
    EXPECT_EQ(s->value, 100.0f);
    s->setValue(-3);
    EXPECT_EQ(s->value, 0.0f);
}

TEST_F(LineSliderTest, DraggingTheThumbSetsWholeStepsAndEndsOffTheTrack) {
    ZC_GUI_SLIDER13* s = slider();
    int changes = 0;
    s->changeClosure = ZCCallback::create([](ZCCallback::Word word) {
        ++*reinterpret_cast<int*>(word);
        return 0;
    });
    s->changeClosure->userWord = reinterpret_cast<ZCCallback::Word>(&changes);
    EXPECT_EQ(code(moveTo(root, 512, 390)), GUI_EVENT_HOVER);
    EXPECT_EQ(code(pressLeft(root)), GUI_EVENT_PRESS);
    struct Drag {
        int x;
        float value;
        float thumb;
    };
    const Drag drags[] = {
        {400, 25, 400},    // 140 / 5.04 = 27.8: 27, less 27 mod 5
        {600, 65, 600},    // 340 / 5.04 = 67.5
        {762, 95, 762},    // within a step of the end: 99, less 4
        {770, 100, 764},   // past the travel's end: the maximum, the thumb at the end
        {245, 0, 260},     // before its start: the minimum, the thumb at the start
        {280, 0, 260},     // 20 / 5.04 = 3.97: below the first step, the same
        {300, 5, 300},     // 40 / 5.04 = 7.9: 7, less 2
    };
    for (const Drag& d : drags) {
        EXPECT_EQ(code(moveTo(root, d.x, 386)), GUI_EVENT_CHANGED) << d.x;
        EXPECT_EQ(s->value, d.value) << d.x;
        EXPECT_FLOAT_EQ(worldX(s->thumbTransform), d.thumb) << d.x;
    }
    EXPECT_EQ(changes, 0);  // the value is stored directly while dragging
    // Away from the track the drag ends with a change.
    EXPECT_EQ(code(moveTo(root, 512, 480)), GUI_EVENT_CHANGED);
    EXPECT_FALSE(s->dragging);
    EXPECT_EQ(s->thumbState, ZC_BASESLIDER::HOVERED);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(s->focused);
}

TEST_F(LineSliderTest, AHeldButtonHoldsTheUpdateWalk) {
    std::vector<std::string> log;
    ZC_GUI_SLIDER13* s = slider();
    root.addChild(new guitest::ProbeWidget(9, &log));
    moveTo(root, 800, 384);
    tick(root, 0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 9"}));
    pressLeft(root);
    ASSERT_EQ(s->plusState, ZC_BASESLIDER::HELD);
    log.clear();
    for (int frame = 0; frame < 3; ++frame) {
        const ZS_GUI_EVENT* e = tick(root, 0.016f);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->code, GUI_EVENT_NONE);
    }
    EXPECT_TRUE(log.empty());
    // The release seen by the poll steps the value and lets the walk go on.
    gAppCallbacks.frameDelta = 0.016f;
    input.update();
    input.keys[1] = KEY_RELEASED;
    EXPECT_EQ(code(root.dispatchUpdate()), GUI_EVENT_CHANGED);
    EXPECT_EQ(s->value, 55.0f);
    EXPECT_EQ(s->plusState, ZC_BASESLIDER::HOVERED);
    tick(root, 0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"update 9"}));
}

TEST_F(LineSliderTest, DegenerateRangesAndSteps) {
    // Equal ends of the range: no pixels per unit, the thumb stays at the value's origin and a
    // drag gives the minimum, dividing by nothing.
    ZC_GUI_SLIDER13* same = slider(10, 10, 5, 10);
    EXPECT_FLOAT_EQ(worldX(same->thumbTransform), 260.0f);
    moveTo(root, 262, 384);
    pressLeft(root);
    EXPECT_EQ(code(moveTo(root, 600, 384)), GUI_EVENT_CHANGED);
    EXPECT_EQ(same->value, 10.0f);
    releaseLeft(root);
    root.children.clear();
    delete same;

    // A step below 1 has no whole part: the drag keeps the value it computed.
    ZC_GUI_SLIDER13* fine = slider(0, 100, 0.5f, 0);
    moveTo(root, 261, 384);
    pressLeft(root);
    moveTo(root, 400, 384);
    EXPECT_EQ(fine->value, 27.0f);
    releaseLeft(root);
    EXPECT_EQ(fine->value, 27.0f);
    moveTo(root, 800, 384);
    pressLeft(root);
    releaseLeft(root);
    EXPECT_EQ(fine->value, 27.5f);
    root.children.clear();
    delete fine;

    // A track of no length: only its one point is near it.
    auto* point = new ZC_GUI_SLIDER13(6, guitest::kSlider13, 1.5f, 0, 100, 5, 0, 300, 300, 300, 300, 20.0f);
    root.addChild(point);
    root.loadTree();
    moveTo(root, 301, 300);
    EXPECT_FALSE(point->focused);
    moveTo(root, 300, 300);
    EXPECT_TRUE(point->focused);
}

TEST_F(LineSliderTest, AVerticalTrackTurnsAndDragsAlongY) {
    auto* s = new ZC_GUI_SLIDER13(5, guitest::kSlider13, 1.5f, 0, 100, 5, 0, 512, 100, 512, 700, 20.0f);
    root.addChild(s);
    root.loadTree();
    EXPECT_NEAR(s->minusTransform->rotation.z, kPi / 2, 1e-5f);
    EXPECT_NEAR(s->body->transform->rotation.z, 0.0f, 1e-5f);
    ZS_TRANSFORM3 thumb;
    s->thumbTransform->toWorld(thumb);
    EXPECT_FLOAT_EQ(thumb.position.y, 112.0f + 36);
    moveTo(root, 512, 150);
    pressLeft(root);
    moveTo(root, 514, 402);
    EXPECT_EQ(s->value, 50.0f);  // (402 - 148) / 5.04 = 50.4
    s->thumbTransform->toWorld(thumb);
    EXPECT_FLOAT_EQ(thumb.position.y, 402.0f);
    releaseLeft(root);
}
