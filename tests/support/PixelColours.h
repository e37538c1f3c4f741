#pragma once
// Comparing a pixel read back from the GPU with a colour of the palette: drawn colours pass
// through blending and filtering, so each channel may differ by a few steps.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace ztest {

// Each of red, green and blue of `actual` within `tolerance` of `expected`'s (alpha is ignored).
inline ::testing::AssertionResult nearColour(std::uint32_t actual, std::uint32_t expected, int tolerance = 3) {
    for (int shift : {0, 8, 16}) {
        const int a = (actual >> shift) & 0xff, e = (expected >> shift) & 0xff;
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace ztest
