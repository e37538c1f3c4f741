#pragma once
// Number forms of the drawables' XML descriptions: space-separated numbers where the text is
// split at every single space (two spaces in a row make an empty number that reads as 0, a
// trailing space adds nothing), each part read for its leading decimal number; colours either
// as four decimal bytes (alpha red green blue) or as one hexadecimal AARRGGBB word.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace ZEM::desc {

// The parts of `text` between single spaces.
inline std::vector<std::string> splitAtSpaces(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < text.size()) {
        const size_t space = text.find(' ', start);
        if (space == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, space - start));
        start = space + 1;
    }
    return parts;
}

// The leading decimal number of `text` (0 when it has none).
inline float leadingFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

inline long leadingLong(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

// Reads `count` numbers into `out`; false (and `out` untouched) when the text has fewer.
inline bool readFloats(const std::string& text, float* out, size_t count) {
    const std::vector<std::string> parts = splitAtSpaces(text);
    if (parts.size() < count) return false;
    for (size_t i = 0; i < count; ++i) out[i] = leadingFloat(parts[i]);
    return true;
}

// Four decimal numbers alpha red green blue (the low 8 bits of each) as an ARGB word; false
// when the text has fewer than four numbers.
inline bool readDecimalArgb(const std::string& text, uint32_t& out) {
    const std::vector<std::string> parts = splitAtSpaces(text);
    if (parts.size() < 4) return false;
    uint32_t argb = 0;
    for (size_t i = 0; i < 4; ++i) argb = (argb << 8) | (static_cast<uint32_t>(leadingLong(parts[i])) & 0xffu);
    out = argb;
    return true;
}

// A hexadecimal number (optional 0x prefix) up to the first other character; 0 when unreadable.
inline uint32_t readHex(const std::string& text) {
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

// Booleans of descriptions: true when the first character is 1, T, t, Y or y.
inline bool readFlag(const char* text) {
    const char c = text ? text[0] : '\0';
    return c == '1' || c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

}  // namespace ZEM::desc
