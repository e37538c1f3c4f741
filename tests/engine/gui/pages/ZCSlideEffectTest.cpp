#include "engine/gui/pages/ZCSlideEffect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gui/pages/ZCSlideEffectDelegate.h"

namespace {

struct Reports : ZCSlideEffectDelegate {
    void onDragStarted() override { log.push_back("drag"); }
    void onPageChanged(int page, int current) override {
        log.push_back("page " + std::to_string(page) + " " + std::to_string(current));
    }
    std::vector<std::string> log;
};

// Three horizontal pages 1024 px apart over a transform at (512, 384), dragged inside
// (112, 184, 912, 584), with a frame timer whose clock the test sets.
class SlideEffect : public ::testing::Test {
protected:
    void SetUp() override {
        savedTimer = gFrameTimer;
        gFrameTimer = &timer;
        timer.latestStamp = 100000;
        gAppCallbacks.frameDelta = 0.0f;
        pages.position = {512.0f, 384.0f, 0.0f};
        effect.target = &pages;
        effect.delegate = &reports;
        effect.rect = {112.0f, 184.0f, 912.0f, 584.0f};
        setPages(3, ZEM::SLIDE_HORIZONTAL);
    }
    void TearDown() override { gFrameTimer = savedTimer; }

    void setPages(int count, ZEM::ZE_SLIDE_TYPE type) {
        effect.pageCount = count;
        effect.turnType = type;
        effect.computePagePositions();
        effect.updateThresholds();
    }
    int send(int message, int x, int y) {
        input.mouse = {x, y};
        return effect.handleMessage(message, 0, 0, 0, reinterpret_cast<void*>(std::intptr_t{1}));
    }
    // Presses at `from`, moves to `to` and releases there `ms` later; the release's answer.
    int drag(int fromX, int fromY, int toX, int toY, std::uint32_t ms) {
        send(ZEM::MSG_POINTER_PRESSED, fromX, fromY);
        send(ZEM::MSG_POINTER_MOVED, toX, toY);
        timer.latestStamp += ms;
        return send(ZEM::MSG_POINTER_RELEASED, toX, toY);
    }
    // Ticks the page move to its end.
    void settle() {
        gAppCallbacks.frameDelta = 0.1f;
        for (int i = 0; i < 100 && !effect.moves.empty(); ++i) effect.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
        EXPECT_TRUE(effect.moves.empty());
    }

