/*
 * Keeps a textured rectangle of four vertices and draws it through the active renderer. setup()
 * stores the texture rectangle in u0 to v1, and selectFrame(), setRegion() and tileTexCoords()
 * work out vertex coordinates from that stored rectangle, so repeated calls do not add up. Size is
 * not stored but read back from the vertices, so it must be set before a hot spot or tiling is
 * computed. The transform is either borrowed or owned, as ownsTransform tells.
 */
#include "engine/graphics/drawables/ZC_QUAD.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/graphics/drawables/DescriptionNumbers.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"

namespace ZEM {

namespace {
// Two triangles sharing the diagonal from top left to bottom right.
const std::uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
}

// The size is 0 x 0 and there is no transform until setup() or a method that needs one makes it.
ZC_QUAD::ZC_QUAD() {
    ownedVertices = new ZS_VERTEX[4]();
    vertices = ownedVertices;
    vertexCount = 4;
    indices = kQuadIndices;
    indexCount = 6;
    flags = DEFAULT_FLAGS;
}

ZC_QUAD::ZC_QUAD(ZS_TEXTURE* tex, ZS_TRANSFORM3* xform) : ZC_QUAD() {
    if (tex == nullptr) return;
    ZS_QUAD_FRAME frame;
    frame.texture = tex;
    frame.width = static_cast<float>(tex->width);
    frame.height = static_cast<float>(tex->height);
    setup(&frame, xform);
}

// The base destructor frees the vertices afterwards; a borrowed transform is only let go.
ZC_QUAD::~ZC_QUAD() {
    if (ownsTransform) delete transform;
    transform = nullptr;
}

// A failed call returns before anything is changed, so the quad keeps its earlier picture.
int ZC_QUAD::setup(const ZS_QUAD_FRAME* frame, ZS_TRANSFORM3* xform) {
    if (frame == nullptr || frame->texture == nullptr) return ZEM::RESULT_ERROR;
    texture = frame->texture;
    rotated = frame->rotated;
    if (xform != nullptr)
        setTransform(xform);
    else if (transform == nullptr)
        setTransform(nullptr);
    u0 = frame->u0;
    v0 = frame->v0;
    u1 = frame->u1;
    v1 = frame->v1;
    placeVertices(frame->width, frame->height);
    writeTexCoords(u0, v0, u1, v1);
    setColor(0xffffffff);
    return 1;
}

// Ownership is settled first: an owned transform is deleted before the pointer is replaced, so
// pointers to it held elsewhere become invalid.
void ZC_QUAD::setTransform(ZS_TRANSFORM3* xform) {
    if (ownsTransform) delete transform;
    ownsTransform = false;
    if (xform != nullptr) {
        transform = xform;
    } else {
        transform = new ZS_TRANSFORM3;
        ownsTransform = true;
    }
}

void ZC_QUAD::ensureTransform() {
    if (transform == nullptr) setTransform(nullptr);
}

int ZC_QUAD::bindTexture(ZS_TEXTURE* tex) {
    if (vertices == nullptr) return ZEM::RESULT_ERROR;
    texture = tex;
    if (tex != nullptr)
        flags |= RF_TEXTURED;
    else
        flags &= ~static_cast<std::uint32_t>(RF_TEXTURED);
    return 1;
}

void ZC_QUAD::setHotSpot(float x, float y, int hotSpot) {
    if (hotSpot < HS_UL || hotSpot > HS_DR) return;
    ensureTransform();
    const float w = width(), h = height();
    // Hot spots count row by row, three to a row. On a 100 x 40 quad hot spot 5 is column 2, row
    // 1, which gives the pivot (100, 20) plus (x, y).
    const int column = hotSpot % 3, row = hotSpot / 3;
    transform->pivot.x = x + (column == 0 ? 0.0f : column == 1 ? w / 2.0f : w);
    transform->pivot.y = y + (row == 0 ? 0.0f : row == 1 ? h / 2.0f : h);
}

void ZC_QUAD::placeVertices(float w, float h) {
    const float x0 = vertices[0].x, y0 = vertices[0].y;
    vertices[1].x = x0 + w;
    vertices[1].y = y0;
    vertices[2].x = x0 + w;
    vertices[2].y = y0 + h;
    vertices[3].x = x0;
    vertices[3].y = y0 + h;
}

// In the rotated case the top left vertex takes (a0, b1) and the top right (a0, b0), so moving
// right across the quad lowers v and moving down raises u.
void ZC_QUAD::writeTexCoords(float a0, float b0, float a1, float b1) {
    if (!rotated) {
        vertices[0].u = a0, vertices[0].v = b0;
        vertices[1].u = a1, vertices[1].v = b0;
        vertices[2].u = a1, vertices[2].v = b1;
        vertices[3].u = a0, vertices[3].v = b1;
    } else {
        vertices[0].u = a0, vertices[0].v = b1;
        vertices[1].u = a0, vertices[1].v = b0;
        vertices[2].u = a1, vertices[2].v = b0;
        vertices[3].u = a1, vertices[3].v = b1;
    }
}

// With count 4, index 5 is column 1, row 1: the second quarter of the rectangle's u range, one
// full rectangle height further down in v.
void ZC_QUAD::selectFrame(int count, int index) {
    if (count <= 0 || index < 0) return;
    const int column = index % count, row = index / count;
    const float du = u1 - u0, dv = v1 - v0;
    if (!rotated) {
        writeTexCoords(u0 + static_cast<float>(column) / count * du, v0 + row * dv,
                       u0 + static_cast<float>(column + 1) / count * du, v0 + (row + 1) * dv);
    } else {
        // The picture's x runs from v1 towards v0: frame k spans v from v1 - k/count down to
        // v1 - (k+1)/count; further rows lie beside the rectangle along u.
        const float start = v1 - static_cast<float>(column) / count * dv;
        // The end is the smaller v and goes in as b0. For v from 0 to 1 and count 4, frame 1
        // starts at 0.75 and ends at 0.5.
        const float end = v1 - static_cast<float>(column + 1) / count * dv;
        writeTexCoords(u0 + row * du, end, u0 + (row + 1) * du, start);
    }
}

// A quad 250 wide on a texture 100 wide with u from 0 to 1 gets u up to 2.5, that is two and a
// half repeats. A texture without a positive size is refused, which also avoids dividing by zero.
void ZC_QUAD::tileTexCoords() {
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0) return;
    // Whole pixels, held inside the int range for a quad of any size.
    const float w = static_cast<float>(desc::truncateToInt(width()));
    const float h = static_cast<float>(desc::truncateToInt(height()));
    if (!rotated) {
        writeTexCoords(u0, v0, u0 + (u1 - u0) * w / texture->width, v0 + (v1 - v0) * h / texture->height);
    } else {
        // The picture's height runs along u and its width along v.
        writeTexCoords(u0, v0, u0 + (u1 - u0) * h / texture->width, v0 + (v1 - v0) * w / texture->height);
    }
}

