/*
 * Works the area out by geometry rather than by counting pixels, so the result can be fractional.
 * Each triangle's corners go through the combined matrix to pixel coordinates, the polygon is cut
 * against the four edges of the back buffer in turn, and the area of what remains is added up.
 * Nothing is kept between calls.
 */
#include "platform/GpuCoverage.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/GpuMatrixMath.h"

namespace plat {

namespace {

struct Point {
    double x, y;
};

// A position (x, y, z, 1) as a row vector through `m`, to back-buffer pixels (y down).
Point toPixels(const float* position, const GpuMatrix& m, int width, int height) {
    const double x = position[0], y = position[1], z = position[2];
    double out[4];
    for (int c = 0; c < 4; ++c) out[c] = x * m.m[c] + y * m.m[4 + c] + z * m.m[8 + c] + m.m[12 + c];
    // A w this close to zero would blow up the divisions below, so 1 takes its place.
    const double w = std::fabs(out[3]) > 1e-12 ? out[3] : 1.0;
    // The range -1 to 1 becomes 0 to the size, with y turned over: at width 800, x / w = 0.5 gives
    // 600, and y / w = 1 gives 0, the top.
    return {(out[0] / w + 1.0) * 0.5 * width, (1.0 - out[1] / w) * 0.5 * height};
}

// Keeps the part of `polygon` on the inner side of one edge of the back buffer.
template <class Inside, class Cross>
std::vector<Point> clipEdge(const std::vector<Point>& polygon, Inside inside, Cross cross) {
    std::vector<Point> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        if (inside(a)) out.push_back(a);
        // A crossing is added only when one end is inside and the other is not, so the two differ
        // in the coordinate that `cross` divides by. Adding it after `a` keeps the corners in
        // order around the outline.
        if (inside(a) != inside(b)) out.push_back(cross(a, b));
    }
    return out;
}

double clippedArea(std::vector<Point> polygon, double width, double height) {
    auto atX = [](double x) {
        return [x](const Point& a, const Point& b) { return Point{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    };
    auto atY = [](double y) {
        return [y](const Point& a, const Point& b) { return Point{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    };
    polygon = clipEdge(polygon, [](const Point& p) { return p.x >= 0; }, atX(0));
    polygon = clipEdge(polygon, [width](const Point& p) { return p.x <= width; }, atX(width));
    polygon = clipEdge(polygon, [](const Point& p) { return p.y >= 0; }, atY(0));
    polygon = clipEdge(polygon, [height](const Point& p) { return p.y <= height; }, atY(height));
    double twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        // Sums twice the signed area: (0,0), (4,0), (0,3) give 0 + 12 + 0, so 6 pixels. The sign
        // depends on the winding, hence the fabs below.
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5;
}

// The mesh layout's stride: position, normal, colour, u v.
constexpr std::size_t kMeshStride = 36;

}  // namespace

double coveredPixels(const GpuMatrix& world, const GpuMatrix& view, const GpuMatrix& projection, int width,
                     int height, GpuLayout layout, const void* vertices, int vertexCount,
                     const std::uint16_t* indices, int indexCount, GpuPrimitive primitive, int primitiveCount) {
    if (layout != GpuLayout::Mesh || primitive != GpuPrimitive::Triangles || vertices == nullptr || vertexCount <= 0 ||
        width <= 0 || height <= 0)
        return 0.0;
    const GpuMatrix m = matrixMultiply(matrixMultiply(world, view), projection);
    const auto* bytes = static_cast<const std::uint8_t*>(vertices);
    auto corner = [&](int index) {
        float position[3];
        // Copied out because the vertex bytes need not be aligned for floats.
        std::memcpy(position, bytes + static_cast<std::size_t>(index) * kMeshStride, sizeof position);
        return toPixels(position, m, width, height);
    };
    const bool indexed = indices != nullptr && indexCount > 0;
    // Only whole triangles count: 7 indices make 2, and a larger `primitiveCount` is cut down to
    // that.
    const int available = (indexed ? indexCount : vertexCount) / 3;
    const int triangles = primitiveCount < available ? primitiveCount : available;
    double area = 0;
    for (int t = 0; t < triangles; ++t) {
        int at[3];
        bool valid = true;
        for (int k = 0; k < 3; ++k) {
            at[k] = indexed ? indices[t * 3 + k] : t * 3 + k;
            // One corner beyond the vertices drops the whole triangle, before corner() could read
            // past the data.
            if (at[k] >= vertexCount) valid = false;
        }
        if (valid) area += clippedArea({corner(at[0]), corner(at[1]), corner(at[2])}, width, height);
    }
    return area;
}

}  // namespace plat
