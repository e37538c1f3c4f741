#include "platform/GpuDamage.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// More raw rectangles than this and the frame is drawn whole (a fade over every cell).
constexpr std::size_t kMaxRaw = 4096;
// More than this are joined into their one union rather than one by one (the joining costs the
// square of their number and more).
constexpr std::size_t kMaxJoined = 256;
// Two rectangles are joined when the pixels their union adds are fewer than this: a pass of its
// own costs about as much.
constexpr long long kJoinSlack = 32 * 32;

// Draws of the same kind and state: compared primitive by primitive, whatever their sizes (a
// batch that gained or lost a few quads costs those quads). Any other draw stops the pairing
// from that end, so that a draw added or gone between two that stay leaves the rest paired from
// the other end.
bool pairable(const GpuListedDraw& a, const GpuListedDraw& b) {
    return a.layout == b.layout && a.primitive == b.primitive && a.state.sameAs(b.state);
}

bool identical(const GpuDrawList& before, const GpuListedDraw& a, const GpuDrawList& after, const GpuListedDraw& b) {
    return pairable(a, b) && a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
           a.primitiveCount == b.primitiveCount &&
           std::memcmp(before.vertexData(a), after.vertexData(b),
                       static_cast<std::size_t>(a.vertexCount) * GpuDrawList::stride(a.layout)) == 0 &&
           (a.indexCount == 0 ||
            std::memcmp(before.indexData(a), after.indexData(b), static_cast<std::size_t>(a.indexCount) * 2) == 0);
}

// Whether draws `i` of both lists (counted from the front, or from the back) are the same place
// of the frame: pairable, and not rather one draw added or gone before a draw that stays.
bool pairAt(const GpuDrawList& before, const GpuDrawList& after, std::size_t i, bool fromBack) {
    const auto& a = before.draws();
    const auto& b = after.draws();
    auto at = [fromBack](const std::vector<GpuListedDraw>& list, std::size_t k) -> const GpuListedDraw& {
        return fromBack ? list[list.size() - 1 - k] : list[k];
    };
    if (!pairable(at(a, i), at(b, i))) return false;
    if (identical(before, at(a, i), after, at(b, i))) return true;
    if (i + 1 < b.size() && identical(before, at(a, i), after, at(b, i + 1))) return false;
    if (i + 1 < a.size() && identical(before, at(a, i + 1), after, at(b, i))) return false;
    return true;
}

void add(std::vector<GpuRect>& rects, const GpuRect& r) {
    if (!r.empty()) rects.push_back(r);
}

// The vertices of primitive `p` of a draw, by the draw's own indices; false when one of them is
// not among its vertices.
bool primitiveVertices(const GpuDrawList& list, const GpuListedDraw& draw, int p, int per, const std::uint8_t* out[3]) {
    const int stride = GpuDrawList::stride(draw.layout);
    const std::uint16_t* indices = draw.indexCount > 0 ? list.indexData(draw) : nullptr;
    for (int k = 0; k < per; ++k) {
        const int v = indices ? indices[p * per + k] : p * per + k;
        if (v >= draw.vertexCount) return false;
        out[k] = list.vertexData(draw) + static_cast<std::size_t>(v) * stride;
    }
    return true;
}

// Whether primitive `pa` of `a` and `pb` of `b` draw the same pixels: the same vertices.
bool samePrimitive(const GpuDrawList& before, const GpuListedDraw& a, int pa, const GpuDrawList& after,
                   const GpuListedDraw& b, int pb) {
    const int per = GpuDrawList::verticesPerPrimitive(a.primitive);
    const std::uint8_t* va[3];
    const std::uint8_t* vb[3];
    if (!primitiveVertices(before, a, pa, per, va) || !primitiveVertices(after, b, pb, per, vb)) return false;
    const auto stride = static_cast<std::size_t>(GpuDrawList::stride(a.layout));
    for (int k = 0; k < per; ++k)
        if (std::memcmp(va[k], vb[k], stride) != 0) return false;
    return true;
}

