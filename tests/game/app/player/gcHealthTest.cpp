/*
 * Drives a player's heart counter through losing, winning back and timed refilling, with the wall
 * clock replaced by a variable so that time passes by assignment. A loss takes one from the count
 * and queues a start time; a queued refill is due one period after its start, and refresh() turns
 * due ones into hearts, oldest first. The maximum comes from the player's "life" item, so the
 * fixture sets item, count and period together before a test body runs. Later tests set up states
 * that losses alone would not give, and carry a player through saving and loading.
 */
#include "game/app/player/gcHealth.h"

#include <gtest/gtest.h>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/gamedata/profiles/ZCBinaryStream.h"
#include "game/app/player/gcPlayer.h"

namespace {

// The wall clock the hearts read, moved by the tests.
std::int64_t gNow = 0;
// Reads gNow at each call, so a test moves time by assigning gNow between two calls on the hearts.
std::int64_t fakeClock() { return gNow; }

class HealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is a static of gcHealth, shared by the whole process, so the one found here is
        // kept for TearDown() to put back. gNow is set again too, because an earlier test may have
        // left it moved.
        saved = gcHealth::wallClock;
        gcHealth::wallClock = &fakeClock;
        gNow = T;
        // The maximum is read from this item and not from the health record, so item and count
        // must agree for a test to begin with full hearts, 5 of 5.
        player.items["life"] = 5;
        player.health.count = 5;
        player.health.period = p;
    }
    void TearDown() override { gcHealth::wallClock = saved; }

    // 2026-01-01 00:00:00 UTC; and a period of 20 minutes.
    static constexpr std::int64_t T = 1767225600;
    static constexpr std::int64_t p = 1200;
    gcHealth::WallClock saved = nullptr;
    gcPlayer player;
};

TEST_F(HealthTest, LossesQueueRefillsOnePeriodApart) {
    gcHealth& health = player.health;
    EXPECT_TRUE(health.lose());
    EXPECT_TRUE(health.lose());
    EXPECT_TRUE(health.lose());
    EXPECT_EQ(health.count, 2);
    // The first refill starts at the loss and each further one when the one before it ends, so
    // three losses at the same moment come back one by one, at T + 1200, T + 2400 and T + 3600.
    EXPECT_EQ(health.pending, (std::deque<std::int64_t>{T, T + p, T + 2 * p}));
    EXPECT_TRUE(health.refilling);
    EXPECT_DOUBLE_EQ(health.countdown, double(p));

    struct Step {
        std::int64_t at;
        int count;
        double countdown;
        bool refilling;
    };
    // The steps run in order on one object, each building on the hearts already returned. A refill
    // is done exactly at start + period: a second earlier the countdown is 1.0 and the count still
    // 2, at the second itself the count is 3 and the next refill shows a full 1200. The last step
    // shows that more time adds nothing above 5.
    const Step steps[] = {
        {T + 1, 2, p - 1.0, true},     {T + p - 1, 2, 1.0, true},     {T + p, 3, double(p), true},
        {T + 2 * p - 60, 3, 60.0, true}, {T + 2 * p, 4, double(p), true}, {T + 3 * p, 5, 0.0, false},
        {T + 9 * p, 5, 0.0, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at - T);
        gNow = s.at;
        EXPECT_EQ(health.refresh(), s.refilling);
        EXPECT_EQ(health.count, s.count);
        EXPECT_DOUBLE_EQ(health.countdown, s.countdown);
        EXPECT_EQ(health.refilling, s.refilling);
    }
    EXPECT_TRUE(health.pending.empty());
}

TEST_F(HealthTest, AWallClockGapCompletesEveryOverdueRefillAtOnce) {
    gcHealth& health = player.health;
    health.lose();
    health.lose();
    health.lose();
    gNow = T + 2 * p + 5;  // two periods have passed: two hearts, the third 1195 s away
    EXPECT_TRUE(health.refresh());
    EXPECT_EQ(health.count, 4);
    // The refills begun at T and T + 1200 are over and leave the front. The third keeps its own
    // start, so the 5 seconds already gone count towards it.
    EXPECT_EQ(health.pending, (std::deque<std::int64_t>{T + 2 * p}));
    EXPECT_DOUBLE_EQ(health.countdown, p - 5.0);
}

TEST_F(HealthTest, OverdueRefillsStopAtTheMaximum) {
    player.items["life"] = 3;
    player.health.count = 0;
    // Four refills are overdue but there is room for three hearts. The three oldest are used up;
    // the fourth stays queued and does not raise the count to 4.
    player.health.pending = {T - 10 * p, T - 9 * p, T - 8 * p, T - 7 * p};
    EXPECT_FALSE(player.health.refresh());
    EXPECT_EQ(player.health.count, 3);
    EXPECT_FALSE(player.health.refilling);
    EXPECT_EQ(player.health.pending, (std::deque<std::int64_t>{T - 7 * p}));
}