    ZCInput input;
    ZCFrameTimer timer;
    ZCFrameTimer* savedTimer = nullptr;
    ZEM::ZS_TRANSFORM3 pages;
    Reports reports;
    ZCSlideEffect effect;
};

TEST_F(SlideEffect, PagePositionsAndFlickLimits) {
    ASSERT_EQ(effect.pagePositions.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(effect.pagePositions[i].position.x, 512.0f - 1024.0f * i);
        EXPECT_FLOAT_EQ(effect.pagePositions[i].position.y, 384.0f);
        EXPECT_EQ(effect.pagePositions[i].parent, nullptr);
    }
    EXPECT_FLOAT_EQ(effect.limitLeft, 312.0f);  // a quarter of the 800 px width inside each edge
    EXPECT_FLOAT_EQ(effect.limitRight, 712.0f);
    EXPECT_FLOAT_EQ(effect.limitTop, 184.0f);
    EXPECT_FLOAT_EQ(effect.limitBottom, 584.0f);

    // Vertical pages lie one below the other, one page offset apart; only y differs.
    setPages(2, ZEM::SLIDE_VERTICAL);
    EXPECT_FLOAT_EQ(effect.pagePositions[1].position.x, 512.0f);
    EXPECT_FLOAT_EQ(effect.pagePositions[1].position.y, 384.0f - 768.0f);
    EXPECT_FLOAT_EQ(effect.limitLeft, 112.0f);
    EXPECT_FLOAT_EQ(effect.limitTop, 384.0f);
    EXPECT_FLOAT_EQ(effect.limitBottom, 384.0f);

    setPages(2, ZEM::MOMENTAL);
    EXPECT_FLOAT_EQ(effect.pagePositions[1].position.x, 512.0f - 1024.0f);
    EXPECT_FLOAT_EQ(effect.limitLeft + effect.limitTop + effect.limitRight + effect.limitBottom, 0.0f);
}

// What a drag's release decides, by its distance, its duration and where the cursor ends.
TEST_F(SlideEffect, ReleaseDecisions) {
    struct Case {
        const char* what;
        int startPage;
        int fromX, toX;
        std::uint32_t ms;
        int page;    // current page once the move has ended
        int answer;  // of the release
    };
    const Case cases[] = {
        {"a 150 px flick to the left turns forward", 0, 600, 450, 400, 1, ZEM::RESULT_STOP},
        {"a 150 px flick to the right turns back", 1, 450, 600, 400, 0, ZEM::RESULT_STOP},
        {"a slow drag ending right of the left limit stays", 0, 600, 450, 1000, 0, ZEM::RESULT_STOP},
        {"a slow drag ending left of the left limit turns", 0, 450, 300, 1000, 1, ZEM::RESULT_STOP},
        {"a slow drag ending right of the right limit turns back", 1, 600, 750, 1000, 0, ZEM::RESULT_STOP},
        {"an 80 px drag snaps back but swallows the release", 0, 600, 520, 100, 0, ZEM::RESULT_STOP},
        {"a 3 px drag snaps back and passes the release on", 0, 600, 597, 100, 0, 0},
        {"beyond the first page snaps back", 0, 450, 600, 100, 0, ZEM::RESULT_STOP},
        {"beyond the last page snaps back", 2, 600, 450, 100, 2, ZEM::RESULT_STOP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        effect.goToPage(c.startPage);
        settle();
        reports.log.clear();
        EXPECT_EQ(drag(c.fromX, 400, c.toX, 400, c.ms), c.answer);
        EXPECT_FALSE(effect.dragging);
        settle();
        EXPECT_EQ(effect.currentPage, c.page);
        EXPECT_FLOAT_EQ(pages.position.x, 512.0f - 1024.0f * c.page);
        const std::vector<std::string> expected{"drag", "page " + std::to_string(c.page) + " " + std::to_string(c.page)};
        EXPECT_EQ(reports.log, expected);
    }
}

TEST_F(SlideEffect, ThePagesFollowThePointerAlongTheTurnAxis) {
    send(ZEM::MSG_POINTER_PRESSED, 500, 400);
    send(ZEM::MSG_POINTER_MOVED, 470, 430);
    EXPECT_FLOAT_EQ(pages.position.x, 482.0f);
    EXPECT_FLOAT_EQ(pages.position.y, 384.0f);
    send(ZEM::MSG_POINTER_RELEASED, 470, 430);
    settle();

    setPages(3, ZEM::SLIDE_VERTICAL);
    send(ZEM::MSG_POINTER_PRESSED, 500, 200);
    send(ZEM::MSG_POINTER_MOVED, 10, 500);  // leaving the rectangle does not end the drag
    EXPECT_FLOAT_EQ(pages.position.x, 512.0f);
    EXPECT_FLOAT_EQ(pages.position.y, 684.0f);
    // A vertical drag never turns a page: it snaps back at 1500 px/s, 300 px in 0.2 s.
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 10, 500), ZEM::RESULT_STOP);
    gAppCallbacks.frameDelta = 0.1f;
    effect.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(pages.position.y, 534.0f);
    settle();
    EXPECT_FLOAT_EQ(pages.position.y, 384.0f);
    EXPECT_EQ(effect.currentPage, 0);
}

