#pragma once
// Number forms of the drawables' XML descriptions, on the engine's shared text readers:
// space-separated numbers split at every single space (two spaces in a row make an empty
// number that reads as 0, a trailing space adds nothing), each part read for its leading
// decimal number (parseFloats, parseInt); colours as four decimal bytes (alpha red green blue,
// ZS_COLOR::parse) or as one hexadecimal AARRGGBB word (parseHex). Flags are pugixml's as_bool
// (true when the first character is 1, T, t, Y or y). Also the one float-to-int truncation the
// drawables use where a description's number becomes a pixel position.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry/ZGeometry.h"
#include "engine/core/geometry/ZS_COLOR.h"
#include "engine/core/text/ZTextUtils.h"

namespace ZEM::desc {

inline std::vector<std::string> splitAtSpaces(const std::string& text) { return splitByChar(text, ' ', true); }

// The leading decimal number of `text` (0 when it has none).
inline float leadingFloat(const std::string& text) {
    float v = 0;
    tryParseFloat(text, v);
    return v;
}

// Four decimal numbers alpha red green blue as an ARGB word; false with fewer than four.
inline bool readDecimalArgb(const std::string& text, uint32_t& out) {
    ZS_COLOR c;
    if (!c.parse(text)) return false;
    out = c.toU32();
    return true;
}

// `v` truncated to an int, held inside the int range (NaN gives 0), so that a huge number from
// a description or a huge scale never overflows the conversion.
inline int truncateToInt(float v) {
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return 2147483520;
    if (v <= -2147483520.0f) return -2147483520;
    return static_cast<int>(v);
}

}  // namespace ZEM::desc
