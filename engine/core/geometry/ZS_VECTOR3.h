#pragma once
// Three floats: positions, pivots, rotations, scales and curve points. Written "x y z" in XML.
#include <string>

namespace ZEM {

struct ZS_VECTOR3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    // Reads three space-separated numbers (a part without a leading number reads 0). With fewer
    // than three parts nothing changes and the answer is false; further numbers are ignored.
    bool parse(const std::string& text);
};

}  // namespace ZEM
