/*
 * Draws a textured quad and manages what it holds: its vertices, a transform that is owned or
 * shared, and a counted reference on a repository texture. load() only stores the texture's name;
 * acquireTexture() fetches the picture later, and until then the default texture stands in. That
 * one carries no reference, and hasRealTexture() tells the two apart. A new size goes to the
 * vertices first and then to the pivot, which is measured from them.
 */
#include "engine/graphics/drawables/G_SPRITE.h"

#include "engine/core/app/ZCInput.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/drawables/DescriptionNumbers.h"
#include "engine/graphics/drawables/ZS_SPRITE_DESCRIPTION.h"
#include "engine/graphics/rendering/ZCRenderer.h"

namespace ZEM {

namespace {

const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

ZS_TEXTURE* defaultTexture() { return gActiveRenderer ? gActiveRenderer->defaultTexture() : nullptr; }

// Alpha blending, anisotropic filter, textured, triangles, first camera.
uint32_t spriteFlags(uint32_t flags) {
    flags &= ~((1u << 6) | (1u << 7) | (1u << 12) | (1u << 14) | (1u << 17));
    return flags | 0x2432u;
}

}  // namespace

G_SPRITE::G_SPRITE() { init(); }

G_SPRITE::G_SPRITE(const std::string& textureName) {
    init();
    m_name = textureName;
}

G_SPRITE::G_SPRITE(pugi::xml_node element) {
    init();
    load(element);
}

G_SPRITE::G_SPRITE(const G_SPRITE& other) {
    init();
    copyFrom(other);
}

G_SPRITE& G_SPRITE::operator=(const G_SPRITE& other) {
    if (this == &other) return *this;
    // The vertex array is kept. destroy() gives back the texture and an owned transform, then
    // reset() makes the fresh transform that copyFrom() writes into or replaces.
    destroy();
    reset();
    copyFrom(other);
    return *this;
}

G_SPRITE::~G_SPRITE() { destroy(); }

void G_SPRITE::init() {
    // The vertex array is the sprite's for its whole life; the mesh frees it.
    m_mesh.ownedVertices = new ZS_VERTEX[4]{};
    m_mesh.vertices = m_mesh.ownedVertices;
    m_mesh.vertexCount = 4;
    m_mesh.indices = kQuadIndices;
    m_mesh.indexCount = 6;
    reset();
}

void G_SPRITE::reset() {
    // -1 marks a size not yet known; setTexture() then takes it from a real texture.
    m_width = m_height = -1;
    m_hotSpot = HS_MID;
    m_ownsTransform = true;
    m_tiled = false;
    // The old pointer is not freed here, so destroy() must have run before any later reset().
    m_mesh.transform = new ZS_TRANSFORM3();
    m_mesh.flags = spriteFlags(0);
    m_mesh.texture = nullptr;
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        m_mesh.vertices[i] = ZS_VERTEX{};
        m_mesh.vertices[i].color = 0xffffffffu;
        m_mesh.vertices[i].u = uv[i][0];
        m_mesh.vertices[i].v = uv[i][1];
    }
    placeVertices();
    setTexture(defaultTexture());
}

void G_SPRITE::destroy() {
    releaseTexture();
    // The texture has to go first: releasing it runs setTexture(), which writes the pivot into
    // this transform.
    if (m_ownsTransform) delete m_mesh.transform;
    m_mesh.transform = nullptr;
}

// Expects a sprite fresh from init() or reset(), with its own transform and no texture reference.
// An owned transform is copied by value; a shared one stays shared, so both sprites then move
// together.
void G_SPRITE::copyFrom(const G_SPRITE& o) {
    if (o.m_ownsTransform) {
        if (o.m_mesh.transform) *m_mesh.transform = *o.m_mesh.transform;
    } else {
        delete m_mesh.transform;
        m_mesh.transform = o.m_mesh.transform;
        m_ownsTransform = false;
    }
    m_mesh.flags = o.m_mesh.flags;
    m_name = o.m_name;
    m_width = o.m_width;
    m_height = o.m_height;
    m_hotSpot = o.m_hotSpot;
    m_tiled = o.m_tiled;
    for (int i = 0; i < 4; ++i) m_mesh.vertices[i] = o.m_mesh.vertices[i];
    if (o.hasRealTexture()) {
        // The copy holds its own reference on the same texture.
        if (gRepository)
            if (ZCResource* entry = gRepository->findByData(o.m_mesh.texture)) ++entry->refCount;
        // Assigned directly, because setTexture() would replace the pivot just copied with one
        // worked out from the hot spot.
        m_mesh.texture = o.m_mesh.texture;
    }
}

