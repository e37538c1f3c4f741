/*
 * Simulates point sprites kept in a doubly linked live list that the system owns. Each update()
 * unlinks the particles that died earlier, ages, recolours and moves the rest, and then tries one
 * emission. The unlinked particles wait in m_recycled until the end of the same update, where they
 * are deleted. Subclasses join in through onParticleEmitted(), called before a new particle is
 * linked, and onParticleUpdated(), called after it has moved. draw() passes the head of the live
 * list to the renderer.
 */
#include "engine/graphics/particles/ZC_PARTICLE_SYSTEM.h"

#include <cmath>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/graphics/drawables/ZC_MESH.h"
#include "engine/core/text/gRandomState.h"
#include "engine/graphics/drawables/DescriptionNumbers.h"
#include "engine/graphics/rendering/ZCRenderer.h"

namespace ZEM {

namespace {

const float kTwoPi = 6.28318530717958647692f;

uint32_t nextRandom() { return nextRandomState(); }

// A fraction in [0, 1].
float randomFraction() { return static_cast<float>(nextRandom() >> 16) / 65535.0f; }

// An integer in [a, b), b > a.
int randomInt(int a, int b) {
    // 64-bit arithmetic keeps b - a from overflowing for distant bounds. With a = 10 and b = 14
    // the range is 4 and the results are 10 to 13.
    const int64_t range = static_cast<int64_t>(b) - a;
    return static_cast<int>(a + static_cast<int64_t>(nextRandom() & 0x7fffffffu) % range);
}

// A particle lives only when its age can advance: a lifetime of 0 or less, or one so small that
// its reciprocal is infinite, would give infinite or undefined colours and sizes.
bool canLive(float lifetime) { return lifetime > 0 && std::isfinite(1.0f / lifetime); }

// The angle is in radians: (1, 0) turned by pi/2 becomes (0, 1). Both results are computed before
// x is overwritten, since ry needs the old x.
void rotate(float& x, float& y, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float rx = x * c - y * s;
    const float ry = x * s + y * c;
    x = rx;
    y = ry;
}

}  // namespace

ZC_PARTICLE_SYSTEM::ZC_PARTICLE_SYSTEM(ZS_TEXTURE* texture) {
    prototype.vertex.x = prototype.vertex.y = prototype.vertex.z = 0;
    prototype.vertex.color = startColor.toArgb();
    // `life` is the fraction left: it starts at 1 and falls to 0 over `lifetime`.
    prototype.life = 1.0f;
    prototype.lifetime = 2.0f;
    prototype.vx = velocityX;
    prototype.vy = velocityY;
    prototype.vz = velocityZ;
    setTexture(texture);
}

ZC_PARTICLE_SYSTEM::ZC_PARTICLE_SYSTEM(const ZC_PARTICLE_SYSTEM& other) { copySettings(other); }

ZC_PARTICLE_SYSTEM& ZC_PARTICLE_SYSTEM::operator=(const ZC_PARTICLE_SYSTEM& other) {
    if (this != &other) {
        // Must come first, because copySettings() overwrites the list pointers without deleting
        // what they lead to.
        freeAll();
        copySettings(other);
    }
    return *this;
}

ZC_PARTICLE_SYSTEM::~ZC_PARTICLE_SYSTEM() { freeAll(); }

void ZC_PARTICLE_SYSTEM::copySettings(const ZC_PARTICLE_SYSTEM& o) {
    maxCount = o.maxCount;
    gravityX = o.gravityX, gravityY = o.gravityY, gravityZ = o.gravityZ;
    velocityX = o.velocityX, velocityY = o.velocityY, velocityZ = o.velocityZ;
    spreadAngle = o.spreadAngle;
    startColor = o.startColor;
    middleColor = o.middleColor;
    endColor = o.endColor;
    flags = o.flags;
    prototype = o.prototype;
    prototype.next = prototype.prev = nullptr;
    // Only the pointer is copied, as with the texture below: source and copy share the transform,
    // and neither deletes it.
    transform = o.transform;
    emissionTime = o.emissionTime;
    emitting = o.emitting;
    frequency = o.frequency;
    interval = o.interval;
    sinceLastEmission = o.sinceLastEmission;
    textureHeight = o.textureHeight;
    areaX0 = o.areaX0, areaY0 = o.areaY0, areaX1 = o.areaX1, areaY1 = o.areaY1;
    areaRadius = o.areaRadius;
    m_texture = o.m_texture;
    // The particles stay with their system: a copy starts with none.
    m_liveCount = 0;
    m_live = nullptr;
    m_recycled = nullptr;
}

void ZC_PARTICLE_SYSTEM::freeAll() {
    for (ZS_PARTICLE* list : {m_live, m_recycled})
        while (list) {
            ZS_PARTICLE* next = list->next;
            delete list;
            list = next;
        }
    m_live = m_recycled = nullptr;
    m_liveCount = 0;
}

void ZC_PARTICLE_SYSTEM::setTexture(ZS_TEXTURE* texture) {
    m_texture = texture;
    textureHeight = texture ? texture->height : 0;
    prototype.vertex.size = static_cast<float>(textureHeight);
}

// Keeps the two values in step, since emit() looks only at `interval`: 4 per second gives 0.25.
// Assigning `frequency` directly would not change the rate.
void ZC_PARTICLE_SYSTEM::setFrequency(float perSecond) {
    frequency = perSecond;
    interval = 1.0f / perSecond;
}

void ZC_PARTICLE_SYSTEM::setDiscArea(float x, float y, float radius) {
    areaX0 = x;
    areaY0 = y;
    // A zero areaX1 marks the area as a disc for emit() and moveAreaTo(); areaX0 and areaY0 then
    // hold the centre, not a corner.
    areaX1 = areaY1 = 0;
    areaRadius = radius;
}

// Stores corners: a 40 by 20 area centred on (100, 50) runs from (80, 40) to (120, 60).
void ZC_PARTICLE_SYSTEM::setRectArea(float x, float y, float w, float h) {
    areaX0 = x - w / 2;
    areaY0 = y - h / 2;
    areaX1 = x + w / 2;
    areaY1 = y + h / 2;
    areaRadius = 0;
}

void ZC_PARTICLE_SYSTEM::moveAreaTo(float x, float y) {
    if (areaX1 == 0) {
        areaX0 = x;
        areaY0 = y;
        return;
    }
    const float w = areaX1 - areaX0, h = areaY1 - areaY0;
    setRectArea(x, y, w, h);
}

float ZC_PARTICLE_SYSTEM::frameStep() { return gAppCallbacks.frameDelta; }

void ZC_PARTICLE_SYSTEM::onParticleEmitted(ZS_PARTICLE*) {}

void ZC_PARTICLE_SYSTEM::onParticleUpdated(ZS_PARTICLE*) {}

void ZC_PARTICLE_SYSTEM::emit() {
    // The waiting time grows only in update(). With an interval of 0.1 and steps of 0.04 it
    // reaches 0.04, 0.08 and 0.12, so the third update emits.
    if (!emitting || m_liveCount >= maxCount || interval > sinceLastEmission) return;
    ZS_PARTICLE* p = new ZS_PARTICLE(prototype);
    p->next = p->prev = nullptr;
    p->vertex.color = startColor.toArgb();
    if (areaX1 == 0) {
        // The distance, not the surface, is evenly spread, so particles gather towards the centre
        // of the disc.
        const float distance = randomFraction() * areaRadius;
        const float angle = randomFraction() * kTwoPi;
        p->vertex.x = areaX0 + std::cos(angle) * distance;
        p->vertex.y = areaY0 + std::sin(angle) * distance;
    } else {
        // Truncated within the int range: a huge area from a description stays defined.
        const int x0 = desc::truncateToInt(areaX0), x1 = desc::truncateToInt(areaX1);
        const int y0 = desc::truncateToInt(areaY0), y1 = desc::truncateToInt(areaY1);
        // Positions are whole numbers and the far edge is excluded: 10 to 14 gives 10 to 13. An
        // area without width puts the particle at x0, as randomInt() must not get an empty range.
        p->vertex.x = static_cast<float>(x1 > x0 ? randomInt(x0, x1) : x0);
        p->vertex.y = static_cast<float>(y1 > y0 ? randomInt(y0, y1) : y0);
    }
    float vx = velocityX, vy = velocityY;
    // Turns by half the spread one way, then back by a random part of the whole: a spread of 1
    // gives angles from +0.5 to -0.5 around the velocity.
    rotate(vx, vy, spreadAngle / 2);
    rotate(vx, vy, -(randomFraction() * spreadAngle));
    p->vx = vx;
    p->vy = vy;
    p->vz = velocityZ;
    // Runs before the lifetime test, so the hook may still change the lifetime; the particle is in
    // no list yet.
    onParticleEmitted(p);
    // Time beyond the interval is dropped, not carried over, so a slow frame is not followed by a
    // burst. A particle discarded below also uses up its turn.
    sinceLastEmission = 0;
    // A particle without a lifetime dies at once: it is never shown.
    if (!canLive(p->lifetime)) {
        delete p;
        return;
    }
    // New particles go to the head; their `prev` stays null, which is how update() recognises the
    // head when unlinking.
    p->next = m_live;
    if (m_live) m_live->prev = p;
    m_live = p;
    ++m_liveCount;
}

void ZC_PARTICLE_SYSTEM::update() {
    const float step = frameStep();
    ZS_PARTICLE* p = m_live;
    while (p) {
        // Read now, because unlinking makes p->next point into the recycled list.
        ZS_PARTICLE* next = p->next;
        // Tested before ageing, so a particle whose life falls below 0 in this update stays in the
        // list until the next one.
        if (p->life < 0 || !canLive(p->lifetime)) {
            // Unlink into the recycled list.
            if (p->prev) p->prev->next = p->next; else m_live = p->next;
            if (p->next) p->next->prev = p->prev;
            p->prev = nullptr;
            p->next = m_recycled;
            m_recycled = p;
            --m_liveCount;
            p = next;
            continue;
        }
        // With a lifetime of 2 and a step of 0.02, life falls by 0.01 per update.
        p->life -= (1.0f / p->lifetime) * step;
        ZS_COLORf c;
        // Each half of the life has its own blend. Life 0.75 gives f = 0.5, halfway from start to
        // middle; life 0.25 gives f = 0.5, halfway from middle to end. At 0.5 the colour is
        // exactly the middle one.
        if (p->life > 0.5f) {
            const float f = (1 - p->life) * 2;
            c = {startColor.r + (middleColor.r - startColor.r) * f, startColor.g + (middleColor.g - startColor.g) * f,
                 startColor.b + (middleColor.b - startColor.b) * f, startColor.a + (middleColor.a - startColor.a) * f};
        } else {
            const float f = 1 - p->life * 2;
            c = {middleColor.r + (endColor.r - middleColor.r) * f, middleColor.g + (endColor.g - middleColor.g) * f,
                 middleColor.b + (endColor.b - middleColor.b) * f, middleColor.a + (endColor.a - middleColor.a) * f};
        }
        p->vertex.color = c.toArgb();
        // Velocity changes first and the position uses the new value: vy = 150 with gravity 140
        // and a step of 0.1 becomes 164, and y moves by 16.4.
        p->vx += gravityX * step;
        p->vy += gravityY * step;
        p->vz += gravityZ * step;
        p->vertex.x += p->vx * step;
        p->vertex.y += p->vy * step;
        p->vertex.z += p->vz * step;
        onParticleUpdated(p);
        p = next;
    }
    sinceLastEmission += step;
    // Follows the loop, so a place freed by a dead particle can be filled in the same update, and
    // the new particle is not aged until the next.
    emit();

    while (m_recycled) {
        ZS_PARTICLE* next = m_recycled->next;
        delete m_recycled;
        m_recycled = next;
    }
    // Zero means no limit, so reaching the end must also clear `emitting`; otherwise the stored 0
    // would let emission go on for good. Live particles still run to their end.
    if (emissionTime != 0) {
        emissionTime -= step;
        if (emissionTime <= 0) {
            emitting = false;
            emissionTime = 0;
        }
    }
}

void ZC_PARTICLE_SYSTEM::draw() {
    if (!gActiveRenderer) return;
    if (transform)
        setWorldFromTransform(*transform);
    else
        gActiveRenderer->worldMatrix().setIdentity();
    gActiveRenderer->flush();
    if (m_live) gActiveRenderer->drawPoints(m_live, m_texture, &flags);
}

}  // namespace ZEM
