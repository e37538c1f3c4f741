#include "engine/graphics/drawables/ZC_MESH.h"

#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/graphics/rendering/ZCRenderer.h"

namespace ZEM {

ZC_MESH::~ZC_MESH() { delete[] ownedVertices; }

void ZC_MESH::setColor(std::uint32_t argb) {
    if (vertices == nullptr) return;
    for (int i = 0; i < vertexCount; ++i) vertices[i].color = argb;
}

void setWorldFromTransform(const ZS_TRANSFORM3& transform) {
    if (gActiveRenderer == nullptr) return;
    ZS_TRANSFORM3 world;
    transform.toWorld(world);
    ZS_MATRIX4 m;
    m.setIdentity();
    m.fromTransform(world);
    gActiveRenderer->worldMatrix() = m;
}

void ZC_MESH::draw() {
    if (gActiveRenderer == nullptr) return;
    if (transform != nullptr) setWorldFromTransform(*transform);
    gActiveRenderer->submit(vertices, texture, &flags, vertexCount, indices, indexCount);
}

}  // namespace ZEM
