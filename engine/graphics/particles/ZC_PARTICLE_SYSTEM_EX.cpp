/*
 * Uses the base system's two hooks to add a changing size and the accelerations along and across
 * the motion.
 */
#include "engine/graphics/particles/ZC_PARTICLE_SYSTEM_EX.h"

#include <cmath>

namespace ZEM {

void ZC_PARTICLE_SYSTEM_EX::onParticleEmitted(ZS_PARTICLE* p) { p->vertex.size = startSize; }

void ZC_PARTICLE_SYSTEM_EX::onParticleUpdated(ZS_PARTICLE* p) {
    const float step = frameStep();
    // From 10 to 30 over a lifetime of 2, the size grows by 10 per second.
    if (p->lifetime > 0) p->vertex.size += (endSize - startSize) * step / p->lifetime;
    float dx = p->vx, dy = p->vy, dz = p->vz;
    const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    // A particle at rest has no direction: the zero vector stays and neither acceleration applies.
    if (length != 0) {
        dx /= length;
        dy /= length;
        dz /= length;
    }
    p->vx += dx * radialAcceleration * step;
    p->vy += dy * radialAcceleration * step;
    p->vz += dz * radialAcceleration * step;
    p->vx += -dy * tangentialAcceleration * step;
    p->vy += dx * tangentialAcceleration * step;
    p->vz += dz * tangentialAcceleration * step;
}

}  // namespace ZEM
