// The hearts bar: the heart count and the time to the next heart, read from the current player
// at every show and once a second while the bar is open, and the note that a click shows.
#include "game/screens/bars/gcWindow_BarHealth.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace scrtest;

namespace {

class BarHealthTest : public ScreensTest {
protected:
    std::wstring count() { return labelText("Heart", gcWindow_BarHealth::COUNT_ID); }
    std::wstring time() { return labelText("Heart", gcWindow_BarHealth::TIME_ID); }
};

}  // namespace

TEST_F(BarHealthTest, FullHeartsShowTheIdleTextAndARefillShowsItsCountdown) {
    EXPECT_EQ(windowAs<gcWindow_BarHealth>("Heart").idleText, text("heart_txt_full"));
    const struct {
        int count;
        double countdown;
        std::wstring time;
    } cases[] = {
        {5, 0.0, text("heart_txt_full")},
        {4, 299.0, L"04:59"},
        {0, 1199.5, L"19:59"},
        {2, 3600.0, L"01:00:00"},
        {3, -2.0, text("heart_txt_full")},  // a countdown run past 0 before its refill is counted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        player->health.count = c.count;
        player->health.countdown = c.countdown;
        manager.open("Heart", true);
        EXPECT_EQ(count(), std::to_wstring(c.count));
        EXPECT_EQ(time(), c.time);
        window("Heart")->hide(true);
        settleAll();
    }
}

TEST_F(BarHealthTest, TheLabelsFollowThePlayerAtMostOnceASecond) {
    player->health.count = 4;
    player->health.countdown = 10.0;
    openShown("Heart");
    EXPECT_EQ(time(), L"00:10");
    auto& bar = windowAs<gcWindow_BarHealth>("Heart");
    bar.secondCounter = 0.0f;
    player->health.count = 3;
    player->health.countdown = 9.0;
    step(0.25f, 3);  // 0.75 s: nothing yet
    EXPECT_EQ(count(), L"4");
    EXPECT_EQ(time(), L"00:10");
    step(0.25f);  // a whole second
    EXPECT_EQ(count(), L"3");
    EXPECT_EQ(time(), L"00:09");
    player->health.countdown = 8.0;
    step(0.5f);
    EXPECT_EQ(time(), L"00:09");
}

TEST_F(BarHealthTest, WithoutAPlayerTheLabelsStayAsTheyWere) {
    player->health.countdown = 61.0;
    openShown("Heart");
    app->playerManager.current = nullptr;
    window("Heart")->hide(true);
    settleAll();
    openShown("Heart");
    step(1.0f);
    EXPECT_EQ(count(), L"5");
    EXPECT_EQ(time(), L"01:01");
}

TEST_F(BarHealthTest, AClickShowsTheHeartsNoteWhichHidesAgainByItself) {
    openShown("Heart");
    clickAt(884, 44);
    ASSERT_TRUE(shown("FeedBack_Heart"));
    // Shown after its fade in, it is on its way out at once; its hide waits for its delay.
    step(kStep, 32);
    EXPECT_TRUE(window("FeedBack_Heart")->hiding);
    EXPECT_NE(manager.findOpen("FeedBack_Heart"), nullptr);
    EXPECT_EQ(window("FeedBack_Heart")->shownClosure.function, nullptr);
    step(kStep, 160);
    EXPECT_EQ(manager.findOpen("FeedBack_Heart"), nullptr);
    EXPECT_TRUE(shown("Heart"));
}
