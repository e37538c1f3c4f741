#pragma once
// Where two recorded frames differ: the rectangles outside which the later frame draws every
// pixel exactly as the earlier one, or "whole" when drawing it all costs less (or nothing finer
// can be said). Draws of the same kind, size and state are paired from both ends of the two
// lists and compared primitive by primitive, so a cell that changed in a batch of a whole field
// costs its own place, before and after. Every other draw counts with its bounds.
#include <vector>

#include "platform/GpuDrawList.h"

namespace plat {

struct GpuDamage {
    // At most this many rectangles are redrawn; nearby ones are joined first.
    static constexpr int kMaxRects = 8;
    // A frame whose changed area passes this share of the target is drawn whole.
    static constexpr double kWholeShare = 0.5;

    bool whole = false;
    std::vector<GpuRect> rects;

    // What must be drawn again so that a picture of `before` shows `after`.
    static GpuDamage between(const GpuDrawList& before, const GpuDrawList& after);
    // Joins rectangles whose union adds few pixels to what they cover, then the pairs whose
    // union adds the fewest, down to `maxRects`.
    static std::vector<GpuRect> merge(std::vector<GpuRect> rects, int maxRects);
};

}  // namespace plat
