#pragma once
// The vertex of every mesh: position, normal, ARGB colour, texture coordinates (36 bytes).
#include <cstdint>

namespace ZEM {

struct ZS_VERTEX {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    std::uint32_t color = 0;  // 0xAARRGGBB
    float u = 0, v = 0;
};
static_assert(sizeof(ZS_VERTEX) == 36, "the device reads vertices as 36-byte records");

}  // namespace ZEM
