/*
 * Converts a colour to and from its ARGB word with shifts, so the result does not depend on the
 * machine's byte order, and fills it from either text form.
 */
#include "engine/core/geometry/ZS_COLOR.h"

#include "engine/core/text/ZTextUtils.h"

namespace ZEM {

ZS_COLOR ZS_COLOR::fromU32(std::uint32_t argb) {
    ZS_COLOR color;
    // The casts keep only the low byte of each shift: 0x80FF4000 gives a 128, r 255, g 64, b 0.
    color.a = static_cast<std::uint8_t>(argb >> 24);
    color.r = static_cast<std::uint8_t>(argb >> 16);
    color.g = static_cast<std::uint8_t>(argb >> 8);
    color.b = static_cast<std::uint8_t>(argb);
    return color;
}

std::uint32_t ZS_COLOR::toU32() const {
    return (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
}

bool ZS_COLOR::parse(const std::string& text) {
    const std::vector<std::string> parts = splitByChar(text, ' ', true);
    if (parts.size() < 4) return false;
    // Out-of-range numbers wrap instead of clamping: 256 becomes 0.
    a = static_cast<std::uint8_t>(parseInt(parts[0]));
    r = static_cast<std::uint8_t>(parseInt(parts[1]));
    g = static_cast<std::uint8_t>(parseInt(parts[2]));
    b = static_cast<std::uint8_t>(parseInt(parts[3]));
    return true;
}

// Without the leading :: the name would find this member, not the free function.
void ZS_COLOR::parseHex(const std::string& text) { *this = fromU32(::parseHex(text)); }

}  // namespace ZEM
