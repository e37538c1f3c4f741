// Frame choice and timing of grid animations.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/drawables/ZS_FRAME_CLOCK.h"

using namespace ZEM;

namespace {

ZS_FRAME_CLOCK clock4(bool loop, bool pingPong, bool reverese) {
    ZS_FRAME_CLOCK c;
    c.reset();
    c.frameCount = 4;
    c.setGrid(4, 1);
    c.fps = 10;
    c.loop = loop;
    c.pingPong = pingPong;
    c.reverese = reverese;
    c.playing = true;
    return c;
}

}  // namespace

TEST(FrameClock, CellOfAFrameRowByRowAndFlipped) {
    ZS_FRAME_CLOCK c;
    c.reset();
    c.setGrid(4, 2);
    c.frameCount = 8;
    // Frame 5 of a grid four wide is column 1, row 1: u runs from 1/4 to 2/4 and v from 1/2 to 1.
    c.setFrame(5);
    EXPECT_FLOAT_EQ(c.u0, 0.25f);
    EXPECT_FLOAT_EQ(c.u1, 0.5f);
    EXPECT_FLOAT_EQ(c.v0, 0.5f);
    EXPECT_FLOAT_EQ(c.v1, 1.0f);
    c.setFrame(13);  // wraps by the frame count
    EXPECT_EQ(c.shownFrame, 5);
    c.flip = true;
    c.setFrame(0);
    EXPECT_FLOAT_EQ(c.u0, 0.25f);
    EXPECT_FLOAT_EQ(c.u1, 0.0f);
    c.setFrame(-1);  // counted back from the end
    EXPECT_EQ(c.shownFrame, 7);
}

TEST(FrameClock, BadGridAndCountDoNotDivideByZero) {
    ZS_FRAME_CLOCK c;
    c.reset();
    c.setGrid(0, -3);
    EXPECT_EQ(c.columns, 1);
    EXPECT_EQ(c.rows, 1);
    c.frameCount = 0;
    c.setFrame(3);
    EXPECT_EQ(c.shownFrame, 0);
}

TEST(FrameClock, AccumulatorMustExceedOne) {
    ZS_FRAME_CLOCK c = clock4(true, false, true);
    std::vector<int> hits;
    for (int i = 0; i < 9; ++i) hits.push_back(c.update(0.05f));
    // The sum goes 0.5, 1.0, 1.5, and exactly 1.0 is not enough. The third call hits and the rest
    // is dropped; if 0.5 were carried over, the next hit would come after two calls.
    EXPECT_EQ(hits, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
}

TEST(FrameClock, StartDelayAndStoppedClock) {
    ZS_FRAME_CLOCK c = clock4(true, false, true);
    c.startDelay = 0.2f;
    EXPECT_EQ(c.update(0.11f), 0);  // 0.09 left
    EXPECT_EQ(c.update(0.11f), 1);  // delay over, this call goes on with the full step
    c.playing = false;
    EXPECT_EQ(c.update(0.11f), 0);
    c.playing = true;
    EXPECT_EQ(c.update(0.0f), 0);
}

TEST(FrameClock, PlayModesByFlags) {
    struct Case {
        bool loop, pingPong, reverese;
        std::vector<int> frames;
        bool playingAfter;
    };
    const Case cases[] = {
        {true, false, true, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, true},   // default: cycle
        {false, false, true, {0, 1, 2, 3}, false},                   // once, stops on the last
        {false, true, true, {0, 1, 2, 3, 2, 1, 0}, false},           // there and back once
        {true, true, true, {0, 1, 2, 3, 2, 1, 0, 1, 2, 3}, true},    // back and forth
        {true, false, false, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, true},  // wraps by the modulo
    };
    for (const Case& k : cases) {
        ZS_FRAME_CLOCK c = clock4(k.loop, k.pingPong, k.reverese);
        std::vector<int> shown;
        // Each step is 1.1 frames, so each call hits while the clock plays. The first hit shows
        // frame 0, not 1, and a clock that has stopped adds nothing for the remaining calls.
        for (int i = 0; i < 10; ++i)
            if (c.update(0.11f)) shown.push_back(c.shownFrame);
        EXPECT_EQ(shown, k.frames) << k.loop << k.pingPong << k.reverese;
        EXPECT_EQ(c.playing, k.playingAfter) << k.loop << k.pingPong << k.reverese;
    }
}
