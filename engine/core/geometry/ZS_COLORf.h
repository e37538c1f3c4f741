#pragma once
// A colour as four floats from 0 to 1.
#include <cstdint>

namespace ZEM {

struct ZS_COLORf {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // The ARGB word: each component at 1 or more gives 255, at 0 or less 0, else c * 255 + 0.5
    // truncated.
    std::uint32_t toArgb() const;
};

}  // namespace ZEM
