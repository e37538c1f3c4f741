/*
 * Hands a mesh to the active renderer, after loading its transform, if it has one, as the world
 * matrix; without a renderer nothing happens.
 */
#include "engine/graphics/drawables/ZC_MESH.h"

#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/graphics/rendering/ZCRenderer.h"

namespace ZEM {

// Only ownedVertices is freed; the indices, texture and transform are left alone.
ZC_MESH::~ZC_MESH() { delete[] ownedVertices; }

void ZC_MESH::setColor(std::uint32_t argb) {
    if (vertices == nullptr) return;
    for (int i = 0; i < vertexCount; ++i) vertices[i].color = argb;
}

void setWorldFromTransform(const ZS_TRANSFORM3& transform) {
    if (gActiveRenderer == nullptr) return;
    ZS_MATRIX4& world = gActiveRenderer->worldMatrix();
    if (transform.parent == nullptr) {
        // Its own world form: no copy needed.
        world.setFromTransform(transform);
        return;
    }
    // A parented transform is resolved into a temporary, so the original stays relative to its
    // parent.
    ZS_TRANSFORM3 absolute;
    transform.toWorld(absolute);
    world.setFromTransform(absolute);
}

void ZC_MESH::draw() {
    if (gActiveRenderer == nullptr) return;
    if (transform != nullptr) setWorldFromTransform(*transform);
    gActiveRenderer->submit(vertices, texture, &flags, vertexCount, indices, indexCount);
}

}  // namespace ZEM