TEST_F(SlideEffect, DragsStartOnlyStrictlyInsideTheRectangleAndNotWithoutSliding) {
    struct Case {
        const char* what;
        ZEM::ZE_SLIDE_TYPE type;
        ZEM::ZS_RECT rect;
        bool enabled;
        int x, y;
        bool drags;
    };
    const Case cases[] = {
        {"inside", ZEM::SLIDE_HORIZONTAL, {112, 184, 912, 584}, true, 500, 400, true},
        {"on the left edge", ZEM::SLIDE_HORIZONTAL, {112, 184, 912, 584}, true, 112, 400, false},
        {"on the bottom edge", ZEM::SLIDE_HORIZONTAL, {112, 184, 912, 584}, true, 500, 584, false},
        {"outside", ZEM::SLIDE_HORIZONTAL, {112, 184, 912, 584}, true, 950, 400, false},
        {"disabled", ZEM::SLIDE_HORIZONTAL, {112, 184, 912, 584}, false, 500, 400, false},
        {"momental pages", ZEM::MOMENTAL, {112, 184, 912, 584}, true, 500, 400, false},
        {"an all-zero rectangle", ZEM::SLIDE_HORIZONTAL, {0, 0, 0, 0}, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZCSlideEffect fresh;
        fresh.target = &pages;
        fresh.delegate = &reports;
        fresh.turnType = c.type;
        fresh.rect = c.rect;
        fresh.enabled = c.enabled;
        reports.log.clear();
        input.mouse = {c.x, c.y};
        fresh.handleMessage(ZEM::MSG_POINTER_PRESSED, 0, 0, 0, nullptr);
        EXPECT_EQ(fresh.dragging, c.drags);
        EXPECT_EQ(reports.log.size(), c.drags ? 1u : 0u);
        // A release without a drag is not the end of one.
        if (!c.drags) {
            EXPECT_EQ(fresh.handleMessage(ZEM::MSG_POINTER_RELEASED, 0, 0, 0, nullptr), 0);
        }
    }
}

TEST_F(SlideEffect, GoingToAPage) {
    EXPECT_FALSE(effect.goToPage(-1));
    EXPECT_FALSE(effect.goToPage(3));
    EXPECT_TRUE(effect.moves.empty());

    // 1024 px at 1500 px/s: just over 0.68 s.
    ASSERT_TRUE(effect.goToPage(1));
    EXPECT_EQ(effect.targetPage, 1);
    EXPECT_EQ(effect.currentPage, 0);
    gAppCallbacks.frameDelta = 1024.0f / 1500.0f / 2.0f;
    effect.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    EXPECT_NEAR(pages.position.x, 0.0f, 0.01f);
    EXPECT_TRUE(reports.log.empty());
    settle();
    EXPECT_EQ(effect.currentPage, 1);
    EXPECT_EQ(reports.log, std::vector<std::string>{"page 1 1"});

    // A press during a page move stops it where it is; the release measures from the unchanged
    // current page.
    effect.goToPage(2);
    gAppCallbacks.frameDelta = 0.1f;
    effect.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    const float stopped = pages.position.x;
    EXPECT_LT(stopped, -512.0f);
    send(ZEM::MSG_POINTER_PRESSED, 500, 400);
    EXPECT_TRUE(effect.moves.empty());
    effect.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    EXPECT_FLOAT_EQ(pages.position.x, stopped);
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 500, 400), ZEM::RESULT_STOP);  // 150 px off page 1, a flick
    settle();
    EXPECT_EQ(effect.currentPage, 2);
}

// A move with nothing to cover (momental pages, or the page the view already shows) has a
// duration of 0: it lands at its first tick, also in a frame whose step is 0.
TEST_F(SlideEffect, AMoveOfNoDurationLandsAtOnce) {
    for (ZEM::ZE_SLIDE_TYPE type : {ZEM::SLIDE_HORIZONTAL, ZEM::MOMENTAL}) {
        SCOPED_TRACE(type);
        setPages(3, type);
        const int page = type == ZEM::MOMENTAL ? 2 : effect.currentPage;
        ASSERT_TRUE(effect.goToPage(page));
        gAppCallbacks.frameDelta = 0.0f;
        effect.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
        EXPECT_TRUE(effect.moves.empty());
        EXPECT_EQ(effect.currentPage, page);
        EXPECT_FLOAT_EQ(pages.position.x, 512.0f - 1024.0f * page);
    }
}

}  // namespace
