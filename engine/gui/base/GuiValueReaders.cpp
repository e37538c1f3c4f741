/*
 * Turns attribute text into typed values for widget builders. Each reader but the boolean one
 * passes its text through safe() and leaves the parsing to shared text helpers, so null text
 * behaves as empty text. Readers of several values check that enough parts exist before they hand
 * any result over.
 */
#include "engine/gui/base/GuiValueReaders.h"

#include <string>
#include <vector>

#include "engine/core/geometry/ZGeometry.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/drawables/DescriptionNumbers.h"

namespace {
std::string safe(const char* text) { return text != nullptr ? text : ""; }
}  // namespace

std::int32_t readGuiInt(const char* text) { return parseInt(safe(text)); }

std::uint32_t readGuiUInt(const char* text) {
    std::uint32_t value = 0;
    return tryParseUInt(safe(text), value) ? value : 0;
}

float readGuiFloat(const char* text) { return ZEM::desc::leadingFloat(safe(text)); }

bool readGuiBool(const char* text) {
    // Tested here because the next line reads the first character directly; leading white space is
    // not skipped, so " 1" is false.
    if (text == nullptr) return false;
    switch (text[0]) {
    case '1': case 't': case 'T': case 'y': case 'Y': return true;
    default: return false;
    }
}

std::uint32_t readGuiArgb(const char* text, std::uint32_t fallback) {
    // Preloaded so that a failed read returns the fallback.
    std::uint32_t color = fallback;
    ZEM::desc::readDecimalArgb(safe(text), color);
    return color;
}

std::uint32_t readGuiHexColor(const char* text) { return parseHex(safe(text)); }

bool readGuiPair(const char* text, float& x, float& y) {
    // Parsed into a local first, so a failure leaves the caller's x and y alone.
    float pair[2];
    if (!readGuiFloats(text, pair, 2)) return false;
    x = pair[0];
    y = pair[1];
    return true;
}

void readGuiIntPair(const char* text, int& a, int& b) {
    // "5  7" with two spaces splits into "5", "" and "7", giving a = 5 and b = 0.
    const std::vector<std::string> parts = ZEM::desc::splitAtSpaces(safe(text));
    a = parts.size() >= 2 ? parseInt(parts[0]) : 0;
    b = parts.size() >= 2 ? parseInt(parts[1]) : 0;
}

bool readGuiFloats(const char* text, float* out, int count) {
    return parseFloats(safe(text), out, static_cast<std::size_t>(count));
}
