#pragma once
// The geometry record every drawable hands to the renderer: vertices, 16-bit indices, texture,
// render-state word and an optional transform that places it.
#include <cstdint>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"
#include "engine/graphics/rendering/ZS_VERTEX.h"

namespace ZEM {

class ZC_MESH {
public:
    ZC_MESH() = default;
    // Frees the vertex array the mesh owns.
    ~ZC_MESH();
    ZC_MESH(const ZC_MESH&) = delete;
    ZC_MESH& operator=(const ZC_MESH&) = delete;

    // Writes `argb` into the colour of every vertex.
    void setColor(std::uint32_t argb);
    // Submits the mesh: with a transform, the renderer's world matrix becomes the transform's
    // world form first; without one, the mesh goes under whatever world matrix is current.
    void draw();

    ZS_VERTEX* vertices = nullptr;
    int vertexCount = 0;
    const std::uint16_t* indices = nullptr;
    int indexCount = 0;
    ZS_TEXTURE* texture = nullptr;
    std::uint32_t flags = 0;  // ZE_RENDER_FLAG bits
    ZS_TRANSFORM3* transform = nullptr;
    ZS_VERTEX* ownedVertices = nullptr;
};

// The renderer's world matrix = the matrix of `transform`'s world form.
void setWorldFromTransform(const ZS_TRANSFORM3& transform);

}  // namespace ZEM
