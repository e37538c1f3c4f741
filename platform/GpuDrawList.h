#pragma once
// One frame as a device that keeps its own picture records it: the clear and every draw with
// the whole state it is drawn under and its own copy of the vertices and indices, so that the
// frame can be compared with the one before, drawn later, and drawn again in parts.
//
// Places are pixels of the target in GL's window coordinates (origin at the bottom left).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/GpuDevice.h"

namespace plat {

// Pixels x0 <= x < x1, y0 <= y < y1.
struct GpuRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    bool intersects(const GpuRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
    GpuRect united(const GpuRect& o) const;
    bool operator==(const GpuRect&) const = default;
};

// Everything a draw's pixels depend on besides its vertices.
struct GpuDrawState {
    bool blend = true;
    bool additive = false;
    bool depthTest = false;
    bool pointSprites = false;
    bool antialias = false;
    bool anisotropic = false;
    GpuFilter magFilter = GpuFilter::Point, minFilter = GpuFilter::Point;
    GpuAddress addressU = GpuAddress::Clamp, addressV = GpuAddress::Clamp;
    // Drawn with; compared by serial and version, never through the pointer.
    GpuTexture* texture = nullptr;
    std::uint64_t textureSerial = 0;
    std::uint32_t textureVersion = 0;
    // World x view x projection.
    GpuMatrix mvp;

    bool sameAs(const GpuDrawState& o) const;
};

struct GpuListedDraw {
    GpuDrawState state;
    GpuLayout layout = GpuLayout::Mesh;
    GpuPrimitive primitive = GpuPrimitive::Triangles;
    int primitiveCount = 0;
    int vertexCount = 0;
    std::size_t vertexAt = 0;  // in the list's bytes
    std::size_t indexAt = 0;   // in the list's indices
    int indexCount = 0;
    // The pixels the draw may touch, clipped to the target (see GpuDrawList::draws).
    GpuRect bounds;
    // Where the pixels each of its vertices may touch start in the list's own store, once its
    // bounds are worked out (primitives are then bounded from them without a new transform).
    static constexpr std::size_t kNoVertexRects = static_cast<std::size_t>(-1);
    std::size_t vertexRectsAt = kNoVertexRects;
};

class GpuDrawList {
public:
    // Empty, for a target of width x height pixels.
    void begin(int width, int height);
    // A clear of the whole target wipes what was drawn before it: the list starts from it.
    void clear(std::uint32_t argb, float depth, int stencil);
    void add(const GpuDrawState& state, GpuLayout layout, const void* vertices, int vertexCount,
             const std::uint16_t* indices, int indexCount, GpuPrimitive primitive, int primitiveCount);
    void swap(GpuDrawList& other);

    // Same clear, same draws with the same state, vertices and indices.
    bool sameAs(const GpuDrawList& other) const;
    // The pixels primitive `index` of `draw` may touch.
    GpuRect primitiveBounds(const GpuListedDraw& draw, int index) const;
    // The bounds of every primitive of draw `index` of draws(), in order (worked out on the first
    // call for that draw; valid until the next call).
    const GpuRect* primitiveBoundsOf(std::size_t index) const;
    // The pixels a draw surely writes every one of without blending: one quad drawn as an upright
    // rectangle in window coordinates, without blending or depth test (its own colours, whatever
    // their alpha, replace what was there). Empty for any other draw.
    GpuRect solidCover(const GpuListedDraw& draw) const;
    // Primitives the draw really draws (its count, cut to the vertices or indices it has).
    int drawnPrimitives(const GpuListedDraw& draw) const;
    // Bytes of one vertex of the layout.
    static int stride(GpuLayout layout) { return layout == GpuLayout::Mesh ? 36 : 20; }
    static int verticesPerPrimitive(GpuPrimitive primitive) {
        return primitive == GpuPrimitive::Points ? 1 : primitive == GpuPrimitive::Lines ? 2 : 3;
    }
    const std::uint8_t* vertexData(const GpuListedDraw& draw) const { return m_bytes.data() + draw.vertexAt; }
    const std::uint16_t* indexData(const GpuListedDraw& draw) const { return m_indices.data() + draw.indexAt; }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool cleared() const { return m_cleared; }
    std::uint32_t clearColour() const { return m_clearColour; }
    float clearDepth() const { return m_clearDepth; }
    int clearStencil() const { return m_clearStencil; }
    bool usesDepth() const { return m_usesDepth; }
    // The draws with their bounds (worked out on the first call after a change).
    const std::vector<GpuListedDraw>& draws() const;
    // The draws as recorded; their bounds may not be worked out yet.
    const std::vector<GpuListedDraw>& recorded() const { return m_draws; }

private:
    // The window pixels of vertex `i` of the draw's own vertices, grown by what its kind may
    // cover around it; false when it cannot be placed (behind the eye, not a number).
    bool vertexBounds(const GpuListedDraw& draw, int vertex, GpuRect& out) const;
    // Where vertex `i` of the draw lands in window pixels; false as for vertexBounds.
    bool windowPosition(const GpuListedDraw& draw, int vertex, float& x, float& y) const;
    // The pixels the vertices named by `count` indices from `first` may touch (by the vertex rectangles
    // worked out for the draw, once there are: see vertexRectsAt).
    GpuRect boundsOf(const GpuListedDraw& draw, int first, int count, const std::uint16_t* indices) const;

    int m_width = 0, m_height = 0;
    bool m_cleared = false;
    std::uint32_t m_clearColour = 0;
    float m_clearDepth = 1.0f;
    int m_clearStencil = 0;
    bool m_usesDepth = false;
    mutable std::vector<GpuListedDraw> m_draws;
    mutable std::size_t m_bounded = 0;  // draws whose bounds are worked out
    // Where each draw's primitive bounds start in m_primitiveBounds (kNone: not worked out).
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    mutable std::vector<std::size_t> m_primitiveBoundsAt;
    mutable std::vector<GpuRect> m_primitiveBounds;
    // Every bounded draw's vertex rectangles, one after the other; an empty one marks a vertex
    // that cannot be placed.
    mutable std::vector<GpuRect> m_vertexRects;
    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint16_t> m_indices;
};

}  // namespace plat
