/*
 * Packs float components into bytes, limiting each to 0..255 first so that none spills into its
 * neighbour's bits; 0.5 becomes 128.
 */
#include "engine/core/geometry/ZS_COLORf.h"

namespace ZEM {

namespace {

std::uint32_t channel(float c) {
    if (c >= 1.0f) return 255;
    if (!(c > 0.0f)) return 0;  // also NaN
    return static_cast<std::uint32_t>(c * 255.0f + 0.5f);
}

}  // namespace

std::uint32_t ZS_COLORf::toArgb() const {
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}

}  // namespace ZEM
