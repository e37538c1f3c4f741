/*
 * Drives timers, bots and effect lists with fixed time steps and checks in which frame each one
 * starts, reports and ends. Most tests hand a new object to a list, which then owns it, and
 * advance the list with frame(), whose result is 0 while the object runs and RESULT_DONE in the
 * frame it ends. Callbacks receive their target as an integer-sized word, so counters, sinks and
 * widgets are passed by address and must outlive the calls. Steps are mostly quarters or halves of
 * a second, which binary floats hold exactly, so sums and reported values can be compared without
 * a tolerance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/first_generation/ZCTimer.h"
#include "engine/graphics/behaviours/second_generation/EffectVector.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiHide.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_LerpTick.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Tick.h"
#include "tests/engine/graphics/behaviours/BotTestSupport.h"

using bottest::countCall;
using bottest::frame;
using bottest::word;

namespace {

struct ListFixture : ::testing::Test {
    // Some tests end with a bot still in the list, so the fixture empties it here rather than
    // relying on a test having run its bots to completion.
    ~ListFixture() override { list.clear(); }
    ZCObjectList list;
};

// Stand-in widget: keeps what the show and hide bots set.
struct FadeTarget : ZIGuiFadeTarget {
    void setVisible(bool v) override { visible = v; }
    // The history lets a test check the order and number of alpha changes, which the last value
    // alone would not show.
    void setAlpha(float a) override { alpha = a; alphas.push_back(a); }
    bool visible = true;
    float alpha = 1.0f;
    std::vector<float> alphas;
};

// Records its own deletion.
struct DeletionProbe : ZEM::ZC_BASE {
    // Holds a reference to the counter, so the counter has to be declared before the probe's owner
    // and outlive it.
    explicit DeletionProbe(int& deleted) : deleted(deleted) {}
    ~DeletionProbe() override { ++deleted; }
    int handleMessage(int, float, float, float, void*) override { return 0; }
    int& deleted;
};

struct FloatSink {
    // A static member fits a plain function pointer. The integer is cast back to the same type it
    // was made from, and the value is copied at once, so the sink does not depend on the pointer
    // after the call.
    static void take(uintptr_t self, float* value) { reinterpret_cast<FloatSink*>(self)->values.push_back(*value); }
    std::vector<float> values;
};

}  // namespace

using Timer = ListFixture;

TEST_F(Timer, FiresOnceWhenElapsedReachesThePeriod) {
    int fired = 0;
    list.add(new ZCTimer(word(fired), countCall, 0.5f));
    // 0.25 is short of 0.5. The second step brings the sum to exactly 0.5, so the comparison with
    // the period must include equality.
    EXPECT_EQ(frame(list, 0.25f), 0);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(list.empty());
    frame(list, 0.25f);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timer, PeriodZeroFiresInTheFirstTickEvenWithAZeroStep) {
    int fired = 0;
    list.add(new ZCTimer(word(fired), countCall, 0.0f));
    EXPECT_EQ(frame(list, 0.0f), ZEM::RESULT_DONE);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timer, FinishMakesTheNextTickFire) {
    int fired = 0;
    list.add(new ZCTimer(word(fired), countCall, 100.0f));
    // The message itself does not call the function. It makes the timer due, so a step of 0.01 is
    // enough despite the period of 100.
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(frame(list, 0.01f), ZEM::RESULT_DONE);
    EXPECT_EQ(fired, 1);
}

TEST_F(Timer, WithoutAFunctionStillFinishes) {
    // The timer is due at 0.25, past its 0.1, and must skip the call, since calling a null
    // function pointer would crash.
    list.add(new ZCTimer(0, nullptr, 0.1f));
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);
}

using TickBot = ListFixture;

TEST_F(TickBot, StartsInTheFirstFrameAndFiresWhenTheStepsReachTheDuration) {
    int fired = 0;
    auto* bot = new ZCBot_Tick(1.0f, 0.0f);
    bot->setDoneCallback(word(fired), countCall);
    list.add(bot);
    EXPECT_EQ(frame(list, 0.25f), 0);  // frame 1 only starts it
    EXPECT_TRUE(bot->started());
    EXPECT_EQ(bot->elapsed, 0.0f);
    const float expected[] = {0.25f, 0.5f, 0.75f};
    for (float e : expected) {
        EXPECT_EQ(frame(list, 0.25f), 0);
        EXPECT_FLOAT_EQ(bot->elapsed, e);
    }
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);  // frame 5: elapsed 1.0
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(list.empty());
}

TEST_F(TickBot, DelayPostponesTheStart) {
    struct Case { float delay; int startFrame; int doneFrame; };
    // At steps of 0.25 s, a 0.5 s bot: the timer fires in the frame where the steps reach the
    // delay, the first tick is one frame later, and two ticks finish it.
    const Case cases[] = {{0.0f, 1, 3}, {0.25f, 1, 3}, {0.5f, 2, 4}, {0.6f, 3, 5}};
    // For a delay of 0.6 the steps sum to 0.25, 0.5 and 0.75, so the start is in frame 3. Ticks in
    // frames 4 and 5 then bring elapsed to 0.25 and 0.5. Delays of 0 and 0.25 give the same frames
    // because both are reached by the first step.
    for (const Case& c : cases) {
        int fired = 0;
        auto* bot = new ZCBot_Tick(0.5f, c.delay);
        bot->setDoneCallback(word(fired), countCall);
        list.add(bot);
        int startFrame = 0, doneFrame = 0;
        // The limit of 8 frames ends the loop even if the bot never reports that it is done.
        for (int f = 1; f <= 8 && doneFrame == 0; ++f) {
            if (frame(list, 0.25f) == ZEM::RESULT_DONE) doneFrame = f;
            // The order of the test matters: once doneFrame is set the list has deleted the bot,
            // and the short circuit keeps bot->started() from reading freed memory.
            if (startFrame == 0 && (doneFrame || bot->started())) startFrame = f;
        }
        EXPECT_EQ(startFrame, c.startFrame) << "delay " << c.delay;
        EXPECT_EQ(doneFrame, c.doneFrame) << "delay " << c.delay;
        EXPECT_EQ(fired, 1);
        list.clear();
    }
}

TEST_F(TickBot, FinishMakesTheNextActiveTickComplete) {
    int fired = 0;
    auto* bot = new ZCBot_Tick(10.0f, 0.0f);
    bot->setDoneCallback(word(fired), countCall);
    list.add(bot);
    // This frame starts the bot, so the message below reaches it while it is active and not while
    // it waits.
    frame(list, 0.25f);
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);
    EXPECT_EQ(fired, 1);
}

TEST_F(TickBot, WaitingBotStillWaitsForItsTimerAfterFinish) {
    auto* bot = new ZCBot_Tick(1.0f, 1.0f);
    list.add(bot);
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    frame(list, 0.5f);
    // A timer that had received the message would fire in this frame. It still needs its full 1.0
    // s, so the bot does not pass the message on to it.
    EXPECT_FALSE(bot->started());
    frame(list, 0.5f);
    EXPECT_TRUE(bot->started());
    EXPECT_EQ(frame(list, 0.5f), ZEM::RESULT_DONE);  // elapsed was set to the duration
}

TEST(BotLifetime, DeletingAnUnfinishedBotDeletesItsTimerAndChildren) {
    int deleted = 0;
    auto* bot = new ZCBot_Tick(5.0f, 3.0f);  // still waiting: its timer is in its own list
    bot->ownList().add(new DeletionProbe(deleted));
    // The two entries are the delay timer and the probe.
    EXPECT_EQ(bot->ownList().size(), 2u);
    delete bot;  // the sanitizer build reports the timer if it leaked
    EXPECT_EQ(deleted, 1);
}

TEST(BotLifetime, ClearingAListWithAFadingShowBotLeavesNothing) {
    FadeTarget widget;
    // Declared after the widget, so it is destroyed first and no bot in it can outlive its target.
    ZCObjectList list;
    list.add(new ZCBot_GuiShow(1.0f, 0.0f, &widget));
    frame(list, 0.25f);
    frame(list, 0.25f);
    list.clear();  // the fade child and its timer go with the bot
    EXPECT_TRUE(list.empty());
}

using LerpBot = ListFixture;

TEST_F(LerpBot, ReportsEachValueThenTheEndAndTheCallback) {
    FloatSink sink;
    int done = 0;
    // The arguments are duration, start value, end value, delay, and the receiver with its
    // function.
    auto* bot = new ZCBot_LerpTick<float>(1.0f, 2.0f, 6.0f, 0.0f, reinterpret_cast<uintptr_t>(&sink), &FloatSink::take);
    bot->setDoneCallback(word(done), countCall);
    list.add(bot);
    frame(list, 0.25f);  // start
    EXPECT_TRUE(sink.values.empty());
    for (int f = 0; f < 3; ++f) EXPECT_EQ(frame(list, 0.25f), 0);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);
    // The value is 2 + 4 * elapsed: a step of 0.25 gives 3, and the fourth gives the end value 6.
    // The start value 2 is not reported.
    EXPECT_EQ(sink.values, (std::vector<float>{3.0f, 4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(done, 1);
}

TEST_F(LerpBot, ZeroDurationReportsTheEndInItsFirstTick) {
    FloatSink sink;
    list.add(new ZCBot_LerpTick<float>(0.0f, 1.0f, 0.0f, 0.0f, reinterpret_cast<uintptr_t>(&sink), &FloatSink::take));
    frame(list, 0.0f);
    EXPECT_EQ(frame(list, 0.0f), ZEM::RESULT_DONE);
    // Progress worked out as 0 / 0 would be NaN, which is unequal to everything, so this
    // comparison also shows that a zero duration avoids that division.
    EXPECT_EQ(sink.values, (std::vector<float>{0.0f}));
}

TEST_F(LerpBot, FinishReportsTheEndValueAndCallsBack) {
    FloatSink sink;
    int done = 0;
    auto* bot = new ZCBot_LerpTick<float>(4.0f, 0.0f, 1.0f, 0.0f, reinterpret_cast<uintptr_t>(&sink), &FloatSink::take);
    bot->setDoneCallback(word(done), countCall);
    list.add(bot);
    frame(list, 0.25f);
    frame(list, 0.25f);
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    // Unlike ZCBot_Tick, which leaves its callback to the next tick, this bot reports the end
    // value and calls back while handling the message.
    EXPECT_EQ(sink.values.back(), 1.0f);
    EXPECT_EQ(done, 1);
    const size_t reported = sink.values.size();
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);  // nothing more to report or call
    EXPECT_EQ(sink.values.size(), reported);
    EXPECT_EQ(done, 1);
}

using GuiBots = ListFixture;

TEST_F(GuiBots, ShowFadesInFromInvisible) {
    FadeTarget widget;
    list.add(new ZCBot_GuiShow(1.0f, 0.5f, &widget));
    EXPECT_FALSE(widget.visible);  // hidden from construction
    EXPECT_EQ(widget.alpha, 0.0f);
    frame(list, 0.25f);
    EXPECT_FALSE(widget.visible);
    frame(list, 0.25f);  // the delay runs out: visible, the fade child starts
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(widget.alpha, 0.0f);
    // Drops the zeros set before the fade, so that the record holds just the fade's own steps.
    widget.alphas.clear();
    // Counts the frames before the one that returns RESULT_DONE, so a fade of four steps gives 3.
    int frames = 0;
    while (frame(list, 0.25f) != ZEM::RESULT_DONE && frames < 20) ++frames;
    EXPECT_EQ(widget.alphas, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(frames, 3);  // the show bot sees its list empty in the frame the fade ends
}

TEST_F(GuiBots, ShowFinishedDuringTheFadeStaysOpaque) {
    FadeTarget widget;
    list.add(new ZCBot_GuiShow(1.0f, 0.0f, &widget));
    frame(list, 0.25f);
    frame(list, 0.25f);
    EXPECT_EQ(widget.alpha, 0.25f);
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(widget.alpha, 1.0f);
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);
    // A fade still running would have set alpha to 0.5 in this frame.
    EXPECT_EQ(widget.alpha, 1.0f);
    EXPECT_TRUE(widget.visible);
}

TEST_F(GuiBots, ShowFinishIsVisibleAndOpaque) {
    FadeTarget widget;
    list.add(new ZCBot_GuiShow(1.0f, 5.0f, &widget));
    // No frame has run and the delay of 5 s is still ahead, so the message alone must set both
    // properties.
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_TRUE(widget.visible);
    EXPECT_EQ(widget.alpha, 1.0f);
}

TEST_F(GuiBots, HideFadesOutThenBecomesInvisible) {
    FadeTarget widget;
    list.add(new ZCBot_GuiHide(0.5f, 0.0f, &widget));
    frame(list, 0.25f);
    EXPECT_EQ(widget.alpha, 1.0f);
    EXPECT_TRUE(widget.visible);
    // Half of the 0.5 s fade has passed, so alpha is 0.5. The widget has to stay visible until the
    // fade is over, or the rest of it would not be seen.
    EXPECT_EQ(frame(list, 0.25f), 0);
    EXPECT_EQ(widget.alpha, 0.5f);
    EXPECT_TRUE(widget.visible);
    // The fade ends with alpha 0 and the hide bot, seeing its list empty, hides the widget.
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);
    EXPECT_EQ(widget.alpha, 0.0f);
    EXPECT_FALSE(widget.visible);
}

TEST_F(GuiBots, HideWithTimeZeroHidesAtTheStartAndFinishesNextTick) {
    FadeTarget widget;
    list.add(new ZCBot_GuiHide(0.0f, 0.0f, &widget));
    // With no time to fade, the starting frame sets both alpha and visibility, but the bot stays
    // in the list for one more tick.
    EXPECT_EQ(frame(list, 0.25f), 0);
    EXPECT_FALSE(widget.visible);
    EXPECT_EQ(widget.alpha, 0.0f);
    EXPECT_EQ(frame(list, 0.25f), ZEM::RESULT_DONE);
}

TEST_F(GuiBots, HideFinishIsInvisibleAndClear) {
    FadeTarget widget;
    list.add(new ZCBot_GuiHide(3.0f, 0.0f, &widget));
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_FALSE(widget.visible);
    EXPECT_EQ(widget.alpha, 0.0f);
}

namespace {
struct EffectDouble {
    EffectDouble(std::vector<std::string>& log, std::string tag, bool done) : log(log), tag(std::move(tag)), done(done) {}
    // Logging the deletion next to the updates exposes their relative order. The log must outlive
    // the effects.
    virtual ~EffectDouble() { log.push_back("delete " + tag); }
    virtual bool update() {
        log.push_back("update " + tag);
        return done;
    }
    std::vector<std::string>& log;
    std::string tag;
    bool done;
};
}  // namespace

TEST(EffectVector, FinishedEffectsAreDeletedAndTheNextUpdatedInTheSamePass) {
    std::vector<std::string> log;
    // Deleting "a" moves "b" to index 0, so the pass must look at that index again or "b" would
    // miss its update. The null entry is neither updated nor removed.
    std::vector<EffectDouble*> effects{new EffectDouble(log, "a", true), new EffectDouble(log, "b", false),
                                       nullptr, new EffectDouble(log, "c", true)};
    updateEffects(effects);
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "delete a", "update b", "update c", "delete c"}));
    ASSERT_EQ(effects.size(), 2u);
    EXPECT_EQ(effects[0]->tag, "b");
    EXPECT_EQ(effects[1], nullptr);
    log.clear();
    // Deletes what is left and empties the vector. The null entry adds nothing to the log.
    deleteEffects(effects);
    EXPECT_EQ(log, (std::vector<std::string>{"delete b"}));
    EXPECT_TRUE(effects.empty());
}
