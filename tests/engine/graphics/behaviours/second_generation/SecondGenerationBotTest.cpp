/*
 * Runs the second-generation behaviours inside a ZCObjectList, frame by frame, and checks what
 * they do to their targets, when they leave the list and when they call back. Several are built
 * from small XML descriptions through the create functions, the others by constructor. Their first
 * frame without a delay only starts them, so the run of expected values begins one frame later.
 * Doubles stand in for the animation and the GUI element and record what they are told. The suites
 * share one fixture, which clears the list after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/second_generation/BotFactories.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Blob.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiHide.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Move.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_MoveLoop.h"
#include "tests/engine/graphics/behaviours/BotTestSupport.h"

using bottest::countCall;
using bottest::frame;
using bottest::word;
using ZEM::RESULT_DONE;
using ZEM::ZS_TRANSFORM3;

namespace {

// The destructor runs after the test body's locals are gone, so clearing the list must not reach
// through a behaviour to its target. The aliases further down give each group of tests its own
// suite name over this one class.
struct ListFixture : ::testing::Test {
    ~ListFixture() override { list.clear(); }
    ZCObjectList list;
};

// A bot description as a window file gives it: one element with "key"/"value" children.
ZCPropertyMap description(const char* xml) {
    // The document dies on return, so the map must hold its own copies of the keys and values.
    pugi::xml_document doc;
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a map.
    EXPECT_TRUE(doc.load_string(xml));
    ZCPropertyMap map;
    map.load(doc.first_child());
    return map;
}

// Keeps only the last value set. It starts visible and opaque, so a hide has to change both fields
// to pass.
struct FadeTarget : ZIGuiFadeTarget {
    void setVisible(bool v) override { visible = v; }
    void setAlpha(float a) override { alpha = a; }
    bool visible = true;
    float alpha = 1.0f;
};

// A grid animation double: a real frame clock that records every frame it shows.
struct AnimationDouble : ZIBotAnimation {
    AnimationDouble(int frames, bool reverese, bool loop) {
        clock.frameCount = frames;
        clock.setGrid(frames, 1);
        clock.fps = 4.0f;  // one frame per 0.5 s step (the accumulator must pass 1.0)
        clock.reverese = reverese;
        clock.loop = loop;
        // Far longer than the 12 frames of 0.5 s that the test allows, so honouring it would fail
        // the test.
        clock.startDelay = 9.0f;  // the bot plays without the animation's own delay
    }
    ZEM::ZS_FRAME_CLOCK& frameClock() override { return clock; }
    void setFrame(int n) override {
        clock.setFrame(n);
        // Records the frame the clock settled on, not the number asked for.
        shown.push_back(clock.shownFrame);
    }
    int update() override {
        const int answer = clock.update(gAppCallbacks.frameDelta);
        // Only an update that answers non-zero adds an entry, so the list tells how many times a
        // frame was shown, repeats included.
        if (answer) shown.push_back(clock.shownFrame);
        return answer;
    }
    ZEM::ZS_FRAME_CLOCK clock;
    std::vector<int> shown;
};

}  // namespace

using AnimationBot = ListFixture;

// For the flag set, frame 1 uses up the delay and shows 0, and the next three show 0, 1 and 2, the
// last of them finishing. The start frame thus appears twice. With the flag clear the same happens
// from 2 down to 0.
TEST_F(AnimationBot, PlaysOnceInTheDirectionOfItsFlagAndFinishes) {
    struct Case { bool reverese; std::vector<int> shown; };
    // Shown at the start, then one frame per tick until the clock stops playing.
    const Case cases[] = {{true, {0, 0, 1, 2}}, {false, {2, 2, 1, 0}}};
    for (const Case& c : cases) {
        AnimationDouble animation(3, c.reverese, false);
        ZCPropertyMap d = description(R"(<bot><param key="delay" value="0.5"/></bot>)");
        list.add(createAnimationBot(d, &animation));
        EXPECT_EQ(frame(list, 0.5f), 0);  // the delay runs out: the start frame is shown
        EXPECT_TRUE(animation.clock.playing);
        int frames = 1, answer = 0;
        while (answer != RESULT_DONE && frames < 12) {
            answer = frame(list, 0.5f);
            ++frames;
        }
        EXPECT_EQ(answer, RESULT_DONE) << "reverese " << c.reverese;
        EXPECT_EQ(animation.shown, c.shown) << "reverese " << c.reverese;
        EXPECT_EQ(frames, 4) << "reverese " << c.reverese;
        // Also needed for the next round: the animation dies at the end of this one, so no
        // behaviour may still point at it.
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(AnimationBot, LoopingOrMissingAnimationNeverFinishes) {
    AnimationDouble looping(3, true, true);
    list.add(new ZCBot_Animation(&looping, 0));
    // A missing animation is accepted and simply keeps the behaviour waiting in the list.
    list.add(new ZCBot_Animation(nullptr, 0));
    for (int f = 0; f < 20; ++f) EXPECT_EQ(frame(list, 0.5f), 0);
    EXPECT_EQ(list.size(), 2u);
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);  // nothing to jump to
    EXPECT_EQ(frame(list, 0.5f), 0);
}

using MoveBot = ListFixture;

// The transform is moved to the begin by the create function, before any frame has run. The z
// values 5 and 9 of the description are ignored and 3 stays. After the starting frame, 0.25 s of 1
// s gives x = 25, and the frame that reaches 1 s writes the end and empties the list.
TEST_F(MoveBot, BuiltFromItsDescriptionJumpsToTheBeginAndLeavesZAlone) {
    ZS_TRANSFORM3 t;
    t.position = {7, 7, 3};
    ZCPropertyMap d = description(R"(<bot><param key="position_begin" value="0 0 5"/>
        <param key="position_end" value="100 50 9"/><param key="time" value="1"/></bot>)");
    list.add(createMoveBot(d, &t));
    EXPECT_EQ(t.position.x, 0);
    EXPECT_EQ(t.position.y, 0);
    EXPECT_EQ(t.position.z, 3);
    frame(list, 0.25f);  // start
    const float expected[][2] = {{25, 12.5f}, {50, 25}, {75, 37.5f}};
    for (auto& p : expected) {
        EXPECT_EQ(frame(list, 0.25f), 0);
        EXPECT_FLOAT_EQ(t.position.x, p[0]);
        EXPECT_FLOAT_EQ(t.position.y, p[1]);
    }
    EXPECT_EQ(frame(list, 0.25f), RESULT_DONE);
    EXPECT_EQ(t.position.x, 100);
    EXPECT_EQ(t.position.y, 50);
    EXPECT_EQ(t.position.z, 3);
    EXPECT_TRUE(list.empty());
}

// An end with two numbers instead of three is dropped as a whole, so x is 0 and not 10. The
// missing begin is zero too, which is why the transform leaves 7 as soon as the behaviour is made.
TEST_F(MoveBot, MissingKeysCountAsZero) {
    ZS_TRANSFORM3 t;
    t.position = {7, 7, 0};
    ZCPropertyMap d = description(R"(<bot><param key="position_end" value="10 20"/></bot>)");  // too short
    auto* bot = createMoveBot(d, &t);
    list.add(bot);
    EXPECT_EQ(bot->delay(), 0.0f);
    EXPECT_EQ(bot->duration, 0.0f);
    EXPECT_EQ(bot->end.x, 0.0f);
    EXPECT_EQ(t.position.x, 0.0f);
    frame(list, 0.25f);
    EXPECT_EQ(frame(list, 0.25f), RESULT_DONE);  // no duration: the end at once, no NaN
    EXPECT_EQ(t.position.x, 0.0f);
}

TEST_F(MoveBot, FinishLandsOnTheEndInTheNextTick) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    auto* bot = new ZCBot_Move(&t, {0, 0, 0}, {40, 0, 0}, 10.0f, 0);
    // Takes the user word first and the function second, unlike the first generation, which is
    // given a ZCCallback record by message.
    bot->setDoneCallback(word(calls), countCall);
    list.add(bot);
    frame(list, 0.25f);
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(frame(list, 0.25f), RESULT_DONE);
    EXPECT_EQ(t.position.x, 40);
    EXPECT_EQ(calls, 1);
}

using MoveLoopBot = ListFixture;

// The callback belongs to the loop and runs at the end of each leg, not once at the end of
// everything.
TEST_F(MoveLoopBot, GoesBackAndForthCallingBackAfterEveryLegUntilFinished) {
    ZS_TRANSFORM3 t;
    ZCPropertyMap d = description(R"(<bot><param key="position_begin" value="0 0 0"/>
        <param key="position_end" value="10 0 0"/><param key="time" value="0.5"/>
        <param key="delay_step" value="0.5"/></bot>)");
    ZCBot_MoveLoop* loop = createMoveLoopBot(d, &t);
    int legs = 0;
    loop->setDoneCallback(word(legs), countCall);
    list.add(loop);
    std::vector<float> xs;
    // Fourteen frames cover four legs of three frames each, plus the start and first moving frame
    // of the fifth. Legs end in frames 3, 6, 9 and 12.
    for (int f = 0; f < 14; ++f) {
        EXPECT_EQ(frame(list, 0.25f), 0);
        xs.push_back(t.position.x);
    }
    // Frame 1 starts the first leg; each leg takes two frames; a later leg is appended while
    // the list runs, so its pause counts from the frame in which the previous leg ended.
    const std::vector<float> expected{0, 5, 10, 10, 5, 0, 0, 5, 10, 10, 5, 0, 0, 5};
    // Exact comparison is possible because the steps and times are exact in binary.
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(legs, 4);
    // Sent in the middle of the fifth leg; the loop must not append another one, so the next frame
    // leaves the list empty.
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(frame(list, 0.25f), RESULT_DONE);
    EXPECT_TRUE(list.empty());
}

using BlobBot = ListFixture;

// Start and end scale are equal, so the growth is over in its first step and the wobble follows
// alone. At u = 0.125 the sine is 1 and the divisor exp(0.393) = 1.48, giving a scale of about
// 1.20. The frame at u = 1 still shows the wobble; the one after it writes the end scale exactly.
// Only x and y are scaled.
TEST_F(BlobBot, WobblesAboutTheEndScaleAndSettlesOnIt) {
    ZS_TRANSFORM3 t;
    const float a = 0.3f, f = 2.0f, k = 0.5f;
    int calls = 0;
    auto* bot = new ZCBot_Blob(1.0f, a, &t, f, k, 1.0f, 1.0f, 0);
    bot->setDoneCallback(word(calls), countCall);
    EXPECT_EQ(bot->name, L"ZCBot_Blob");
    list.add(bot);
    frame(list, 0.125f);  // start
    EXPECT_EQ(frame(list, 0.125f), 0);  // u = 0: the growth step, already at the end scale
    EXPECT_TRUE(bot->grown);
    EXPECT_FLOAT_EQ(t.scale.x, 1.0f);
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    for (int i = 1; i <= 8; ++i) {
        const float u = i * 0.125f;
        EXPECT_EQ(frame(list, 0.125f), 0);
        const float expected = 1.0f + a * std::sin(twoPi * f * u) / std::exp(twoPi * k * u);
        EXPECT_NEAR(t.scale.x, expected, 1e-5) << "u " << u;
        EXPECT_EQ(t.scale.y, t.scale.x);
        EXPECT_EQ(t.scale.z, 1.0f);
    }
    EXPECT_EQ(frame(list, 0.125f), RESULT_DONE);
    EXPECT_EQ(t.scale.x, 1.0f);
    EXPECT_EQ(calls, 1);
}

// With a frequency of 2 the growth takes half of the duration, and the wobble can only begin after
// that.
TEST_F(BlobBot, GrowsFromTheStartScaleFirst) {
    ZS_TRANSFORM3 t;
    auto* bot = new ZCBot_Blob(1.0f, 0.2f, &t, 2.0f, 1.0f, 0.0f, 1.0f, 0);
    EXPECT_EQ(t.scale.x, 0.0f);  // put at the start scale when made
    list.add(bot);
    frame(list, 0.125f);
    const float growth[] = {0.0f, 0.25f, 0.5f, 0.75f};  // start + (end - start) x u x frequency
    for (float g : growth) {
        frame(list, 0.125f);
        EXPECT_FLOAT_EQ(t.scale.x, g);
        EXPECT_FALSE(bot->grown);
    }
    frame(list, 0.125f);  // u = 0.5: 1.0 reaches the end scale
    EXPECT_TRUE(bot->grown);
}

TEST_F(BlobBot, ZeroDurationShowsTheEndScaleAtOnce) {
    ZS_TRANSFORM3 t;
    list.add(new ZCBot_Blob(0.0f, 0.3f, &t, 2.0f, 0.5f, 0.0f, 1.0f, 0));
    frame(list, 0.125f);
    EXPECT_EQ(frame(list, 0.125f), RESULT_DONE);
    EXPECT_EQ(t.scale.x, 1.0f);
    EXPECT_EQ(t.scale.y, 1.0f);
}

// A negative decay turns the damping into growth: dividing by exp(-6 pi u) multiplies the wobble
// by about 1.5e8 at u = 1. It has to stay finite on the way and still end on exactly 1.0.
TEST_F(BlobBot, StrongNegativeDecayNeverGivesAnInfiniteScale) {
    ZS_TRANSFORM3 t;
    list.add(new ZCBot_Blob(1.0f, 0.3f, &t, 2.0f, -3.0f, 1.0f, 1.0f, 0));
    int answer = 0;
    for (int i = 0; i < 20 && answer != RESULT_DONE; ++i) {
        answer = frame(list, 0.125f);
        EXPECT_TRUE(std::isfinite(t.scale.x)) << "frame " << i;
    }
    EXPECT_EQ(answer, RESULT_DONE);
    EXPECT_EQ(t.scale.x, 1.0f);
}

TEST_F(BlobBot, FinishSetsTheEndScale) {
    ZS_TRANSFORM3 t;
    list.add(new ZCBot_Blob(3.0f, 0.3f, &t, 2.0f, 0.5f, 0.0f, 2.0f, 0));
    // No frame has run yet, so the scale is written by the message itself and does not wait for a
    // tick.
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(t.scale.x, 2.0f);
}

using GuiFactories = ListFixture;

// The hide has no duration, so it takes effect in frame 1 and leaves the list in frame 2. The show
// spends frame 1 on its delay and frames 2 and 3 on its 0.5 s, and then leaves as well. The checks
// after the first frame read the targets, not the behaviours, which may be gone by then.
TEST_F(GuiFactories, ShowAndHideFromDescriptions) {
    FadeTarget shown, hidden;
    ZCPropertyMap show = description(R"(<bot><param key="time" value="0.5"/><param key="delay" value="0.25"/></bot>)");
    ZCPropertyMap hide = description(R"(<bot><param key="time" value="0"/></bot>)");
    ZCBot_GuiShow* s = createGuiShowBot(show, &shown);
    ZCBot_GuiHide* h = createGuiHideBot(hide, &hidden);
    EXPECT_EQ(s->duration, 0.5f);
    EXPECT_EQ(s->delay(), 0.25f);
    list.add(s);
    list.add(h);
    frame(list, 0.25f);
    EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(hidden.alpha, 0.0f);
    EXPECT_TRUE(shown.visible);
    frame(list, 0.25f);  // the hide bot is done
    EXPECT_EQ(list.size(), 1u);
    frame(list, 0.25f);
    EXPECT_EQ(shown.alpha, 1.0f);
    EXPECT_TRUE(list.empty());
}
