/*
 * Sweeps a segment over a list of cells and starts the animation on those it crosses. The
 * constructor gives both ends to child behaviours that write into a and b; tick tests the
 * remaining cells against the segment's present place and drops those hit. The effect ends when
 * the child behaviours are gone, even if cells are left.
 */
#include "game/puzzle/effects/gcBot_ElementsEffect_Line.h"

#include <algorithm>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_LerpTick.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/effects/BotValueLerps.h"

namespace {

using PointLerp = ZCBot_LerpTick<ZEM::ZS_VECTOR2>;

void movePoint(std::uintptr_t target, ZEM::ZS_VECTOR2* value) { *reinterpret_cast<ZEM::ZS_VECTOR2*>(target) = *value; }

// Cross product of b - a and p - a: its sign tells on which side of the line a-b the point lies,
// and 0 means on the line.
float side(const ZEM::ZS_VECTOR2& a, const ZEM::ZS_VECTOR2& b, const ZEM::ZS_VECTOR2& p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

gcBot_ElementsEffect_Line::gcBot_ElementsEffect_Line(const std::vector<gcElement*>& cells,
                                                     const ZEM::G_ANIMATION* animation, float duration, float delay)
    : ZCBot(delay), animation(animation), duration(duration <= 0.0f ? DEFAULT_DURATION : duration), cells(cells) {
    ZEM::ZS_VECTOR2 first, last;
    if (!cells.empty()) {
        first = {cells.front()->transform.position.x, cells.front()->transform.position.y};
        last = {cells.back()->transform.position.x, cells.back()->transform.position.y};
    }
    // For example, centres (100, 100) and (300, 200) give l = 200: the front starts as (-100, 300)
    // to (300, -100) and ends as (100, 500) to (500, 100).
    const float l = std::max(last.y - first.y, last.x - first.x);
    a = {first.x - l, first.y + l};
    b = {first.x + l, first.y - l};
    // The lerps keep the addresses of a and b, so this object must not move in memory while they
    // run.
    for (ZEM::ZS_VECTOR2* end : {&a, &b})
        m_bots.add(new PointLerp(this->duration, *end, {end->x + l, end->y + l}, 0.0f, reinterpret_cast<std::uintptr_t>(end),
                                 &movePoint));
}

bool gcBot_ElementsEffect_Line::crossProperly(const ZEM::ZS_VECTOR2& a, const ZEM::ZS_VECTOR2& b,
                                              const ZEM::ZS_VECTOR2& p, const ZEM::ZS_VECTOR2& q) {
    const float p1 = side(a, b, p), p2 = side(a, b, q), a1 = side(p, q, a), a2 = side(p, q, b);
    // The strict comparisons make a mere touch, or segments on one line, no hit.
    return ((p1 > 0 && p2 < 0) || (p1 < 0 && p2 > 0)) && ((a1 > 0 && a2 < 0) || (a1 < 0 && a2 > 0));
}

int gcBot_ElementsEffect_Line::tick(float) {
    if (m_bots.empty()) {
        callDone();
        return ZEM::RESULT_DONE;
    }
    for (std::size_t i = 0; i < cells.size();) {
        gcElement* cell = cells[i];
        const ZEM::ZS_VECTOR2 p = cell->topLeft;
        const ZEM::ZS_VECTOR2 q{p.x + static_cast<float>(cell->size.x), p.y + static_cast<float>(cell->size.y)};
        if (!crossProperly(a, b, p, q)) {
            ++i;
            continue;
        }
        if (animation) cell->playEffect(*animation, owner);
        // The next cell slides into index i, so i is not advanced here.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return 0;
}
