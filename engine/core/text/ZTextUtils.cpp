#include "engine/core/text/ZTextUtils.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <locale>
#include <sstream>

#include "platform/PlatformProcess.h"

namespace {

// One reusable "C"-locale input stream per thread: the loading thread parses as well.
template <class T>
bool streamRead(const std::string& text, T& out, std::ios_base& (*base)(std::ios_base&)) {
    thread_local std::istringstream in = [] {
        std::istringstream s;
        s.imbue(std::locale::classic());
        return s;
    }();
    in.clear();
    in.str(text);
    T value{};
    in >> base >> value;
    // A failed stream read stores 0 or the type's limit; the caller's value must stay.
    if (in.fail()) return false;
    out = value;
    return true;
}

}  // namespace

bool tryParseInt(const std::string& text, std::int32_t& out) { return streamRead(text, out, std::dec); }

bool tryParseUInt(const std::string& text, std::uint32_t& out) { return streamRead(text, out, std::dec); }

bool tryParseFloat(const std::string& text, float& out) { return streamRead(text, out, std::dec); }

bool tryParseInt64(const std::string& text, std::int64_t& out) { return streamRead(text, out, std::dec); }

std::int32_t parseInt(const std::string& text) {
    std::int32_t value = 0;
    tryParseInt(text, value);
    return value;
}

bool parseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return parseInt(text) != 0;
}

std::uint32_t parseHex(const std::string& text) {
    std::uint32_t value = 0;
    streamRead(text, value, std::hex);
    return value;
}

std::string intToString(std::int32_t value) { return std::to_string(value); }

std::string uintToString(std::uint32_t value) { return std::to_string(value); }

std::string floatToString(float value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    std::string text = out.str();
    // The stream writes at least two exponent digits; stored files carry at least three.
    const std::size_t e = text.find('e');
    if (e != std::string::npos && e + 2 <= text.size()) {
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3) text.insert(e + 2, 3 - digits, '0');
    }
    return text;
}

std::string boolToString(bool value) { return value ? "1" : "0"; }

std::wstring intToWString(std::int32_t value) { return std::to_wstring(value); }

std::wstring uintToWString(std::uint32_t value) { return std::to_wstring(value); }

std::string makeEmptyString() { return std::string(); }

namespace {

// The split shared by the character and the text forms: `separator` is a char or a string of
// `length` characters; a kept separator ends the part before it.
template <class Separator>
void splitInto(const std::string& text, const Separator& separator, std::size_t length, bool keepSeparator,
               std::vector<std::string>& parts) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return;
        }
        parts.push_back(text.substr(start, at - start + (keepSeparator ? length : 0)));
        start = at + length;
    }
}

}  // namespace

void splitByCharInto(const std::string& text, char separator, bool dropSeparator,
                     std::vector<std::string>& parts) {
    splitInto(text, separator, 1, !dropSeparator, parts);
}

std::vector<std::string> splitByChar(const std::string& text, char separator, bool dropSeparator) {
    std::vector<std::string> parts;
    splitByCharInto(text, separator, dropSeparator, parts);
    return parts;
}

std::vector<std::string> splitByString(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    if (separator.empty()) {
        if (!text.empty()) parts.push_back(text);
        return parts;
    }
    splitInto(text, separator, separator.size(), false, parts);
    return parts;
}

std::string& toForwardSlashes(std::string& text) {
    for (char& c : text)
        if (c == '\\') c = '/';
    return text;
}

namespace {

// Output of the wide formatter: keeps one place free for the closing zero.
struct WideSink {
    wchar_t* buffer;
    std::size_t capacity;
    std::size_t length = 0;

    bool put(wchar_t c) {
        if (length + 1 >= capacity) return false;
        buffer[length++] = c;
        return true;
    }
    bool put(const wchar_t* text, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (!put(text[i])) return false;
        return true;
    }
    bool pad(wchar_t c, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            if (!put(c)) return false;
        return true;
    }
};

// Decimal digits of a magnitude, with the sign written ahead of any zero padding.
bool putNumber(WideSink& out, bool negative, unsigned long long magnitude, std::size_t width, bool zeros) {
    wchar_t digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const std::size_t length = count + (negative ? 1 : 0);
    const std::size_t fill = width > length ? width - length : 0;
    if (!zeros && !out.pad(L' ', fill)) return false;
    if (negative && !out.put(L'-')) return false;
    if (zeros && !out.pad(L'0', fill)) return false;
    while (count > 0)
        if (!out.put(digits[--count])) return false;
    return true;
}

}  // namespace

