/*
 * Feeds tickAt fixed millisecond stamps to check the step in seconds, its upper limit and the
 * running total, so no test has to wait for a real clock.
 */
#include "engine/core/app/ZCFrameTimer.h"

#include <gtest/gtest.h>

TEST(ZCFrameTimer, StepSurvivesTheClockWrap) {
    float out = -1.0f;
    ZCFrameTimer timer(&out);
    // Unsigned subtraction carries across the wrap: 6 ms up to it plus 10 after give 16.
    timer.referenceStamp = 0xFFFFFFFAu;  // 6 ms below the wrap
    EXPECT_FLOAT_EQ(timer.tickAt(10), 0.016f);
    EXPECT_FLOAT_EQ(out, 0.016f);
    EXPECT_EQ(timer.latestStamp, 10u);
    EXPECT_EQ(timer.referenceStamp, 10u);
}

TEST(ZCFrameTimer, MaximumStepClampsAStallAndTheTotal) {
    ZCFrameTimer timer;
    timer.maxStep = 1.0f / 30.0f;
    timer.referenceStamp = 1000;
    timer.total = 2.0f;
    EXPECT_FLOAT_EQ(timer.tickAt(1500), 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(timer.total, 2.0f + 1.0f / 30.0f);
    // Measured from 1500, so the time cut from the stall is dropped, not caught up.
    EXPECT_FLOAT_EQ(timer.tickAt(1520), 0.020f);
}

TEST(ZCFrameTimer, StartsWithAllStampsAtTheClock) {
    ZCFrameTimer timer;
    EXPECT_EQ(timer.createdStamp, timer.latestStamp);
    EXPECT_EQ(timer.createdStamp, timer.referenceStamp);
    EXPECT_EQ(timer.output, nullptr);
    EXPECT_EQ(timer.total, 0.0f);
    EXPECT_EQ(timer.step, 0.0f);
    EXPECT_EQ(timer.maxStep, 0.0f);
}
