#pragma once
// A textured rectangle: four vertices (top left at the local origin, then top right, bottom
// right, bottom left) over a rectangle of its texture, anchored at one of nine hot spots, able
// to show one frame of a strip of equal frames laid along that rectangle. An atlas may hold the
// rectangle rotated: then the picture's x runs along v from v1 towards v0 and its y along u.
#include <cstdint>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/drawables/ZC_MESH.h"
#include "engine/graphics/drawables/ZS_QUAD_FRAME.h"

namespace ZEM {

class ZC_QUAD : public ZC_MESH {
public:
    // The word of a new quad: alpha blending, anisotropic filter, textured, triangles.
    static constexpr std::uint32_t DEFAULT_FLAGS = 0x2432;

    ZC_QUAD();
    // Set up on the whole texture at its size, with `transform` (null: one of its own).
    ZC_QUAD(ZS_TEXTURE* texture, ZS_TRANSFORM3* transform);
    ~ZC_QUAD();

    // -1 without a frame or texture. Takes the frame's texture, rectangle and rotation, places
    // the vertices for its size (vertex 0 stays), colours them white. The quad keeps its
    // transform, or uses `transform` when given, or makes its own when it has none; 1.
    int setup(const ZS_QUAD_FRAME* frame, ZS_TRANSFORM3* transform = nullptr);
    // Deletes a transform the quad owns; uses `transform` without owning it, or with null makes
    // and owns a new one.
    void setTransform(ZS_TRANSFORM3* transform);
    // -1 without vertices; else the texture, with RF_TEXTURED set for a texture and cleared for
    // none; 1.
    int bindTexture(ZS_TEXTURE* texture);
    // The transform's pivot at (x, y) plus the hot spot's point of the quad's size. Hot spots
    // outside 0 to 8 leave the pivot as it was.
    void setHotSpot(float x, float y, int hotSpot);
    // Texture coordinates of frame `index` of a strip of `count` frames; later rows of a strip
    // lie below (rotated: beside) the rectangle.
    void selectFrame(int count, int index);
    // Texture coordinates that repeat the rectangle over the quad's size (for wrap addressing).
    void tileTexCoords();
    // Texture coordinates of the part (left, top)..(right, bottom) of the rectangle, in
    // fractions of it (a rotated rectangle follows the rotated column of the table).
    void setRegion(float left, float top, float right, float bottom);
    // Places vertices 1 to 3 for width x height from vertex 0, which stays where it is.
    void setSize(float width, float height) { placeVertices(width, height); }
    // Draws once at (x, y) with a rotation about z and a scale (scaleY 0: scaleX), the transform's
    // parents ignored; the transform is as it was afterwards.
    void drawAt(float x, float y, float rotation, float scaleX, float scaleY);
    // Draws the part (left, top)..(right, bottom) of the rectangle, in fractions, at (x, y) at the
    // size width x height, anchored top left.
    void drawRegion(float x, float y, float left, float top, float right, float bottom, float width,
                    float height);

    float width() const { return vertices[1].x - vertices[0].x; }
    float height() const { return vertices[3].y - vertices[0].y; }

    bool ownsTransform = false;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    bool rotated = false;

private:
    // Writes the table's coordinates for the rectangle (a0, b0)..(a1, b1).
    void writeTexCoords(float a0, float b0, float a1, float b1);
    void placeVertices(float width, float height);
    void ensureTransform();
};

}  // namespace ZEM
