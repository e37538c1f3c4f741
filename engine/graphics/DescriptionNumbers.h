#pragma once
// Number forms of the drawables' XML descriptions, on the engine's shared text readers:
// space-separated numbers where the text is split at every single space (two spaces in a row
// make an empty number that reads as 0, a trailing space adds nothing), each part read for its
// leading decimal number; colours as four decimal bytes (alpha red green blue) or as one
// hexadecimal AARRGGBB word; flags true when their first character is 1, T, t, Y or y.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ZS_COLOR.h"
#include "engine/core/ZTextUtils.h"

namespace ZEM::desc {

inline std::vector<std::string> splitAtSpaces(const std::string& text) { return splitByChar(text, ' ', true); }

// The leading decimal number of `text` (0 when it has none).
inline float leadingFloat(const std::string& text) {
    float v = 0;
    tryParseFloat(text, v);
    return v;
}

inline long leadingLong(const std::string& text) { return parseInt(text); }

// Reads `count` numbers into `out`; false (and `out` untouched) when the text has fewer.
inline bool readFloats(const std::string& text, float* out, size_t count) {
    const std::vector<std::string> parts = splitAtSpaces(text);
    if (parts.size() < count) return false;
    for (size_t i = 0; i < count; ++i) out[i] = leadingFloat(parts[i]);
    return true;
}

// Four decimal numbers alpha red green blue as an ARGB word; false with fewer than four.
inline bool readDecimalArgb(const std::string& text, uint32_t& out) {
    ZS_COLOR c;
    if (!c.parse(text)) return false;
    out = c.toU32();
    return true;
}

inline uint32_t readHex(const std::string& text) { return parseHex(text); }

inline bool readFlag(const char* text) {
    const char c = text ? text[0] : '\0';
    return c == '1' || c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

}  // namespace ZEM::desc
