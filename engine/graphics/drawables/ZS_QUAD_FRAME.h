#pragma once
// What a quad is set up from: a texture, the size to draw it at, the rectangle of the texture it
// shows (u0 v0 u1 v1) and whether that rectangle is stored rotated in its atlas.
#include "engine/graphics/rendering/ZS_TEXTURE.h"

namespace ZEM {

struct ZS_QUAD_FRAME {
    ZS_TEXTURE* texture = nullptr;
    float width = 0.0f;
    float height = 0.0f;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    bool rotated = false;
};

}  // namespace ZEM
