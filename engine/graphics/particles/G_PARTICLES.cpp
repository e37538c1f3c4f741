/*
 * Couples a particle system with a repository texture named in an emitter description. load()
 * writes only the values the description gives, so the others keep what they had, and it stores
 * the texture's name without fetching it. acquireTexture() later swaps the default texture for the
 * named one and counts a reference, which releaseTexture() gives back. No flag records that
 * reference: it is inferred from the system's texture differing from the renderer's default.
 */
#include "engine/graphics/particles/G_PARTICLES.h"

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/ZCAppState.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/particles/ZS_EMITTER_DESCRIPTION.h"
#include "engine/graphics/rendering/ZCRenderer.h"

namespace ZEM {

namespace {

ZS_TEXTURE* defaultTexture() { return gActiveRenderer ? gActiveRenderer->defaultTexture() : nullptr; }

// Splits 0xAARRGGBB into fractions: 0x80FF0000 gives r = 1, g = 0, b = 0 and a = 128/255, about
// 0.5.
ZS_COLORf colourOf(uint32_t argb) {
    return {static_cast<float>((argb >> 16) & 0xff) / 255.0f, static_cast<float>((argb >> 8) & 0xff) / 255.0f,
            static_cast<float>(argb & 0xff) / 255.0f, static_cast<float>((argb >> 24) & 0xff) / 255.0f};
}

}  // namespace

G_PARTICLES::G_PARTICLES() : m_system(defaultTexture()) {}

G_PARTICLES::G_PARTICLES(const G_PARTICLES& prototype) : m_name(prototype.m_name), m_system(prototype.m_system) {
    // The copied system still points to the prototype's texture, for which this object counted no
    // reference. Without the reset the destructor would give back a reference it never took.
    m_system.setTexture(defaultTexture());
}

G_PARTICLES::~G_PARTICLES() { releaseTexture(); }

bool G_PARTICLES::holdsRealTexture() const {
    return m_system.texture() && m_system.texture() != defaultTexture();
}

bool G_PARTICLES::load(pugi::xml_node element) {
    ZS_EMITTER_DESCRIPTION d;
    const bool complete = d.read(element);
    // Without a texture attribute the system stays as it was; the empty name makes
    // acquireTexture() do nothing.
    if (!d.hasTexture) {
        m_name.clear();
        return false;
    }
    releaseTexture();
    // Needed even after the release, which leaves a null texture alone: an emitter built before
    // there was a renderer picks up the default here.
    m_system.setTexture(defaultTexture());
    ZC_PARTICLE_SYSTEM_EX& s = m_system;
    if (d.additive) {
        if (*d.additive) s.flags |= 0x4u; else s.flags &= ~0x4u;
    }
    if (d.maxCount) s.maxCount = *d.maxCount;
    if (d.spreadAngle) s.spreadAngle = *d.spreadAngle;
    if (d.frequency) s.setFrequency(*d.frequency);
    if (d.gravity) {
        s.gravityX = d.gravity->x;
        s.gravityY = d.gravity->y;
        s.gravityZ = 0;
    }
    if (d.area != ZS_EMITTER_DESCRIPTION::AREA_NONE) {
        // Centred on the screen; owners move the area where they need it.
        const float cx = static_cast<float>(gAppState ? gAppState->windowWidth : ZEM::DESIGN_WIDTH) / 2;
        const float cy = static_cast<float>(gAppState ? gAppState->windowHeight : ZEM::DESIGN_HEIGHT) / 2;
        if (d.area == ZS_EMITTER_DESCRIPTION::AREA_DISC)
            s.setDiscArea(cx, cy, d.areaRadius);
        else
            s.setRectArea(cx, cy, d.areaSize.x, d.areaSize.y);
    }
    if (d.lifetime) s.prototype.lifetime = *d.lifetime;
    if (d.velocity) {
        s.velocityX = d.velocity->x;
        s.velocityY = d.velocity->y;
        s.velocityZ = 0;
    }
    if (d.tangent) s.tangentialAcceleration = *d.tangent;
    if (d.radial) s.radialAcceleration = *d.radial;
    if (d.startSize) s.startSize = *d.startSize;
    if (d.endSize) s.endSize = *d.endSize;
    if (d.startColor) s.startColor = colourOf(*d.startColor);
    if (d.averColor) s.middleColor = colourOf(*d.averColor);
    if (d.endColor) s.endColor = colourOf(*d.endColor);
    m_name = d.texture;
    return complete;
}

void G_PARTICLES::acquireTexture() {
    // An emitter that already holds its texture returns here, so repeated calls count one
    // reference.
    if (holdsRealTexture() || m_name.empty() || !gRepository) return;
    ZCResource* entry = gRepository->find(m_name);
    ZS_TEXTURE* texture = entry ? getResourceTexture(entry) : defaultTexture();
    // The default texture is not counted, because releaseTexture() would not give that reference
    // back.
    if (entry && texture != defaultTexture()) ++entry->refCount;
    else reportMissingContent(m_name, "particle picture missing or unreadable; drawn with the default texture");
    m_system.setTexture(texture);
}

void G_PARTICLES::releaseTexture() {
    if (!holdsRealTexture()) return;
    // The leading :: selects the global function, which the method of the same name hides. Without
    // a repository only the pointer is reset.
    if (gRepository) ::releaseTexture(m_system.texture());
    m_system.setTexture(defaultTexture());
}

}  // namespace ZEM
