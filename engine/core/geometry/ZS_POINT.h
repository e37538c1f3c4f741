#pragma once
// Integer pair, written "x y" in XML.
#include <cstdint>
#include <string>

namespace ZEM {

struct ZS_POINT {
    std::int32_t x = 0;
    std::int32_t y = 0;

    // Reads two space-separated integers (a part without a leading integer reads 0). With fewer
    // than two parts nothing changes and the answer is false; further numbers are ignored.
    bool parse(const std::string& text);
};

}  // namespace ZEM
