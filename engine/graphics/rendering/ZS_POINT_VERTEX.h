#pragma once
// The point-sprite vertex: position, point size in pixels, ARGB colour (20 bytes). Every
// particle begins with these fields, so the renderer copies a particle's head as one of these.
#include <cstdint>

namespace ZEM {

struct ZS_POINT_VERTEX {
    float x = 0, y = 0, z = 0;
    float size = 0;
    std::uint32_t color = 0;  // 0xAARRGGBB
};
static_assert(sizeof(ZS_POINT_VERTEX) == 20, "the device reads points as 20-byte records");

}  // namespace ZEM