int vformatWide(std::size_t capacity, wchar_t* buffer, const wchar_t* format, va_list arguments) {
    if (capacity == 0 || buffer == nullptr || format == nullptr) return 0;
    WideSink out{buffer, capacity};
    auto finish = [&](int answer) {
        buffer[out.length] = L'\0';
        return answer;
    };

    const wchar_t* p = format;
    while (*p != L'\0') {
        if (*p != L'%') {
            if (!out.put(*p)) return finish(-1);
            ++p;
            continue;
        }
        const wchar_t* directive = p++;
        if (*p == L'%') {
            if (!out.put(L'%')) return finish(-1);
            ++p;
            continue;
        }
        bool zeros = false;
        if (*p == L'0') {
            zeros = true;
            ++p;
        }
        std::size_t width = 0;
        while (*p >= L'0' && *p <= L'9') {
            if (width < 100000) width = width * 10 + static_cast<std::size_t>(*p - L'0');
            ++p;
        }
        if (*p == L'.') {
            ++p;
            while (*p >= L'0' && *p <= L'9') ++p;
        }
        if (*p == L'l') ++p;

        bool ok = true;
        switch (*p) {
            case L's': {
                const wchar_t* text = va_arg(arguments, const wchar_t*);
                if (text == nullptr) return finish(0);
                const std::size_t length = std::wcslen(text);
                ok = out.pad(L' ', width > length ? width - length : 0) && out.put(text, length);
                break;
            }
            case L'd':
            case L'i': {
                const long long value = va_arg(arguments, int);
                ok = putNumber(out, value < 0, static_cast<unsigned long long>(value < 0 ? -value : value),
                               width, zeros);
                break;
            }
            case L'u':
                ok = putNumber(out, false, va_arg(arguments, unsigned int), width, zeros);
                break;
            case L'f': {
                const double value = va_arg(arguments, double);
                const std::wstring directiveText(directive, p + 1);
                std::wstring text(64 + width, L'\0');
                int written = -1;
                while ((written = std::swprintf(text.data(), text.size(), directiveText.c_str(), value)) < 0 &&
                       text.size() < (1u << 20))
                    text.resize(text.size() * 4);
                if (written > 0) ok = out.put(text.data(), static_cast<std::size_t>(written));
                break;
            }
            case L'\0':
                // A lone percent sign at the end of the format writes nothing.
                continue;
            default:
                // Not a conversion: the directive ends here and the character is plain text.
                ok = out.put(*p);
                break;
        }
        if (!ok) return finish(-1);
        ++p;
    }
    return finish(static_cast<int>(out.length));
}

int formatWide(std::size_t capacity, wchar_t* buffer, const wchar_t* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int answer = vformatWide(capacity, buffer, format, arguments);
    va_end(arguments);
    return answer;
}

std::wstring formatTime(double seconds) {
    if (!std::isfinite(seconds)) seconds = 0.0;
    // Far beyond any countdown, but keeps the conversions below defined.
    if (seconds > 1e15) seconds = 1e15;
    if (seconds < -1e15) seconds = -1e15;
    const long long whole = static_cast<long long>(seconds);
    const long long hours = static_cast<long long>(seconds / 3600.0);
    const long long minutes = (whole % 3600) / 60;
    const long long secs = whole % 60;
    char text[64];
    if (hours != 0)
        std::snprintf(text, sizeof text, "%0*lld:%0*lld:%0*lld", 2, hours, 2, minutes, 2, secs);
    else
        std::snprintf(text, sizeof text, "%0*lld:%0*lld", 2, minutes, 2, secs);
    return utf8ToWide(text);
}

ZEM::ZE_HOT_SPOT parseHotSpot(const std::string& name) {
    static const char* const kNames[] = {"HS_UL", "HS_MU", "HS_UR", "HS_ML", "HS_MID",
                                         "HS_MR", "HS_DL", "HS_MD", "HS_DR"};
    for (int i = 0; i < 9; ++i)
        if (name == kNames[i]) return static_cast<ZEM::ZE_HOT_SPOT>(i);
    return ZEM::HS_MID;
}

ZEM::ZE_PLATFORM parsePlatform(const std::string& text) {
    if (text.empty()) return ZEM::PLATFORM_NONE;
    switch (text[0]) {
        case 'O':
        case 'o':
            return ZEM::PLATFORM_O;
        case 'I':
        case 'i':
            return ZEM::PLATFORM_I;
        case 'A':
        case 'a':
            return ZEM::PLATFORM_A;
        default:
            return ZEM::PLATFORM_NONE;
    }
}

std::vector<ZEM::ZS_POINT> parsePointList(const std::string& text) {
    std::vector<ZEM::ZS_POINT> points;
    for (const std::string& part : splitByChar(text, '|', true)) {
        ZEM::ZS_POINT point;
        point.parse(part);
        points.push_back(point);
    }
    return points;
}

std::wstring utf8ToWide(const std::string& text) { return pugi::as_wide(text); }

std::string wideToUtf8(const std::wstring& text) { return pugi::as_utf8(text); }

void fatalLoadError(const std::string& fileName) {
    // UTF-8 here, so the box reads correctly whatever the desktop's language.
    const std::string message = "Ошибка загрузки \"" + fileName + "\".\n" +
                                "Файл не найден или ошибка синтаксиса. Например: не закрыт какой-либо узел";
    plat::messageBox(message, fileName);
    plat::exitProcess(-1);
}
