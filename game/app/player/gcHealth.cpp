#include "game/app/player/gcHealth.h"

#include <algorithm>
#include <limits>

#include "engine/gamedata/profiles/ZCPlayer.h"
#include "platform/PlatformTime.h"

namespace {
const char* const kLife = "life";

// Times and periods come from a file the player can edit: sums saturate instead of wrapping.
std::int64_t saturatedAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace

gcHealth::WallClock gcHealth::wallClock = &plat::wallClockSeconds;

int gcHealth::maximum() const { return std::max(1, owner ? owner->itemCount(kLife) : 0); }

bool gcHealth::lose() {
    if (count <= 0) return false;
    --count;
    pending.push_back(pending.empty() ? wallClock() : saturatedAdd(pending.back(), period));
    refresh();
    return true;
}

void gcHealth::scheduleMissingRefills() {
    // A life the game gives is a handful of hearts; an edited file may claim two thousand
    // million, and one pending time each would take gigabytes: the first kMostScheduled of them
    // come back on the timer.
    const std::int64_t missing = std::min<std::int64_t>(static_cast<std::int64_t>(maximum()) - count, kMostScheduled);
    if (missing <= 0) return;
    // Refills pending for every missing heart and one running: nothing is stuck.
    if (missing <= static_cast<std::int64_t>(pending.size()) && refilling) return;
    if (pending.empty()) {
        // A countdown the record already shows stays the time to the first heart.
        const bool counting = countdown > 0.0 && countdown <= static_cast<double>(period);
        const std::int64_t now = wallClock();
        pending.push_back(counting ? saturatedAdd(now, static_cast<std::int64_t>(countdown) - period) : now);
    }
    while (missing > static_cast<std::int64_t>(pending.size())) pending.push_back(saturatedAdd(pending.back(), period));
    refresh();
}

bool gcHealth::addHeart(bool dropNewestRefill) {
    if (count >= maximum()) return false;
    ++count;
    if (!pending.empty()) dropNewestRefill ? pending.pop_back() : pending.pop_front();
    refresh();
    return true;
}

bool gcHealth::gain() { return addHeart(true); }

bool gcHealth::completeRefill() { return addHeart(false); }

bool gcHealth::refresh() {
    // Overdue refills complete one after another in this loop (one heart per elapsed period),
    // as completeRefill followed by its own refresh would, without nesting a call per heart.
    for (;;) {
        if (count >= maximum()) {
            refilling = false;
            countdown = 0.0;
            return false;
        }
        if (pending.empty()) return refilling;
        const std::int64_t now = wallClock();
        const __int128 due = static_cast<__int128>(pending.front()) + period;
        if (due > now) {
            refilling = true;
            countdown = static_cast<double>(due - now);
            return true;
        }
        ++count;
        pending.pop_front();
    }
}
