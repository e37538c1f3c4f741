#pragma once
// Point-sprite particles: every update each live particle ages, passes from the start colour
// through the middle colour to the end colour, falls under gravity and moves; the system emits
// at most one new particle per update at its frequency, at a random place of its emission area
// (a disc or a rectangle), in a direction spread around its velocity.
//
// A copy takes every setting of its source but none of its particles: it starts with empty
// lists and a live count of 0.
#include <cstdint>

#include "engine/core/geometry/ZS_COLORf.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/particles/ZS_PARTICLE.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"

namespace ZEM {

class ZC_PARTICLE_SYSTEM {
public:
    static constexpr int kDefaultMaxCount = 8096;
    // Alpha blending, additive blending, point filter, textured, point sprites.
    static constexpr uint32_t kDefaultFlags = 0x3416;

    explicit ZC_PARTICLE_SYSTEM(ZS_TEXTURE* texture);
    ZC_PARTICLE_SYSTEM(const ZC_PARTICLE_SYSTEM& other);
    ZC_PARTICLE_SYSTEM& operator=(const ZC_PARTICLE_SYSTEM& other);
    virtual ~ZC_PARTICLE_SYSTEM();

    // Ages, moves and recolours the live particles by the frame step, drops the dead ones,
    // makes one emission attempt and counts the emission time down.
    virtual void update();
    // Emits one particle when emitting, below the maximum count and due.
    void emit();
    void draw();

    // The texture and its height (the size of new particles of the base system).
    void setTexture(ZS_TEXTURE* texture);
    ZS_TEXTURE* texture() const { return m_texture; }
    int liveCount() const { return m_liveCount; }
    ZS_PARTICLE* liveHead() const { return m_live; }
    void setFrequency(float perSecond);
    // A disc of radius r around (x, y), or a rectangle of w by h centred on (x, y).
    void setDiscArea(float x, float y, float radius);
    void setRectArea(float x, float y, float w, float h);
    // Moves the area so that it is centred on (x, y), keeping its shape.
    void moveAreaTo(float x, float y);

    int maxCount = kDefaultMaxCount;
    float gravityX = 0, gravityY = 140, gravityZ = 0;
    float velocityX = 0, velocityY = 150, velocityZ = 0;
    float spreadAngle = 0;
    ZS_COLORf startColor{1, 1, 1, 1};
    ZS_COLORf middleColor{0, 1, 0, 1};
    ZS_COLORf endColor{1, 247.0f / 255.0f, 0, 136.0f / 255.0f};
    uint32_t flags = kDefaultFlags;
    ZS_PARTICLE prototype;
    ZS_TRANSFORM3* transform = nullptr;  // null: identity
    float emissionTime = 0;              // seconds left; 0: unlimited
    bool emitting = false;
    float frequency = 1.0f;
    float interval = 1.0f;
    float sinceLastEmission = 0;
    int textureHeight = 0;
    float areaX0 = 0, areaY0 = 0, areaX1 = 0, areaY1 = 0, areaRadius = 0;

protected:
    virtual void onParticleEmitted(ZS_PARTICLE* particle);
    virtual void onParticleUpdated(ZS_PARTICLE* particle);
    // The frame step the particles advance by.
    static float frameStep();

private:
    void copySettings(const ZC_PARTICLE_SYSTEM& other);
    void freeAll();

    int m_liveCount = 0;
    ZS_PARTICLE* m_live = nullptr;
    ZS_PARTICLE* m_recycled = nullptr;
    ZS_TEXTURE* m_texture = nullptr;
};

}  // namespace ZEM