// The transform is borrowed for one draw: position, rotation and scale are saved, overwritten and
// put back, while the pivot stays in force. The matrix is built straight from this transform, so
// no parent is applied.
void ZC_QUAD::drawAt(float x, float y, float rotation, float scaleX, float scaleY) {
    if (gActiveRenderer == nullptr) return;
    ensureTransform();
    const ZS_VECTOR3 position = transform->position, turn = transform->rotation, scale = transform->scale;
    transform->position.x = x;
    transform->position.y = y;
    transform->position.z = 0.0f;
    transform->rotation.x = 0.0f;
    transform->rotation.y = 0.0f;
    transform->rotation.z = rotation;
    transform->scale.x = scaleX;
    transform->scale.y = scaleY != 0.0f ? scaleY : scaleX;
    transform->scale.z = 1.0f;
    gActiveRenderer->worldMatrix().setFromTransform(*transform);
    gActiveRenderer->submit(vertices, texture, &flags, 4, indices, 6);
    transform->position = position;
    transform->rotation = turn;
    transform->scale = scale;
}

void ZC_QUAD::setRegion(float left, float top, float right, float bottom) {
    const float du = u1 - u0, dv = v1 - v0;
    if (!rotated) {
        writeTexCoords(u0 + du * left, v0 + dv * top, u0 + du * right, v0 + dv * bottom);
    } else {
        // u takes top and bottom; v takes 1 - left (at v1's side) and 1 - right.
        writeTexCoords(u0 + du * top, v0 + dv * (1.0f - right), u0 + du * bottom, v0 + dv * (1.0f - left));
    }
}

// Unlike drawAt(), this leaves its changes behind: texture coordinates, size, pivot and x and y
// position remain for later draws. Rotation, scale and z are used as they stand, and parents do
// apply.
void ZC_QUAD::drawRegion(float x, float y, float left, float top, float right, float bottom, float w,
                         float h) {
    if (gActiveRenderer == nullptr) return;
    setRegion(left, top, right, bottom);
    placeVertices(w, h);
    ensureTransform();
    setHotSpot(0.0f, 0.0f, HS_UL);
    transform->position.x = x;
    transform->position.y = y;
    setWorldFromTransform(*transform);
    gActiveRenderer->submit(vertices, texture, &flags, 4, indices, 6);
}

}  // namespace ZEM
