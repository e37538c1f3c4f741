/*
 * Pins down, tick by tick, what the first-generation behaviours write, which tick answers
 * RESULT_DONE and how often the done callback runs. A test usually puts a step into the shared app
 * callbacks, sends MSG_TICK by hand and then reads the transform or colour the behaviour points
 * at; two tests go through a ZCObjectList instead. The classes do not share one timing: some show
 * the start in their first moving tick, others advance the time before they write, and they differ
 * on whether reaching the duration exactly ends them. An expected table therefore cannot be
 * carried over from one class to another.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/app/ZCCallback.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR_ZS.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_CUBEBEZIER.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_ON.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE_QUADBEZIER.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_SLEEP.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_TRANSFORM.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "tests/engine/graphics/behaviours/BotTestSupport.h"

using namespace ZEM;
using bottest::countCall;
using bottest::word;

namespace {

// Ticks one behaviour directly, the way its list would, at a fixed step.
int tickAt(ZC_BASE& bot, float step) {
    // The step travels through the global app callbacks, not through the message, so it has to be
    // set before the tick is sent.
    bottest::setStep(step);
    return bot.handleMessage(MSG_TICK, 0, 0, 0, nullptr);
}

// The user word is the address of calls, so the counter must outlive every behaviour that holds
// this callback.
ZCCallback counter(int& calls) {
    ZCCallback cb;
    cb.userWord = word(calls);
    cb.function = countCall;
    return cb;
}

// The record handed over is a local that dies on return. This works only because the behaviour
// copies it, which DoneCallbackIsCopied checks.
void giveCallback(ZC_BASE& bot, int& calls) {
    ZCCallback cb = counter(calls);
    bot.handleMessage(MSG_SET_DONE_CALLBACK, 0, 0, 0, &cb);
}

}  // namespace

TEST(FirstGenerationBots, RunAheadOfEverythingAndAreNeverDrawn) {
    ZS_TRANSFORM3 t;
    uint32_t colour = 0;
    ZC_BOT_MOVE move(1, 0, &t, 1, 1, 0, 0);
    ZC_BOT_SLEEP sleep(1, nullptr);
    ZC_BOT_COLOR_ZS fade(1, &colour, 0, 0);
    ZC_QUAD quad0;
    ZC_BOT_COLOR meshFade(1, &quad0, 0, 0);
    ZC_BOT_TRANSFORM whole(1, &t, t, 0);
    ZC_BOT_MOVE_QUADBEZIER quad(&t, {}, {}, 1, 0, 0);
    ZC_BOT_MOVE_CUBEBEZIER cube(&t, {}, {}, {}, 1, 0, 0);
    // Both colour behaviours, the one on a plain word and the one on a quad, are expected under
    // the same name.
    struct Case { ZC_BASE* bot; const wchar_t* name; };
    const Case cases[] = {{&move, L"bot_move"}, {&sleep, L"bot_sleep"}, {&fade, L"bot_color"}, {&meshFade, L"bot_color"},
                          {&whole, L"bot_transform"}, {&quad, L"bot_move_quadbezier"},
                          {&cube, L"bot_move_cubebezier"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.bot->name, c.name);
        // Compared as bits so that only this exact value passes. The length goes into the message
        // because a wide name cannot be streamed to a narrow stream; bot_sleep and bot_color both
        // give 9.
        EXPECT_EQ(std::bit_cast<uint32_t>(c.bot->priority), 0x7f7fc99eu) << c.bot->name.size();
        EXPECT_EQ(c.bot->layer, 0);
    }
    // The exception among these behaviours: it keeps the name "nonamed", priority 0 and layer 1,
    // so it is not sorted ahead as the others are.
    ZC_BOT_MOVE_ON on(1, 0, &t, 1, 0);
    EXPECT_EQ(on.name, L"nonamed");
    EXPECT_EQ(on.priority, 0.0f);
    EXPECT_EQ(on.layer, 1);
}

TEST(FirstGenerationBots, ListTicksThemFirstAndDrawsOnlyTheRest) {
    struct Sprite : ZC_BASE {
        // Answers 0 to every message, ticks included, so the sprite never reports itself done and
        // is still in the list when it is drawn.
        int handleMessage(int message, float, float, float, void*) override {
            if (message == MSG_DRAW) ++draws;
            return 0;
        }
        int draws = 0;
    };
    // Declared before the list, so it is destroyed after it and the move never outlives its
    // target.
    ZS_TRANSFORM3 t;
    ZCObjectList list;
    auto* sprite = new Sprite;
    list.add(sprite);
    list.add(new ZC_BOT_MOVE(10, 0, &t, 100, 0, 0, 0));
    bottest::frame(list, 0.25f);
    EXPECT_EQ(list.at(0)->name, L"bot_move");  // sorted ahead after the first pass
    list.draw();
    EXPECT_EQ(sprite->draws, 1);
    list.clear();
}

TEST(BotMove, DurationZeroWithoutSpeedTakesOneSecond) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    ZC_BOT_MOVE bot(0, 0, &t, 100, 0, 0, 0);
    giveCallback(bot, calls);
    const float expected[] = {0, 25, 50, 75, 100};
    for (float x : expected) {
        EXPECT_EQ(tickAt(bot, 0.25f), 0);
        EXPECT_FLOAT_EQ(t.position.x, x);
    }
    EXPECT_EQ(calls, 0);
    // Knocked off the end on purpose: x is already 100 after tick 5, so without this the check
    // below could not tell whether the last tick writes.
    t.position.x = -1;
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);  // tick 6 writes the end
    EXPECT_EQ(t.position.x, 100);
    EXPECT_EQ(calls, 1);
}

// The distance is the straight line, sqrt(60² + 80²) = 100, and the duration is already settled
// after construction because there is no delay.
TEST(BotMove, SpeedSetsTheDuration) {
    ZS_TRANSFORM3 t;
    t.position = {0, 0, 0};
    ZC_BOT_MOVE bot(0, 200, &t, 60, 80, 0, 0);  // 100 px at 200 px/s: 0.5 s
    EXPECT_FLOAT_EQ(bot.duration, 0.5f);
    const float expected[][2] = {{0, 0}, {30, 40}, {60, 80}};
    for (auto& p : expected) {
        EXPECT_EQ(tickAt(bot, 0.25f), 0);
        EXPECT_FLOAT_EQ(t.position.x, p[0]);
        EXPECT_FLOAT_EQ(t.position.y, p[1]);
    }
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
}

// Start and end coincide, so distance over speed gives a duration of 0. That must not be taken for
// the missing duration that falls back to 1 s: the first tick writes the end, calls back and is
// done.
TEST(BotMove, NoDistanceAtASpeedFinishesAtOnceOnTheEnd) {
    ZS_TRANSFORM3 t;
    t.position = {100, 0, 3};
    int calls = 0;
    ZC_BOT_MOVE bot(0, 50, &t, 100, 0, 3, 0);
    giveCallback(bot, calls);
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
    EXPECT_EQ(t.position.x, 100);
    EXPECT_EQ(t.position.y, 0);
    EXPECT_EQ(t.position.z, 3);
    EXPECT_EQ(calls, 1);
}

TEST(BotMove, DelayCapturesTheStartWhenItRunsOut) {
    ZS_TRANSFORM3 t;
    ZC_BOT_MOVE bot(1, 0, &t, 100, 0, 0, 0.5f);
    EXPECT_EQ(tickAt(bot, 0.25f), 0);
    t.position.x = 20;  // moved by someone else during the delay
    EXPECT_EQ(tickAt(bot, 0.25f), 0);  // the delay runs out: start captured, no motion
    EXPECT_EQ(t.position.x, 20);
    // Thrown away by the next tick: the position is computed from the captured start and not added
    // to what is there. From 20 to 100 over 1 s, the tick after that gives 20 + 80 x 0.25 = 40.
    t.position.x = 50;
    EXPECT_EQ(tickAt(bot, 0.25f), 0);  // the first moving tick shows the start
    EXPECT_EQ(t.position.x, 20);
    EXPECT_EQ(tickAt(bot, 0.25f), 0);
    EXPECT_FLOAT_EQ(t.position.x, 40);
}

TEST(BotMove, FinishJumpsToTheEndAndCallsBackOnce) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    ZC_BOT_MOVE bot(5, 0, &t, 100, 50, 7, 0);
    giveCallback(bot, calls);
    tickAt(bot, 0.25f);
    // The message writes the end and calls back at once but answers 0; RESULT_DONE comes only from
    // the next tick, which must not call back again.
    EXPECT_EQ(bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(t.position.x, 100);
    EXPECT_EQ(t.position.y, 50);
    EXPECT_EQ(t.position.z, 7);
    EXPECT_EQ(calls, 1);
    bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
    EXPECT_EQ(calls, 1);
}

TEST(BotMove, DoneCallbackIsCopied) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    ZC_BOT_MOVE bot(0.25f, 0, &t, 1, 0, 0, 0);
    {
        ZCCallback cb = counter(calls);
        cb.text = "script";
        bot.handleMessage(MSG_SET_DONE_CALLBACK, 0, 0, 0, &cb);
    }  // the record is gone; the behaviour kept its copy
    bot.handleMessage(MSG_SET_DONE_CALLBACK, 0, 0, 0, nullptr);  // ignored
    EXPECT_EQ(bot.doneCallback().text, "script");
    // Terminates after three ticks: 0 s, 0.25 s, then past the duration.
    while (tickAt(bot, 0.25f) != RESULT_DONE) {}
    EXPECT_EQ(calls, 1);
}

// Each channel is interpolated by itself and cut to an integer. A quarter of the way, alpha is 255
// x 0.75 = 191.25, giving bf, and the others 63.75, giving 3f. Unlike ZC_BOT_MOVE, the fade ends
// in the tick that finds the elapsed time equal to the duration, here the fifth, and it writes the
// end colour itself instead of an interpolated one.
TEST(BotColor, FadeWritesTruncatedChannelsThenTheEndExactly) {
    uint32_t colour = 0xff000000u;
    int calls = 0;
    ZC_BOT_COLOR_ZS bot(1.0f, &colour, 0x00ffffffu, 0);
    giveCallback(bot, calls);
    const uint32_t expected[] = {0xff000000u, 0xbf3f3f3fu, 0x7f7f7f7fu, 0x3fbfbfbfu};
    for (uint32_t c : expected) {
        EXPECT_EQ(tickAt(bot, 0.25f), 0);
        EXPECT_EQ(colour, c) << std::hex << colour;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
    EXPECT_EQ(colour, 0x00ffffffu);
    EXPECT_EQ(calls, 1);
}

// The step is 0 as well, so neither the elapsed time nor the duration can serve as a divisor here;
// the end colour must still come out.
TEST(BotColor, ZeroDurationWritesTheEndInTheFirstTick) {
    uint32_t colour = 0x12345678u;
    ZC_BOT_COLOR_ZS bot(0.0f, &colour, 0xff00ff00u, 0);
    EXPECT_EQ(tickAt(bot, 0.0f), RESULT_DONE);
    EXPECT_EQ(colour, 0xff00ff00u);
}

TEST(BotColor, DelayedFadeStartsFromTheColourAtTheEndOfTheDelay) {
    uint32_t colour = 0xff000000u;
    ZC_BOT_COLOR_ZS bot(1.0f, &colour, 0xff0000ffu, 0.25f);
    // Changed after construction but before the delay is over. The fade must start from this
    // value, not from the colour it saw when it was made.
    colour = 0xff000080u;
    EXPECT_EQ(tickAt(bot, 0.25f), 0);
    EXPECT_EQ(bot.startColor, 0xff000080u);
    // This tick shows the start, since the time is added after the write; the following one is at
    // 0.5 s.
    tickAt(bot, 0.5f);
    EXPECT_EQ(colour, 0xff000080u);
    tickAt(bot, 0.5f);
    EXPECT_EQ(colour, 0xff0000bfu);  // 128 + 127 x 0.5 = 191.5, truncated
}

// The first frame shows the start, the second is at 0.25 of 0.5 s, where alpha 127.5 is cut to 7f,
// and the third reaches the duration, writes the end and leaves the list.
TEST(BotColor, QuadFadeColoursEveryVertex) {
    ZC_QUAD quad;
    quad.setColor(0xffffffffu);
    ZCObjectList list;
    list.add(createColorBot(0.5f, &quad, 0x00ffffffu, 0));
    bottest::frame(list, 0.25f);
    bottest::frame(list, 0.25f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.vertices[i].color, 0x7fffffffu) << i;
    bottest::frame(list, 0.25f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(quad.vertices[i].color, 0x00ffffffu) << i;
    EXPECT_TRUE(list.empty());
}

// Each tick takes the step off the remaining time first and moves only if the result is not below
// 0. At 0.3 s the remainders are 0.7, 0.4 and 0.1, three moves of 9 px, and the fourth tick goes
// to -0.2 and ends without moving.
TEST(BotMoveOn, StepsByConstantAmountsWithoutAFinalCorrection) {
    struct Case { float step; float x; int doneTick; };
    // 30 px over 1 s: a 0.25 s step lands on 30 (remaining 0 still moves); a 0.3 s step stops
    // at 27, in the tick where the remaining time goes below 0.
    const Case cases[] = {{0.25f, 30.0f, 5}, {0.3f, 27.0f, 4}, {0.4f, 24.0f, 3}};
    for (const Case& c : cases) {
        ZS_TRANSFORM3 t;
        int calls = 0;
        ZC_BOT_MOVE_ON bot(1.0f, 0, &t, 30, 0);
        giveCallback(bot, calls);
        int tick = 0, answer = 0;
        // The limit of 20 ticks turns a behaviour that never finishes into a failed check instead
        // of a hang.
        while (answer != RESULT_DONE && tick < 20) {
            answer = tickAt(bot, c.step);
            ++tick;
        }
        EXPECT_NEAR(t.position.x, c.x, 1e-4) << "step " << c.step;
        EXPECT_EQ(tick, c.doneTick) << "step " << c.step;
        EXPECT_EQ(calls, 1);
    }
}

TEST(BotMoveOn, AddsToOtherMotionAndIgnoresFinish) {
    ZS_TRANSFORM3 t;
    ZC_BOT_MOVE_ON bot(0, 20, &t, 10, 0);  // 10 px at 20 px/s: 0.5 s
    EXPECT_FLOAT_EQ(bot.total, 0.5f);
    tickAt(bot, 0.25f);
    // Outside motion survives because the behaviour adds to the position: 5 + 100 + 5 = 110. A
    // ZC_BOT_MOVE would have overwritten it.
    t.position.x += 100;
    tickAt(bot, 0.25f);
    EXPECT_FLOAT_EQ(t.position.x, 110);
    bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(t.position.x, 110);
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
}

// The total time is 0 and so is the step, so dividing one by the other would give 0 / 0. Remaining
// time of exactly 0 still counts as running, hence the answer 0; the next step takes it below 0.
TEST(BotMoveOn, NoDisplacementAtASpeedNeverMovesToNaN) {
    ZS_TRANSFORM3 t;
    ZC_BOT_MOVE_ON bot(0, 10, &t, 0, 0);
    EXPECT_EQ(tickAt(bot, 0.0f), 0);
    EXPECT_EQ(t.position.x, 0.0f);
    EXPECT_EQ(tickAt(bot, 0.1f), RESULT_DONE);
}

// The time advances before the write, so the first tick is already at u = 0.25, where y = 200 x
// 0.25 x 0.75 = 37.5. The fourth tick reaches u = 1 and is done at once, one tick earlier than a
// ZC_BOT_MOVE of the same length. The end is compared exactly because it is written, not computed
// from the curve.
TEST(BotQuadBezier, FollowsTheCurveAndEndsExactlyOnTheEnd) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    // x = 100 u, y = 200 u (1 - u)
    ZC_BOT_MOVE_QUADBEZIER bot(&t, {50, 100, 0}, {100, 0, 0}, 1.0f, 0, 0);
    giveCallback(bot, calls);
    const float expected[][2] = {{25, 37.5f}, {50, 50}, {75, 37.5f}};
    for (auto& p : expected) {
        EXPECT_EQ(tickAt(bot, 0.25f), 0);
        EXPECT_NEAR(t.position.x, p[0], 1e-4);
        EXPECT_NEAR(t.position.y, p[1], 1e-4);
    }
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
    EXPECT_EQ(t.position.x, 100);
    EXPECT_EQ(t.position.y, 0);
    EXPECT_EQ(calls, 1);
}

TEST(BotQuadBezier, SpeedAndDelaySettleFromTheStartPosition) {
    ZS_TRANSFORM3 t;
    ZC_BOT_MOVE_QUADBEZIER bot(&t, {0, 0, 0}, {100, 0, 0}, 0, 50, 0.5f);
    // The speed applies to the straight line from start to end, not to the length of the curve,
    // which here first swings back towards the control point at 0.
    t.position.x = 50;  // the start is taken when the delay runs out: 50 px at 50 px/s
    tickAt(bot, 0.25f);
    tickAt(bot, 0.25f);
    EXPECT_FLOAT_EQ(bot.duration, 1.0f);
    EXPECT_EQ(bot.start.x, 50);
}

// Control points away from the start do not matter: only the distance between the two ends, 0
// here, sets the duration. Both curves are built on the same transform, but only the chosen one is
// ticked.
TEST(BotCurveMoves, NoDistanceAtASpeedFinishesAtOnce) {
    for (bool cubic : {false, true}) {
        ZS_TRANSFORM3 t;
        t.position = {5, 5, 0};
        int calls = 0;
        ZC_BOT_MOVE_QUADBEZIER quad(&t, {9, 9, 0}, {5, 5, 0}, 0, 30, 0);
        ZC_BOT_MOVE_CUBEBEZIER cube(&t, {9, 9, 0}, {0, 9, 0}, {5, 5, 0}, 0, 30, 0);
        ZC_BOT_BASE& bot = cubic ? static_cast<ZC_BOT_BASE&>(cube) : quad;
        giveCallback(bot, calls);
        EXPECT_EQ(tickAt(bot, 0.0f), RESULT_DONE) << "cubic " << cubic;
        EXPECT_EQ(t.position.x, 5) << "cubic " << cubic;
        EXPECT_EQ(t.position.y, 5) << "cubic " << cubic;
        EXPECT_EQ(calls, 1) << "cubic " << cubic;
    }
}

TEST(BotQuadBezier, FinishWritesTheEnd) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    ZC_BOT_MOVE_QUADBEZIER bot(&t, {0, 50, 0}, {10, 20, 0}, 3.0f, 0, 0);
    giveCallback(bot, calls);
    tickAt(bot, 0.25f);
    bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(t.position.x, 10);
    EXPECT_EQ(t.position.y, 20);
    EXPECT_EQ(calls, 1);
}

// The cubic move adds the difference between successive curve points, so rounding builds up and
// the checks need a tolerance. Reaching u = 1 in the fourth tick still answers 0, unlike the
// quadratic move, and the fifth tick only reports the end.
TEST(BotCubeBezier, IncrementsSumToTheEndAndTheFinishWritesNothing) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    ZC_BOT_MOVE_CUBEBEZIER bot(&t, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}, 1.0f, 0, 0);
    giveCallback(bot, calls);
    // x = 300 u^2 - 200 u^3 ... at u = 0.5 the curve is at (50, 75).
    tickAt(bot, 0.25f);
    EXPECT_EQ(tickAt(bot, 0.25f), 0);
    EXPECT_NEAR(t.position.x, 50, 1e-4);
    EXPECT_NEAR(t.position.y, 75, 1e-4);
    tickAt(bot, 0.25f);
    EXPECT_EQ(tickAt(bot, 0.25f), 0);
    EXPECT_NEAR(t.position.x, 100, 1e-4);
    EXPECT_NEAR(t.position.y, 0, 1e-4);
    t.position = {-1, -1, 0};
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
    EXPECT_EQ(t.position.x, -1);  // the end is not written
    EXPECT_EQ(calls, 1);
}

// In contrast to the quadratic move, MSG_FINISH does not jump: the transform stays where it is and
// only the callback runs.
TEST(BotCubeBezier, FinishOnlyCallsBack) {
    ZS_TRANSFORM3 t;
    int calls = 0;
    ZC_BOT_MOVE_CUBEBEZIER bot(&t, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}, 1.0f, 0, 0);
    giveCallback(bot, calls);
    bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(t.position.x, 0);
    EXPECT_EQ(calls, 1);
}

TEST(BotSleep, CallsBackWhenTheTimeIsUp) {
    int calls = 0;
    ZCCallback cb = counter(calls);
    // The third argument adds nothing to the wait: four ticks of 0.5 s make up the 2.0 s. The
    // sleep ends when the remaining time reaches 0, without having to go below it.
    ZC_BOT_SLEEP bot(2.0f, &cb, 0.5f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tickAt(bot, 0.5f), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tickAt(bot, 0.5f), RESULT_DONE);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(bot.remaining, 0.0f);
}

TEST(BotSleep, FinishCallsBackOnce) {
    int calls = 0;
    ZCCallback cb = counter(calls);
    ZC_BOT_SLEEP bot(2.0f, &cb);
    bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr);
    bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(calls, 1);
    // The tick after a finish only reports the end; the count below must stay at 1.
    EXPECT_EQ(tickAt(bot, 0.5f), RESULT_DONE);
    EXPECT_EQ(calls, 1);
}

// The goal is first resolved through its parent, (100, 100) + (10, 0) = (110, 100), and all parts
// then run from the target's own values. The first tick is already at a quarter: x = 27.5, and
// scale 1 + 2 x 0.25 = 1.5. Exactly 1.0 s elapsed still answers 0, so it takes a fifth tick to
// finish.
TEST(BotTransform, CarriesAllPartsToTheWorldFormOfTheEnd) {
    ZS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    ZS_TRANSFORM3 goal;
    goal.parent = &parent;
    goal.position = {10, 0, 0};
    goal.scale = {3, 3, 1};
    goal.rotation = {0, 0, 1};
    goal.pivot = {4, 8, 0};
    ZS_TRANSFORM3 t;  // at the origin, scale 1
    int calls = 0;
    ZC_BOT_TRANSFORM bot(1.0f, &t, goal, 0);
    giveCallback(bot, calls);
    EXPECT_EQ(tickAt(bot, 0.25f), 0);
    EXPECT_FLOAT_EQ(t.position.x, 27.5f);
    EXPECT_FLOAT_EQ(t.position.y, 25.0f);
    EXPECT_FLOAT_EQ(t.scale.x, 1.5f);
    EXPECT_FLOAT_EQ(t.rotation.z, 0.25f);
    EXPECT_FLOAT_EQ(t.pivot.y, 2.0f);
    EXPECT_EQ(t.parent, nullptr);  // only the twelve numbers move
    tickAt(bot, 0.25f);
    tickAt(bot, 0.25f);
    EXPECT_EQ(tickAt(bot, 0.25f), 0);  // elapsed 1.0: the end
    EXPECT_FLOAT_EQ(t.position.x, 110.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
    EXPECT_FLOAT_EQ(t.position.y, 100.0f);
    EXPECT_EQ(calls, 1);
}

TEST(BotTransform, ZeroDurationAndFinish) {
    ZS_TRANSFORM3 goal;
    goal.position = {7, 8, 0};
    ZS_TRANSFORM3 t;
    ZC_BOT_TRANSFORM instant(0.0f, &t, goal, 0);
    EXPECT_EQ(tickAt(instant, 0.0f), RESULT_DONE);
    EXPECT_EQ(t.position.x, 7);
    // Duration and step are both 0, so a plain elapsed / duration would spread NaN into every
    // part.
    EXPECT_FALSE(std::isnan(t.scale.x));

    ZS_TRANSFORM3 u;
    int calls = 0;
    ZC_BOT_TRANSFORM bot(5.0f, &u, goal, 1.0f);
    giveCallback(bot, calls);
    // Sent while the 1 s delay is still running: the jump to the end does not wait for the delay.
    bot.handleMessage(MSG_FINISH, 0, 0, 0, nullptr);
    EXPECT_EQ(u.position.y, 8);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(tickAt(bot, 0.25f), RESULT_DONE);
    EXPECT_EQ(calls, 1);
}
