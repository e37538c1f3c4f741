#pragma once
// A player's hearts: lost on failed or abandoned levels, they come back one at a time, one
// refill period after another. The refills are timed on the wall clock in seconds since 1970,
// so they go on while the game is closed: each pending refill keeps its start time, oldest
// first, the front one running now and each later one starting one period after the one before.
// The countdown to the next heart runs on the frame step in the game's frame and is set again
// from the wall clock at every refresh.
//
// The most hearts a player can have is the owner's item count "life", and at least 1 (also
// without the item), so a profile always has a heart to play with or one coming back.
#include <cstdint>
#include <deque>

class ZCPlayer;

class gcHealth {
public:
    using WallClock = std::int64_t (*)();
    // Seconds since 1970 (the platform's clock); tests put a clock of their own here.
    static WallClock wallClock;

    explicit gcHealth(const ZCPlayer* owner = nullptr) : owner(owner) {}

    // One heart less, and one more refill pending: starting now when none was, else one period
    // after the newest. False, with nothing scheduled, when there is no heart left.
    bool lose();
    // One heart given outside the refill timer (second chance, purchase): the newest pending
    // refill is no longer needed. False at the maximum.
    bool gain();
    // The oldest refill has run its period: its heart comes back. False at the maximum.
    bool completeRefill();
    // Brings the state up to the wall clock: at the maximum nothing is refilling; otherwise every
    // refill whose period has passed completes (one heart each), and the countdown becomes the
    // time left to the next one. Below the maximum with nothing pending, the state stays.
    // Answers whether a refill is running.
    bool refresh();
    // Every heart missing below the maximum that no pending refill brings back gets one, as a
    // loss would have scheduled it (each one period after the one before; when none is pending,
    // the first is due when the countdown says, or one period from now without a countdown),
    // then the state is refreshed, so a refill runs. For a record read from a file, whose hearts
    // would otherwise stay missing, shown as full, for good. Nothing changes at the maximum, nor
    // while a refill runs with one pending for every missing heart. At most kMostScheduled
    // refills are pending after it, however many hearts are missing.
    void scheduleMissingRefills();
    static constexpr std::int64_t kMostScheduled = 1000;
    int maximum() const;

    bool refilling = false;
    std::int32_t count = 0;      // hearts the player has now
    std::int64_t period = 0;     // seconds one refill takes
    double countdown = 0.0;      // seconds to the next heart while refilling, else 0
    const ZCPlayer* owner;       // not owned
    std::deque<std::int64_t> pending;  // start times of the refills still to come, oldest first

private:
    // One heart more (not above the maximum), dropping the newest or the oldest pending refill.
    bool addHeart(bool dropNewestRefill);
};
