/*
 * Records the draws of one frame, with copies of their vertices and indices, so that the frame can
 * be compared with another and the places its draws touch can be worked out. begin or clear
 * empties the list, add appends to it, and sameAs compares two lists in full. Rectangles are
 * computed on demand by draws and primitiveBoundsOf and cached beside the draws that index them.
 * All of them rest on windowPosition, and they err in opposite directions: bounds may be too large
 * but solidCover may be too small, so a doubtful case yields the whole window for the one and
 * nothing for the other.
 */
#include "platform/GpuDrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

namespace {

// Pixels around a vertex that a primitive may still reach: the rasteriser's own rounding and
// the small difference between its transform and ours.
constexpr float kMargin = 2.0f;

// Compares bits rather than values: 0 and -0 count as different, which at worst makes an unchanged
// draw look changed.
bool sameMatrix(const GpuMatrix& a, const GpuMatrix& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

}  // namespace

GpuRect GpuRect::united(const GpuRect& o) const {
    // An empty rectangle adds nothing, whatever its coordinates, so a union can be built up
    // starting from a default one.
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Textures are told apart by serial and version, so new pixels in the same texture make the draw
// different even though every other setting matches.
bool GpuDrawState::sameAs(const GpuDrawState& o) const {
    return blend == o.blend && additive == o.additive && depthTest == o.depthTest && pointSprites == o.pointSprites &&
           antialias == o.antialias && anisotropic == o.anisotropic && magFilter == o.magFilter &&
           minFilter == o.minFilter && addressU == o.addressU && addressV == o.addressV &&
           textureSerial == o.textureSerial && textureVersion == o.textureVersion && sameMatrix(mvp, o.mvp);
}

// The draws hold offsets into these buffers and caches, so all are emptied together; one left
// behind would give the next frame's draws stale rectangles. Clearing a vector keeps its storage,
// which the next frame then fills again.
void GpuDrawList::begin(int width, int height) {
    m_width = width;
    m_height = height;
    m_cleared = false;
    m_usesDepth = false;
    m_draws.clear();
    m_bounded = 0;
    m_primitiveBoundsAt.clear();
    m_primitiveBounds.clear();
    m_vertexRects.clear();
    m_bytes.clear();
    m_indices.clear();
}

void GpuDrawList::clear(std::uint32_t argb, float depth, int stencil) {
    // Draws recorded before a clear would be hidden by it, so they are dropped. begin also resets
    // m_cleared, which is why the flag is set after it.
    begin(m_width, m_height);
    m_cleared = true;
    m_clearColour = argb;
    m_clearDepth = depth;
    m_clearStencil = stencil;
}

void GpuDrawList::add(const GpuDrawState& state, GpuLayout layout, const void* vertices, int vertexCount,
                      const std::uint16_t* indices, int indexCount, GpuPrimitive primitive, int primitiveCount) {
    GpuListedDraw draw;
    draw.state = state;
    draw.layout = layout;
    draw.primitive = primitive;
    draw.primitiveCount = primitiveCount;
    draw.vertexCount = vertexCount;
    const std::size_t bytes = static_cast<std::size_t>(vertexCount) * stride(layout);
    // A byte offset, not a pointer, because m_bytes may move as it grows. After a quad of four
    // 36-byte mesh vertices at the start, the next draw begins at 144.
    draw.vertexAt = m_bytes.size();
    m_bytes.insert(m_bytes.end(), static_cast<const std::uint8_t*>(vertices),
                   static_cast<const std::uint8_t*>(vertices) + bytes);
    // Indices are only drawn with the mesh layout.
    if (indices != nullptr && indexCount > 0 && layout == GpuLayout::Mesh) {
        draw.indexAt = m_indices.size();
        draw.indexCount = indexCount;
        m_indices.insert(m_indices.end(), indices, indices + indexCount);
    }
    if (state.depthTest) m_usesDepth = true;
    m_draws.push_back(draw);
}

// Const for callers, yet it fills the caches, so two threads must not call it on one list at the
// same time. m_bounded counts the draws already done, so a call after further adds handles just
// the new ones.
const std::vector<GpuListedDraw>& GpuDrawList::draws() const {
    // Only frames compared in parts need them: worked out here rather than as they come.
    // Each vertex is placed once, however many primitives share it (a quad's four serve six
    // indices); the draw's bounds and its primitives' are unions of those.
    for (; m_bounded < m_draws.size(); ++m_bounded) {
        GpuListedDraw& draw = m_draws[m_bounded];
        draw.vertexRectsAt = m_vertexRects.size();
        for (int v = 0; v < draw.vertexCount; ++v) {
            GpuRect one;
            // A vertex that cannot be placed still gets an entry, an empty one, so that vertex v
            // stays at vertexRectsAt + v. boundsOf reads the empty entry as one that may reach
            // anywhere.
            if (!vertexBounds(draw, v, one) || one.empty()) one = {};
            m_vertexRects.push_back(one);
        }
        // The number of indices, or of vertices without indices, that the draw really uses: 2
        // triangles give 6.
        const int count = drawnPrimitives(draw) * verticesPerPrimitive(draw.primitive);
        draw.bounds = boundsOf(draw, 0, count, draw.indexCount > 0 ? indexData(draw) : nullptr);
    }
    return m_draws;
}

// Exchanges the caches along with the draws, whose offsets point into them. A member added to the
// class has to be exchanged here too, or the two lists end up mixed.
void GpuDrawList::swap(GpuDrawList& other) {
    std::swap(m_width, other.m_width);
    std::swap(m_height, other.m_height);
    std::swap(m_cleared, other.m_cleared);
    std::swap(m_clearColour, other.m_clearColour);
    std::swap(m_clearDepth, other.m_clearDepth);
    std::swap(m_clearStencil, other.m_clearStencil);
    std::swap(m_usesDepth, other.m_usesDepth);
    m_draws.swap(other.m_draws);
    std::swap(m_bounded, other.m_bounded);
    m_primitiveBoundsAt.swap(other.m_primitiveBoundsAt);
    m_primitiveBounds.swap(other.m_primitiveBounds);
    m_vertexRects.swap(other.m_vertexRects);
    m_bytes.swap(other.m_bytes);
    m_indices.swap(other.m_indices);
}

bool GpuDrawList::sameAs(const GpuDrawList& o) const {
    if (m_width != o.m_width || m_height != o.m_height || m_cleared != o.m_cleared) return false;
    // Clear values count only for a cleared frame, because begin leaves the old ones in place.
    if (m_cleared && (m_clearColour != o.m_clearColour || m_clearDepth != o.m_clearDepth ||
                      m_clearStencil != o.m_clearStencil))
        return false;
    // Equal sizes are needed before the loop may index both lists and before memcmp may read both
    // buffers to the same length.
    if (m_draws.size() != o.m_draws.size() || m_bytes.size() != o.m_bytes.size() ||
        m_indices.size() != o.m_indices.size())
        return false;
    for (std::size_t i = 0; i < m_draws.size(); ++i) {
        const GpuListedDraw& a = m_draws[i];
        const GpuListedDraw& b = o.m_draws[i];
        // The offsets are not compared: with the same layouts and counts in the same order they
        // come out the same.
        if (a.layout != b.layout || a.primitive != b.primitive || a.primitiveCount != b.primitiveCount ||
            a.vertexCount != b.vertexCount || a.indexCount != b.indexCount || !a.state.sameAs(b.state))
            return false;
    }
    // An empty frame has no storage to compare (memcmp is not to be given a null pointer).
    return (m_bytes.empty() || std::memcmp(m_bytes.data(), o.m_bytes.data(), m_bytes.size()) == 0) &&
           (m_indices.empty() ||
            std::memcmp(m_indices.data(), o.m_indices.data(), m_indices.size() * sizeof(std::uint16_t)) == 0);
}

// Returns one rectangle for each primitive that drawnPrimitives counts. The pointer lasts until
// the cache next grows or is emptied, so a call for another draw can invalidate it.
const GpuRect* GpuDrawList::primitiveBoundsOf(std::size_t index) const {
    // Draws added since the last call get the kNone mark, while offsets already worked out stay
    // valid.
    if (m_primitiveBoundsAt.size() < m_draws.size()) m_primitiveBoundsAt.resize(m_draws.size(), kNone);
    if (m_primitiveBoundsAt[index] == kNone) {
        const GpuListedDraw& draw = m_draws[index];
        m_primitiveBoundsAt[index] = m_primitiveBounds.size();
        const int primitives = drawnPrimitives(draw);
        for (int p = 0; p < primitives; ++p) m_primitiveBounds.push_back(primitiveBounds(draw, p));
    }
    return m_primitiveBounds.data() + m_primitiveBoundsAt[index];
}

int GpuDrawList::drawnPrimitives(const GpuListedDraw& draw) const {
    if (draw.vertexCount <= 0 || draw.primitiveCount <= 0) return 0;
    const int per = verticesPerPrimitive(draw.primitive);
    const int available = draw.indexCount > 0 ? draw.indexCount : draw.vertexCount;
    // Never more than the data holds: 3 triangles asked for with 7 indices give 7 / 3 = 2, and the
    // odd index is ignored.
    return std::min(draw.primitiveCount, available / per);
}

// Gives the vertex's place in pixels, with y growing the way clip space does, so 0 is the bottom
// edge. In a window 800 wide, a clip x / w of 0.5 lands at (0.5 + 1) * 0.5 * 800 = 600.
bool GpuDrawList::windowPosition(const GpuListedDraw& draw, int vertex, float& x, float& y) const {
    if (vertex < 0 || vertex >= draw.vertexCount) return false;
    const std::uint8_t* at = vertexData(draw) + static_cast<std::size_t>(vertex) * stride(draw.layout);
    float p[3];
    // Both layouts begin with the position, so one read serves either.
    std::memcpy(p, at, sizeof p);
    const float* m = draw.state.mvp.m;
    float clip[4];
    for (int j = 0; j < 4; ++j) clip[j] = p[0] * m[j] + p[1] * m[4 + j] + p[2] * m[8 + j] + m[12 + j];
    // At or behind the eye the division has no useful result. Written as a negated comparison so
    // that a NaN is refused too.
    if (!(clip[3] > 1e-6f)) return false;
    x = (clip[0] / clip[3] + 1.0f) * 0.5f * static_cast<float>(m_width);
    y = (clip[1] / clip[3] + 1.0f) * 0.5f * static_cast<float>(m_height);
    // The limit keeps the later conversions to int in range, even with the reach of up to 1e8
    // added.
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= 1e8f && std::fabs(y) <= 1e8f;
}

bool GpuDrawList::vertexBounds(const GpuListedDraw& draw, int vertex, GpuRect& out) const {
    float x = 0, y = 0;
    if (!windowPosition(draw, vertex, x, y)) return false;
    float size = 1.0f;
    if (draw.layout == GpuLayout::Point)
        std::memcpy(&size, vertexData(draw) + static_cast<std::size_t>(vertex) * stride(draw.layout) + 12, sizeof size);
    float reach = kMargin;
    // A point spreads half its size to each side: size 10 gives 2 + 5 = 7 pixels. A size that is
    // not finite becomes 1e9, which the next check turns away.
    if (draw.primitive == GpuPrimitive::Points) reach += std::max(1.0f, std::isfinite(size) ? size : 1e9f) * 0.5f;
    if (reach > 1e8f) return false;
    // The far edges are exclusive, hence the extra 1: x = 100 with a reach of 2 gives 98 to 103.
    out = {static_cast<int>(std::floor(x - reach)), static_cast<int>(std::floor(y - reach)),
           static_cast<int>(std::ceil(x + reach)) + 1, static_cast<int>(std::ceil(y + reach)) + 1};
    return true;
}

// Finds the pixels that the draw surely overwrites, whatever lay there before. Blending or a depth
// test could let the old picture through, so such draws give an empty rectangle, as does any shape
// but a plain indexed quad.
GpuRect GpuDrawList::solidCover(const GpuListedDraw& draw) const {
    if (draw.state.blend || draw.state.depthTest || draw.layout != GpuLayout::Mesh ||
        draw.primitive != GpuPrimitive::Triangles || draw.vertexCount != 4 || draw.indexCount != 6 ||
        drawnPrimitives(draw) != 2)
        return {};
    float x[4], y[4];
    for (int v = 0; v < 4; ++v)
        if (!windowPosition(draw, v, x[v], y[v])) return {};
    // One corner in each quarter around the centre (the renderer's quads are upright up to the
    // rounding of their transform)...
    const float cx = (x[0] + x[1] + x[2] + x[3]) / 4, cy = (y[0] + y[1] + y[2] + y[3]) / 4;
    int cornerOf[4];
    bool seen[4] = {};
    for (int v = 0; v < 4; ++v) {
        if (x[v] == cx || y[v] == cy) return {};
        // Bit 0 means right and bit 1 means upper, so 0 is lower left and 3 is upper right. Two
        // vertices in one quarter mean the shape is not an upright quad.
        cornerOf[v] = (x[v] > cx ? 1 : 0) + (y[v] > cy ? 2 : 0);
        if (seen[cornerOf[v]]) return {};
        seen[cornerOf[v]] = true;
    }
    // ...drawn as two triangles (a, b, c), (a, c, d) on the diagonal between opposite corners a
    // and c, so that together they fill the quad.
    const std::uint16_t* i = indexData(draw);
    // The indices are used to look up cornerOf below, so they must stay within its four entries.
    for (int k = 0; k < 6; ++k)
        if (i[k] > 3) return {};
    // For the indices 0 1 2 0 2 3 this gives a = 0, b = 1, c = 2, d = 3. Another order of the same
    // triangles is refused, which loses the cover but is never wrong.
    const int a = i[0], b = i[1], c = i[2], d = i[5];
    if (i[3] != a || i[4] != c || a == b || b == c || a == c || d == a || d == b || d == c) return {};
    // Opposite corners differ in both bits, so 0 ^ 3 and 1 ^ 2 are 3, while neighbours give 1 or
    // 2.
    if ((cornerOf[a] ^ cornerOf[c]) != 3) return {};
    // Within the box inside all four sides, a pixel whose centre (x + 0.5) lies clear of the box's
    // edges by more than the rasteriser's rounding is covered.
    float left = -1e9f, right = 1e9f, bottom = -1e9f, top = 1e9f;
    for (int v = 0; v < 4; ++v) {
        if (cornerOf[v] & 1) right = std::min(right, x[v]);
        else left = std::max(left, x[v]);
        if (cornerOf[v] & 2) top = std::min(top, y[v]);
        else bottom = std::max(bottom, y[v]);
    }
    constexpr float kClear = 1.0f / 16;
    // Sides at 10 and 20 give columns 10 up to but not including 20. With the left side at 10.5,
    // the centre of column 10 lies on the edge, so the cover starts at 11. The result is not cut
    // to the window.
    const GpuRect cover{static_cast<int>(std::floor(left + kClear - 0.5f)) + 1,
                        static_cast<int>(std::floor(bottom + kClear - 0.5f)) + 1,
                        static_cast<int>(std::ceil(right - kClear - 0.5f)), static_cast<int>(std::ceil(top - kClear - 0.5f))};
    return cover.empty() ? GpuRect{} : cover;
}

// first and count run over the indices when there are some, else over the vertices. A primitive
// lies between its corners, so the union of their rectangles holds it.
GpuRect GpuDrawList::boundsOf(const GpuListedDraw& draw, int first, int count, const std::uint16_t* indices) const {
    const GpuRect whole{0, 0, m_width, m_height};
    // The vertices' rectangles once worked out for the draw, else each placed now.
    const GpuRect* placed =
        draw.vertexRectsAt != GpuListedDraw::kNoVertexRects ? m_vertexRects.data() + draw.vertexRectsAt : nullptr;
    GpuRect bounds;
    for (int i = first; i < first + count; ++i) {
        const int v = indices ? indices[i] : i;
        GpuRect one;
        // Outside the draw's vertices, or a vertex that cannot be placed: it may reach anywhere.
        if (placed) {
            // One such vertex is enough to give up on the whole range, as the visible part of its
            // primitive cannot be told from the other corners.
            if (v >= draw.vertexCount || placed[v].empty()) return whole;
            one = placed[v];
        } else if (!vertexBounds(draw, v, one)) {
            return whole;
        }
        bounds = bounds.united(one);
    }
    bounds.x0 = std::max(bounds.x0, 0);
    bounds.y0 = std::max(bounds.y0, 0);
    bounds.x1 = std::min(bounds.x1, m_width);
    bounds.y1 = std::min(bounds.y1, m_height);
    // Cutting to the window can turn a rectangle inside out: 900 to 950 in a window 800 wide
    // becomes 900 to 800. Such a draw is off the picture and gets a plain empty rectangle.
    if (bounds.empty()) return {};
    return bounds;
}

// index must be below drawnPrimitives, which keeps the entries read within the draw's data:
// triangle 1 reads entries 3 to 5.
GpuRect GpuDrawList::primitiveBounds(const GpuListedDraw& draw, int index) const {
    const int per = verticesPerPrimitive(draw.primitive);
    return boundsOf(draw, index * per, per, draw.indexCount > 0 ? indexData(draw) : nullptr);
}

}  // namespace plat
