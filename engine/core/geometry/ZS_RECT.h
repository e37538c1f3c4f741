#pragma once
// Four floats: two corners (left, top, right, bottom), or the same edges as texture coordinates.
#include <string>

namespace ZEM {

struct ZS_RECT {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    // Reads four space-separated numbers in field order (a part without a leading number reads
    // 0). With fewer than four parts nothing changes and the answer is false.
    bool parse(const std::string& text);
};

}  // namespace ZEM
