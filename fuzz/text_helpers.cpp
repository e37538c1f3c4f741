// The text helpers every description reader leans on, on texts cut from the input at line
// feeds: hot-spot, platform and point-list names, splitting by a character and by a text (the
// parts joined again must give the text back), the number readers, the geometry and colour
// forms, UTF-8 to wide text and back, the wide formatter with a text argument, and the clock
// text of any number of seconds (the input's first eight bytes as a double, and the number a
// text reads as).
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_COLOR.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/geometry/ZS_RECT.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/core/text/ZTextUtils.h"

namespace {

// The parts joined with the separator give the text, or the text less a separator that ended it.
void checkSplit(const std::string& text, const std::string& separator, const std::vector<std::string>& parts) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? separator : "") + parts[i];
    if (joined != text && (parts.empty() || joined + separator != text)) __builtin_trap();
}

void numbers(const std::string& text) {
    int32_t i = 0;
    uint32_t u = 0;
    float f = 0;
    tryParseInt(text, i);
    tryParseUInt(text, u);
    tryParseFloat(text, f);
    parseInt(text);
    parseBool(text);
    parseHex(text);
    formatTime(f);
    floatToString(f);
}

void geometry(const std::string& text) {
    ZEM::ZS_COLOR color;
    color.parse(text);
    color.parseHex(text);
    ZEM::ZS_VECTOR2 v2;
    v2.parse(text);
    ZEM::ZS_VECTOR3 v3;
    v3.parse(text);
    ZEM::ZS_POINT point;
    point.parse(text);
    ZEM::ZS_RECT rect;
    rect.parse(text);
    ZEM::ZS_TRANSFORM3 transform;
    transform.parse(text);
}

void wide(const std::string& text) {
    const std::wstring w = utf8ToWide(text);
    if (utf8ToWide(wideToUtf8(w)) != w) __builtin_trap();
    wchar_t buffer[64];
    formatWide(sizeof buffer / sizeof buffer[0], buffer, L"[%5s] %03d", w.c_str(), static_cast<int>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= sizeof(double)) {
        double seconds;
        std::memcpy(&seconds, data, sizeof seconds);
        formatTime(seconds);
    }
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> fields = splitByChar(input, '\n', true);
    fields.resize(4);
    const std::string& text = fields[0];
    const std::string& separator = fields[1];

    parseHotSpot(text);
    parsePlatform(text);
    parsePointList(text);
    checkSplit(text, separator, splitByString(text, separator));
    if (!separator.empty()) {
        checkSplit(text, separator.substr(0, 1), splitByChar(text, separator[0], true));
        splitByChar(text, separator[0], false);
    }
    for (const std::string& field : fields) {
        numbers(field);
        geometry(field);
    }
    wide(input);
    return 0;
}