bool G_SPRITE::hasRealTexture() const { return m_mesh.texture && m_mesh.texture != defaultTexture(); }

// Corners run top left, top right, bottom right, bottom left; kQuadIndices, setTexCoords() and
// setHotSpot() rely on this order.
void G_SPRITE::placeVertices() {
    ZS_VERTEX* v = m_mesh.vertices;
    v[0].x = 0, v[0].y = 0;
    v[1].x = m_width, v[1].y = 0;
    v[2].x = m_width, v[2].y = m_height;
    v[3].x = 0, v[3].y = m_height;
    for (int i = 0; i < 4; ++i) v[i].z = 0;
}

void G_SPRITE::applyHotSpot() {
    if (m_hotSpot >= 0 && m_hotSpot <= 8) setHotSpot(0, 0, m_hotSpot);
}

void G_SPRITE::setTexture(ZS_TEXTURE* texture) {
    m_mesh.texture = texture;
    // A size already set, such as one from the description, survives the later arrival of the
    // picture. One side still at -1 is enough to replace both.
    if (texture && texture != defaultTexture() && (m_width == -1 || m_height == -1)) {
        m_width = static_cast<float>(texture->width);
        m_height = static_cast<float>(texture->height);
        placeVertices();
    }
    applyHotSpot();
    if (m_tiled) applyTiling();
}

void G_SPRITE::setSize(float width, float height) {
    m_width = width;
    m_height = height;
    placeVertices();
    applyHotSpot();
    if (m_tiled) applyTiling();
}

void G_SPRITE::setTiled(bool tiled) {
    m_tiled = tiled;
    if (tiled) applyTiling();
}

void G_SPRITE::applyTiling() {
    tileTexCoords();
    m_mesh.flags = (m_mesh.flags & ~static_cast<std::uint32_t>(RF_ADDRESS_MASK)) | (3u << RF_ADDRESS_SHIFT);
}

// Later parts override earlier ones: the transform replaces the position, a size sets the pivot
// again from the hot spot, and tiling replaces the texel coordinates.
bool G_SPRITE::load(pugi::xml_node element) {
    ZS_SPRITE_DESCRIPTION d;
    if (!d.read(element)) return false;
    m_name = d.texture;
    if (d.hotSpot) {
        m_hotSpot = parseHotSpot(d.hotSpot->c_str());
        applyHotSpot();
    }
    if (d.position) m_mesh.transform->position = {(*d.position)[0], (*d.position)[1], 0};
    if (d.transform) {
        const auto& t = *d.transform;
        ZS_TRANSFORM3& tr = *m_mesh.transform;
        tr.position = {t[0], t[1], t[2]};
        tr.pivot = {t[3], t[4], t[5]};
        tr.rotation = {t[6], t[7], t[8]};
        tr.scale = {t[9], t[10], t[11]};
    }
    if (d.size) setSize((*d.size)[0], (*d.size)[1]);
    if (d.color) setColor(*d.color);
    if (d.texel) setTexCoords((*d.texel)[0], (*d.texel)[1], (*d.texel)[2], (*d.texel)[3]);
    // <TILE/>: the texture repeats over the sprite's size.
    if (element.child("TILE")) setTiled(true);
    return true;
}

// With a real texture the caller holds one reference and must give it back; the default texture
// needs no release.
ZS_TEXTURE* acquireNamedTexture(const std::string& name) {
    if (!gRepository) return defaultTexture();
    if (ZCResource* entry = gRepository->find(name)) {
        ZS_TEXTURE* texture = getResourceTexture(entry);
        // Only a real texture is counted: the default one belongs to the renderer.
        if (texture != nullptr && texture != defaultTexture()) {
            ++entry->refCount;
            return texture;
        }
    }
    reportMissingContent(name, "picture missing or unreadable; drawn with the default texture");
    return defaultTexture();
}

