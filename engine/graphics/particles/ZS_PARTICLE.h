#pragma once
// One particle: its first 20 bytes are the point-sprite vertex the renderer streams (position,
// size, colour), followed by its age, lifetime, velocity and its links in the live or the
// recycled list of its system.
#include "engine/graphics/rendering/ZS_POINT_VERTEX.h"

namespace ZEM {

struct ZS_PARTICLE {
    ZS_POINT_VERTEX vertex;
    float life = 1.0f;      // 1 at birth, falls below 0 at the end of its lifetime
    float lifetime = 2.0f;  // seconds
    float vx = 0, vy = 0, vz = 0;
    ZS_PARTICLE* next = nullptr;
    ZS_PARTICLE* prev = nullptr;
};

}  // namespace ZEM