// A pair of draws in the same place of both lists, under the same state. The primitives the two
// share at their starts and at their ends cost nothing; between them, primitives are compared
// place by place where both have as many, and otherwise all count with their bounds. A pixel
// outside the rectangles is then drawn by the same primitives in the same order in both.
void comparePair(const GpuDrawList& before, const GpuListedDraw& a, const GpuDrawList& after, const GpuListedDraw& b,
                 std::vector<GpuRect>& rects) {
    if (identical(before, a, after, b)) return;
    const int na = before.drawnPrimitives(a);
    const int nb = after.drawnPrimitives(b);
    int first = 0;
    while (first < na && first < nb && samePrimitive(before, a, first, after, b, first)) ++first;
    int last = 0;
    while (first + last < na && first + last < nb &&
           samePrimitive(before, a, na - 1 - last, after, b, nb - 1 - last))
        ++last;
    const bool sameCount = na - first - last == nb - first - last;
    for (int p = first; p < na - last; ++p) {
        const int q = p;  // the same place in `b` when both have as many between their ends
        if (sameCount && samePrimitive(before, a, p, after, b, q)) continue;
        add(rects, before.primitiveBounds(a, p));
        if (sameCount) add(rects, after.primitiveBounds(b, q));
        if (rects.size() > kMaxRaw) return;
    }
    if (!sameCount)
        for (int p = first; p < nb - last; ++p) {
            add(rects, after.primitiveBounds(b, p));
            if (rects.size() > kMaxRaw) return;
        }
}

GpuRect overlap(const GpuRect& a, const GpuRect& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The pixels that joining two rectangles draws beyond the ones either covers. Two that overlap
// may stay apart (the place both cover is then drawn twice, the same way): the row's and the
// column's highlight bars cross the whole field, and their union would be the field.
long long joinCost(const GpuRect& a, const GpuRect& b) {
    return a.united(b).area() - a.area() - b.area() + overlap(a, b).area();
}

}  // namespace

std::vector<GpuRect> GpuDamage::merge(std::vector<GpuRect> rects, int maxRects) {
    // Joins every pair that costs little (one inside the other costs nothing), until none is left.
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (joinCost(rects[i], rects[j]) < kJoinSlack) {
                    rects[i] = rects[i].united(rects[j]);
                    rects[j] = rects.back();
                    rects.pop_back();
                    joined = true;
                    j = i;  // the grown rectangle is compared with all the others again
                }
            }
        }
    }
    while (rects.size() > static_cast<std::size_t>(std::max(1, maxRects))) {
        std::size_t bi = 0, bj = 1;
        long long best = joinCost(rects[0], rects[1]);
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long cost = joinCost(rects[i], rects[j]);
                if (cost < best) {
                    best = cost;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = rects[bi].united(rects[bj]);
        rects[bj] = rects.back();
        rects.pop_back();
    }
    return rects;
}

GpuDamage GpuDamage::between(const GpuDrawList& before, const GpuDrawList& after) {
    GpuDamage damage;
    // Only frames that start from a clear can be drawn again in parts; a new clear colour, depth
    // or size changes every pixel.
    if (!before.cleared() || !after.cleared() || before.width() != after.width() ||
        before.height() != after.height() || before.clearColour() != after.clearColour() ||
        before.clearDepth() != after.clearDepth() || before.clearStencil() != after.clearStencil()) {
        damage.whole = true;
        return damage;
    }
    const auto& a = before.draws();
    const auto& b = after.draws();
    std::vector<GpuRect> rects;
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (prefix < shorter && pairAt(before, after, prefix, false)) {
        comparePair(before, a[prefix], after, b[prefix], rects);
        ++prefix;
        if (rects.size() > kMaxRaw) break;
    }
    std::size_t suffix = 0;
    while (prefix + suffix < shorter && rects.size() <= kMaxRaw && pairAt(before, after, suffix, true)) {
        comparePair(before, a[a.size() - 1 - suffix], after, b[b.size() - 1 - suffix], rects);
        ++suffix;
    }
    for (std::size_t i = prefix; i + suffix < a.size(); ++i) add(rects, a[i].bounds);
    for (std::size_t i = prefix; i + suffix < b.size(); ++i) add(rects, b[i].bounds);
    if (rects.size() > kMaxRaw) {
        damage.whole = true;
        return damage;
    }
    if (rects.size() > kMaxJoined) {
        GpuRect all;
        for (const GpuRect& r : rects) all = all.united(r);
        rects.assign(1, all);
    }
    damage.rects = merge(std::move(rects), kMaxRects);
    long long area = 0;
    for (const GpuRect& r : damage.rects) area += r.area();
    const long long total = static_cast<long long>(after.width()) * after.height();
    if (static_cast<double>(area) > kWholeShare * static_cast<double>(total)) {
        damage.whole = true;
        damage.rects.clear();
    }
    return damage;
}

}  // namespace plat