void G_SPRITE::acquireTexture() {
    if (hasRealTexture() || m_name.empty()) return;
    setTexture(acquireNamedTexture(m_name));
}

// The name and size stay, so acquireTexture() can fetch the picture again later.
void G_SPRITE::releaseTexture() {
    if (!hasRealTexture()) return;
    if (gRepository) ::releaseTexture(m_mesh.texture);
    setTexture(defaultTexture());
}

// Swaps the picture at once only if one is held; otherwise the new name waits for
// acquireTexture(). The size is not reset, so the new picture is drawn at the old one's size.
void G_SPRITE::setTextureName(const std::string& name) {
    if (hasRealTexture()) {
        releaseTexture();
        m_name = name;
        acquireTexture();
    } else {
        m_name = name;
    }
}

void G_SPRITE::setAnchor(int hotSpot) {
    if (hotSpot < 0 || hotSpot > 8) return;
    m_hotSpot = hotSpot;
    applyHotSpot();
}

// Hot spots count row by row through a 3 x 3 grid: 5 is column 2, row 1, so a 100 x 40 sprite gets
// the pivot x + 100, y + 20. m_hotSpot is not changed, so the next size change returns to the
// stored anchor; setAnchor() changes it for good.
void G_SPRITE::setHotSpot(float x, float y, int hotSpot) {
    if (!m_mesh.transform || hotSpot < 0 || hotSpot > 8) return;
    const ZS_VERTEX* v = m_mesh.vertices;
    const float w = v[1].x - v[0].x, h = v[3].y - v[0].y;
    const float col[3] = {0, w / 2, w};
    const float row[3] = {0, h / 2, h};
    m_mesh.transform->pivot.x = x + col[hotSpot % 3];
    m_mesh.transform->pivot.y = y + row[hotSpot / 3];
}

// Null goes back to an own, default transform. A shared one is not deleted by the sprite and must
// stay alive while the sprite uses it.
void G_SPRITE::shareTransform(ZS_TRANSFORM3* transform) {
    if (m_ownsTransform) delete m_mesh.transform;
    m_ownsTransform = transform == nullptr;
    m_mesh.transform = transform != nullptr ? transform : new ZS_TRANSFORM3();
}

void G_SPRITE::setTexCoords(float u0, float v0, float u1, float v1) {
    ZS_VERTEX* v = m_mesh.vertices;
    v[0].u = u0, v[0].v = v0;
    v[1].u = u1, v[1].v = v0;
    v[2].u = u1, v[2].v = v1;
    v[3].u = u0, v[3].v = v1;
}

// A 300 x 100 sprite with a 64 x 50 texture gets u1 = 4.6875 and v1 = 2, the number of repeats on
// each axis. Without a usable texture size the divisor is 1.
void G_SPRITE::tileTexCoords() {
    const ZS_TEXTURE* t = m_mesh.texture;
    const float tw = t && t->width > 0 ? static_cast<float>(t->width) : 1;
    const float th = t && t->height > 0 ? static_cast<float>(t->height) : 1;
    setTexCoords(0, 0, static_cast<float>(desc::truncateToInt(m_width)) / tw,
                 static_cast<float>(desc::truncateToInt(m_height)) / th);
}

void G_SPRITE::setColor(uint32_t argb) {
    for (int i = 0; i < 4; ++i) m_mesh.vertices[i].color = argb;
}

void G_SPRITE::draw() { m_mesh.draw(); }

// Tests an upright rectangle of m_width by m_height placed at the world position less the pivot;
// world scale and rotation are not applied to its size. The edges count as inside.
bool G_SPRITE::containsCursor() const {
    if (!m_mesh.transform || !gInput) return false;
    ZS_TRANSFORM3 world;
    m_mesh.transform->toWorld(world);
    const float left = world.position.x - world.pivot.x;
    const float top = world.position.y - world.pivot.y;
    const float cx = static_cast<float>(gInput->mouse.x);
    const float cy = static_cast<float>(gInput->mouse.y);
    return left <= cx && cx <= left + m_width && top <= cy && cy <= top + m_height;
}

}  // namespace ZEM
