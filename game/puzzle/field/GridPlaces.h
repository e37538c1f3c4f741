#pragma once
// Straight lines of grid places (column, row): how a selection snaps to the anchor's row or
// column, the unit step along a line, and whether a run of cells holds a place.
#include <cstdint>

#include "engine/core/geometry/ZS_POINT.h"

// Whether two places are the same.
bool samePlace(const ZEM::ZS_POINT& a, const ZEM::ZS_POINT& b);

// (0, 0) when the places are equal; else (sign of dx, 0) when |dx| >= |dy|, or (0, sign of dy).
// The end is not moved.
ZEM::ZS_POINT lineStep(const ZEM::ZS_POINT& start, const ZEM::ZS_POINT& end);

// Snaps `target` onto the anchor's row or column and answers the unit step from the anchor to
// it: horizontal when |dx| >= |dy| (a tie goes to the row; target.row becomes the anchor's row),
// else vertical (target.column becomes the anchor's column); (0, 0) for the anchor itself.
ZEM::ZS_POINT snapLine(const ZEM::ZS_POINT& anchor, ZEM::ZS_POINT& target);

// Number of unit steps from `start` to `end` along lineStep: the larger of |dx| and |dy|.
std::int64_t lineLength(const ZEM::ZS_POINT& start, const ZEM::ZS_POINT& end);

// Whether `place` lies on the run from `start` to `end`, walked by lineStep up to and including
// the end (for start = end: whether it is that place).
bool runContains(const ZEM::ZS_POINT& start, const ZEM::ZS_POINT& end, const ZEM::ZS_POINT& place);

// Calls visit(place) for every place of the run from `start` by lineStep, lineLength steps, so
// the end is included when it lies on the start's row or column.
template <class Visit>
void walkRun(const ZEM::ZS_POINT& start, const ZEM::ZS_POINT& end, Visit visit) {
    const ZEM::ZS_POINT step = lineStep(start, end);
    const std::int64_t n = lineLength(start, end);
    for (std::int64_t i = 0; i <= n; ++i)
        visit(ZEM::ZS_POINT{static_cast<std::int32_t>(start.x + i * step.x),
                            static_cast<std::int32_t>(start.y + i * step.y)});
}
