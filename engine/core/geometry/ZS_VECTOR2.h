#pragma once
// Pair of floats, written "x y" in XML.
#include <string>

namespace ZEM {

struct ZS_VECTOR2 {
    float x = 0.0f;
    float y = 0.0f;

    // Reads two space-separated numbers (a part without a leading number reads 0). With fewer
    // than two parts nothing changes and the answer is false; further numbers are ignored.
    bool parse(const std::string& text);
};

}  // namespace ZEM
