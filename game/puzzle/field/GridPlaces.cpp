/*
 * Does the arithmetic of straight runs on a grid. Differences are taken in 64 bits, because two
 * 32-bit coordinates can lie further apart than 32 bits hold.
 */
#include "game/puzzle/field/GridPlaces.h"

#include <algorithm>

namespace {

std::int32_t sign(std::int64_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
std::int64_t magnitude(std::int64_t v) { return v < 0 ? -v : v; }

}  // namespace

bool samePlace(const ZEM::ZS_POINT& a, const ZEM::ZS_POINT& b) { return a.x == b.x && a.y == b.y; }

ZEM::ZS_POINT lineStep(const ZEM::ZS_POINT& start, const ZEM::ZS_POINT& end) {
    const std::int64_t dx = std::int64_t(end.x) - start.x, dy = std::int64_t(end.y) - start.y;
    if (dx == 0 && dy == 0) return {0, 0};
    if (magnitude(dx) >= magnitude(dy)) return {sign(dx), 0};
    return {0, sign(dy)};
}

ZEM::ZS_POINT snapLine(const ZEM::ZS_POINT& anchor, ZEM::ZS_POINT& target) {
    const ZEM::ZS_POINT step = lineStep(anchor, target);
    // With a step of (0, 0) the target already equals the anchor and needs no change.
    if (step.x != 0) target.y = anchor.y;
    else if (step.y != 0) target.x = anchor.x;
    return step;
}

std::int64_t lineLength(const ZEM::ZS_POINT& start, const ZEM::ZS_POINT& end) {
    return std::max(magnitude(std::int64_t(end.x) - start.x), magnitude(std::int64_t(end.y) - start.y));
}

bool runContains(const ZEM::ZS_POINT& start, const ZEM::ZS_POINT& end, const ZEM::ZS_POINT& place) {
    bool found = false;
    // The walk has no early exit, so a match must be kept. An end off the line is not visited: (0,
    // 0) to (3, 1) stops at (3, 0).
    walkRun(start, end, [&](const ZEM::ZS_POINT& p) { found = found || samePlace(p, place); });
    return found;
}
