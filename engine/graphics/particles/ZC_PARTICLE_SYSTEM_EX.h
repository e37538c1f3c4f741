#pragma once
// Particles whose size runs from a start to an end size over their lifetime and which
// accelerate along (radial) and across (tangential) their direction of motion.
#include "engine/graphics/particles/ZC_PARTICLE_SYSTEM.h"

namespace ZEM {

class ZC_PARTICLE_SYSTEM_EX : public ZC_PARTICLE_SYSTEM {
public:
    explicit ZC_PARTICLE_SYSTEM_EX(ZS_TEXTURE* texture) : ZC_PARTICLE_SYSTEM(texture) {}

    float startSize = 0;
    float endSize = 0;
    float tangentialAcceleration = 0;
    float radialAcceleration = 0;

protected:
    void onParticleEmitted(ZS_PARTICLE* particle) override;
    void onParticleUpdated(ZS_PARTICLE* particle) override;
};

}  // namespace ZEM