TEST_F(HealthTest, ASecondChanceHeartDropsTheNewestRefill) {
    gcHealth& health = player.health;
    health.lose();
    gNow = T + 30;
    health.lose();
    // The queue is {T, T + 1200} here. gain() takes from the back, so the refill in progress keeps
    // its 30 seconds and shows 1170; taking the front would lose that progress.
    EXPECT_TRUE(health.gain());
    EXPECT_EQ(health.count, 4);
    EXPECT_EQ(health.pending, (std::deque<std::int64_t>{T}));
    EXPECT_DOUBLE_EQ(health.countdown, p - 30.0);
}

TEST_F(HealthTest, LosingWithNoHeartLeftSchedulesNothing) {
    player.health.count = 0;
    // The result tells the caller that no heart was taken. An entry queued here would stand for a
    // heart that was never lost.
    EXPECT_FALSE(player.health.lose());
    EXPECT_EQ(player.health.count, 0);
    EXPECT_TRUE(player.health.pending.empty());
}

// No "life" item, or one of no hearts: the player still has one heart, lost and won back as
// any other.
TEST_F(HealthTest, WithoutALifeTheMaximumIsOneHeart) {
    const struct {
        const char* name;
        bool hasLife;
        int life;
    } cases[] = {{"no life item", false, 0}, {"a life of 0", true, 0}, {"a life below 0", true, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gNow = T;
        // Erasing the fixture's 5 lets the first case run with no entry at all, which is a
        // different state from an entry holding 0.
        player.items.erase("life");
        if (c.hasLife) player.items["life"] = c.life;
        player.health.count = 1;
        player.health.pending.clear();
        EXPECT_EQ(player.health.maximum(), 1);
        EXPECT_FALSE(player.health.gain());
        EXPECT_TRUE(player.health.lose());
        EXPECT_TRUE(player.health.refilling);
        EXPECT_EQ(player.health.pending, (std::deque<std::int64_t>{T}));
        gNow = T + p;
        EXPECT_FALSE(player.health.refresh());
        EXPECT_EQ(player.health.count, 1);
        EXPECT_FALSE(player.health.refilling);
        EXPECT_FALSE(player.health.completeRefill());
    }
}

TEST_F(HealthTest, CompleteRefillIsTheFramesCountdownReachingZero) {
    gcHealth& health = player.health;
    health.lose();
    health.lose();
    gNow = T + p;  // the frame's countdown reached 0
    EXPECT_TRUE(health.completeRefill());
    EXPECT_EQ(health.count, 4);
    EXPECT_EQ(health.pending, (std::deque<std::int64_t>{T + p}));
    EXPECT_DOUBLE_EQ(health.countdown, double(p));
    // The count is filled by hand while one start time is still queued, so the false comes from
    // the hearts being full and not from an empty queue.
    health.count = 5;
    EXPECT_FALSE(health.completeRefill());
}

TEST_F(HealthTest, BelowTheMaximumWithNothingPendingTheStateStays) {
    player.health.count = 2;
    player.health.refilling = true;
    player.health.countdown = 17.0;
    // With no start time to work from, refresh() keeps the flag and the countdown as they were. It
    // does not take an empty queue to mean full hearts; filling the queue is the work of
    // scheduleMissingRefills().
    EXPECT_TRUE(player.health.refresh());
    EXPECT_DOUBLE_EQ(player.health.countdown, 17.0);
}

// Hearts missing with too few refills pending, or with none running (a record from a file), get
// theirs scheduled as losses would have (from the shown countdown or from now, one period apart,
// after any pending) and a refill runs.
TEST_F(HealthTest, MissingHeartsWithoutARefillGetOneScheduled) {
    const struct {
        const char* name;
        int count;
        std::deque<std::int64_t> pending;
        double countdown;
        std::deque<std::int64_t> scheduled;
        double countdownAfter;
        bool refilling;
    } cases[] = {
        {"none pending", 2, {}, 0.0, {T, T + p, T + 2 * p}, double(p), true},
        {"none pending, a countdown shown", 3, {}, 30.0, {T + 30 - p, T + 30}, 30.0, true},
        {"a countdown longer than a period", 4, {}, p + 5.0, {T}, double(p), true},
        {"one of two pending", 3, {T - 100}, 0.0, {T - 100, T - 100 + p}, p - 100.0, true},
        {"all pending, none running", 4, {T - 100}, 0.0, {T - 100}, p - 100.0, true},
        {"at the maximum", 5, {}, 0.0, {}, 0.0, false},
        {"no heart", 0, {}, 0.0, {T, T + p, T + 2 * p, T + 3 * p, T + 4 * p}, double(p), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player.health.count = c.count;
        player.health.pending = c.pending;
        player.health.countdown = c.countdown;
        player.health.refilling = false;
        player.health.scheduleMissingRefills();
        EXPECT_EQ(player.health.pending, c.scheduled);
        EXPECT_EQ(player.health.count, c.count);
        EXPECT_EQ(player.health.refilling, c.refilling);
        EXPECT_DOUBLE_EQ(player.health.countdown, c.countdownAfter);
    }
    // A refill running with one pending for every missing heart is left as it is.
    player.health.count = 4;
    player.health.pending = {T - 100};
    player.health.refilling = true;
    // The start at T - 100 would give 1100, so a countdown still at 17.0 proves that nothing was
    // recomputed.
    player.health.countdown = 17.0;
    player.health.scheduleMissingRefills();
    EXPECT_EQ(player.health.pending, (std::deque<std::int64_t>{T - 100}));
    EXPECT_DOUBLE_EQ(player.health.countdown, 17.0);
}

// A life an edited file makes huge gets a bounded number of refills scheduled, not one per
// missing heart (which for two thousand million hearts took gigabytes).
TEST_F(HealthTest, AHugeLifeSchedulesABoundedNumberOfRefills) {
    player.items["life"] = 2147483647;
    player.health.count = 0;
    player.health.pending.clear();
    player.health.scheduleMissingRefills();
    // The test must stop here if the size is wrong, since front() and back() of an empty deque are
    // undefined.
    ASSERT_EQ(player.health.pending.size(), static_cast<std::size_t>(gcHealth::kMostScheduled));
    EXPECT_EQ(player.health.pending.front(), T);
    EXPECT_EQ(player.health.pending.back(), T + (gcHealth::kMostScheduled - 1) * p);
    EXPECT_TRUE(player.health.refilling);
    // Read again, the same record schedules nothing more.
    player.health.scheduleMissingRefills();
    EXPECT_EQ(player.health.pending.size(), static_cast<std::size_t>(gcHealth::kMostScheduled));
}

// Refill times saved with the profile carry on across a restart, in both forms.
TEST_F(HealthTest, PendingRefillsSurviveARestart) {
    player.health.lose();
    player.health.lose();
    pugi::xml_document document;
    player.saveXml(document.append_child("player"));
    ZCBinaryStream stream;
    player.saveBinary(stream);

    // The clock moves before loading, as it would while the game is closed. Loading leaves the
    // count at 3; refresh() then completes the refill begun at T, and the one begun at T + 1200
    // has 1199 s left.
    gNow = T + p + 1;  // the game was closed for a period
    gcPlayer fromXml;
    fromXml.loadXml(document.document_element());
    ZCBinaryStream in(stream.bytes());
    gcPlayer fromBinary;
    fromBinary.loadBinary(in);
    for (gcPlayer* restarted : {&fromXml, &fromBinary}) {
        EXPECT_EQ(restarted->health.count, 3);
        EXPECT_EQ(restarted->health.period, p);
        EXPECT_TRUE(restarted->health.refresh());
        EXPECT_EQ(restarted->health.count, 4);
        EXPECT_DOUBLE_EQ(restarted->health.countdown, p - 1.0);
    }
}

// Start times beyond 2038 keep all 64 bits.
TEST_F(HealthTest, TimesAfter2038AreWrittenWhole) {
    gNow = 4102444800;  // 2100-01-01
    player.health.lose();
    pugi::xml_document document;
    player.saveXml(document.append_child("player"));
    const pugi::xml_node health = document.document_element().child("health");
    // The written text is checked apart from the reading below, so a narrowing in the writer is
    // told from one in the reader.
    EXPECT_STREQ(health.child("lost_name").attribute("value").value(), "4102444800");
    gcPlayer restarted;
    restarted.loadXml(document.document_element());
    EXPECT_EQ(restarted.health.pending, (std::deque<std::int64_t>{4102444800}));
    EXPECT_TRUE(restarted.health.refresh());
    EXPECT_EQ(restarted.health.count, 4);
}

TEST_F(HealthTest, ExtremeTimesFromAnEditedFileDoNotOverflow) {
    player.health.count = 2;
    player.health.period = INT64_MAX;
    // The next start would be this one plus the period, far past INT64_MAX, and signed overflow is
    // undefined. The sum has to be held at INT64_MAX.
    player.health.pending = {INT64_MAX};
    EXPECT_TRUE(player.health.lose());
    EXPECT_EQ(player.health.pending.back(), INT64_MAX);
    EXPECT_TRUE(player.health.refresh());
    player.health.pending = {INT64_MIN};
    player.health.period = 1;
    // The time elapsed since INT64_MIN does not fit 64 bits either. The refill still counts as due
    // and brings the count from 1, where the loss left it, back to 2.
    player.health.refresh();  // long overdue
    EXPECT_EQ(player.health.count, 2);
}

}  // namespace
