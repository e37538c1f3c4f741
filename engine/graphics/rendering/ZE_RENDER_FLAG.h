#pragma once
// Bits of the 32-bit render-state word that every mesh carries. The renderer merges consecutive
// submissions whose words agree in bits 0 to 17 (and that share a texture) into one draw.
#include <cstdint>

namespace ZEM {

enum ZE_RENDER_FLAG : std::uint32_t {
    RF_BLEND_OFF = 0x1,            // blending off, whatever bit 1 says
    RF_ALPHA_BLEND = 0x2,          // source alpha / inverse source alpha
    RF_ADDITIVE = 0x4,             // destination factor one instead of inverse source alpha
    RF_FILTER_SHIFT = 4,
    RF_FILTER_MASK = 0xF0,         // 0 or 1 point, 2 linear, 3 anisotropic, 4-15 unchanged
    RF_DEPTH_TEST = 0x200,
    RF_TEXTURED = 0x400,           // bind the submission's texture; without it none is bound
    RF_LIGHTING = 0x800,
    RF_PRIMITIVE_SHIFT = 12,
    RF_PRIMITIVE_MASK = 0x7000,    // 0 points, 1 lines, 2 triangles, 3 point sprites, 4-7 nothing
    RF_ADDRESS_SHIFT = 15,
    RF_ADDRESS_MASK = 0x18000,     // 0 clamp, 1 wrap u, 2 wrap v, 3 wrap both
    RF_SECOND_CAMERA = 0x20000,
    RF_ANTIALIAS = 0x40000,        // not compared
    RF_COMPARED_MASK = 0x3FFFF,    // bits 0 to 17
};

}  // namespace ZEM
