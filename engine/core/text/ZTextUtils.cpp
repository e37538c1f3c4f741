/*
 * Converts between numbers, narrow text and wide text, and holds the wide formatter and the texts
 * of the fatal content box. The stream parsers share one lenient reader, while the stored-number
 * readers demand a match of the whole text and clamp the result. Both formatter entry points wrap
 * their arguments in a FormatSource and run the same loop, formatWith, which writes through a
 * WideSink. The state that outlives a call is one input stream per thread and number type, and the
 * atomic table pointer behind the fatal texts.
 */
#include "engine/core/text/ZTextUtils.h"

#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <locale>
#include <sstream>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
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
    // The previous read may have left the end or fail flag set, and str() does not reset them;
    // without clear() the next read would fail at once.
    in.clear();
    in.str(text);
    // tryParseUInt and parseHex share the std::uint32_t stream, and a number base stays set on a
    // stream, so every read sets its own.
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

namespace {

// The text without the white space around it, and without one leading '+' (from_chars takes
// only '-').
std::string_view storedNumberText(const std::string& text) {
    std::string_view view(text);
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!view.empty() && space(view.front())) view.remove_prefix(1);
    while (!view.empty() && space(view.back())) view.remove_suffix(1);
    // A '+' before '-' stays, so that from_chars rejects "+-5" instead of reading -5. A lone '+'
    // stays as well and is rejected.
    if (view.size() > 1 && view.front() == '+' && view[1] != '-') view.remove_prefix(1);
    return view;
}

}  // namespace

std::int64_t readStoredInt(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t fallback) {
    const std::string_view view = storedNumberText(text);
    const char* end = view.data() + view.size();
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(view.data(), end, value);
    // On overflow from_chars still moves stop past all the digits, so this test of the whole text
    // works for oversized numbers too: "12x" gives the fallback, thirty digits go on to the range
    // check.
    if (view.empty() || stop != end) return fallback;
    // Too many digits for 64 bits: beyond either end of any range the game uses.
    if (error == std::errc::result_out_of_range) return view.front() == '-' ? low : high;
    if (error != std::errc()) return fallback;
    // Needs low <= high. With a range of 0 to 10, "15" gives 10 and "-3" gives 0.
    return std::clamp(value, low, high);
}

double readStoredReal(const std::string& text, double low, double high, double fallback) {
    const std::string_view view = storedNumberText(text);
    const char* end = view.data() + view.size();
    // Only decimal digits, a point, a sign and an exponent: no "nan", "inf" nor hexadecimal.
    if (view.empty() || view.find_first_not_of("0123456789.-+eE") != std::string_view::npos) return fallback;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(view.data(), end, value, std::chars_format::general);
    if (stop != end) return fallback;
    // The same code reports a number too large and one too small, and value is left unmodified, so
    // the direction has to come from the text.
    if (error == std::errc::result_out_of_range) {
        // Too large is past either end; too small (1e-999) is 0 within the range.
        const std::size_t exponent = view.find_first_of("eE");
        // "1e-999" has '-' after the e and becomes 0, clamped to the range; "-1e999" has a digit
        // there and becomes low.
        const bool tiny = exponent != std::string_view::npos && exponent + 1 < view.size() && view[exponent + 1] == '-';
        if (tiny) return std::clamp(0.0, low, high);
        return view.front() == '-' ? low : high;
    }
    if (error != std::errc() || !std::isfinite(value)) return fallback;
    return std::clamp(value, low, high);
}

bool parseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    // The two words match in lower case only: "True" gets here, reads as 0 and gives false, while
    // "2" gives true.
    return parseInt(text) != 0;
}

std::uint32_t parseHex(const std::string& text) {
    // Stays 0 when the read fails, which includes more than 32 bits: "ff" gives 255, "100000000"
    // gives 0.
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
        // e + 2 is the first digit after the e and its sign. For "1e+07" e is 1 and the size 5, so
        // there are 2 digits and one zero goes in at 3, giving "1e+007".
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
    // With '|', "a|b|" gives "a" and "b", or "a|" and "b|" when the separator is kept. After the
    // last separator start equals the size, which ends the loop without an empty last part.
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return;
        }
        parts.push_back(text.substr(start, at - start + (keepSeparator ? length : 0)));
        // length must be at least 1, or start would not move past the match and the loop would not
        // end.
        start = at + length;
    }
}

}  // namespace

void splitByCharInto(const std::string& text, char separator, bool dropSeparator,
                     std::vector<std::string>& parts) {
    // Appends to parts without clearing it, so a caller that reuses a vector must empty it first.
    splitInto(text, separator, 1, !dropSeparator, parts);
}

std::vector<std::string> splitByChar(const std::string& text, char separator, bool dropSeparator) {
    std::vector<std::string> parts;
    splitByCharInto(text, separator, dropSeparator, parts);
    return parts;
}

std::vector<std::string> splitByString(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    // An empty separator must not reach splitInto, whose loop needs a length above 0 to advance.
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
    // At least 1, which formatWith checks before it builds a sink; otherwise there would be no
    // place for the closing zero.
    std::size_t capacity;
    std::size_t length = 0;

    bool put(wchar_t c) {
        // A capacity of 4 takes three characters and refuses the fourth, so length stays a valid
        // index for the closing zero.
        if (length + 1 >= capacity) return false;
        buffer[length++] = c;
        return true;
    }
    // Writes as much as fits before answering false, so a full buffer holds the cut-off start of
    // the text.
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
    // Room enough: the largest 64-bit magnitude has 20 digits.
    wchar_t digits[24];
    std::size_t count = 0;
    // The body runs at least once, so that 0 gives one digit. Digits come out last one first and
    // are written backwards below.
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // The sign counts towards the width: -5 in width 4 has length 2 and fill 2, giving "  -5" with
    // blanks or "-005" with zeros.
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

namespace {

// Where the formatter takes its arguments from: the next one for a directive of conversion
// `conversion` (s, d, i, u or f), or false when there is none.
class FormatSource {
public:
    virtual bool next(wchar_t conversion, ZEM::ZS_FORMAT_ARG& out) = 0;

protected:
    // Protected and not virtual: a source cannot be deleted through this base. The sources live on
    // the stack of the entry points.
    ~FormatSource() = default;
};

// Typed arguments: each one is what it says it is.
class TypedSource final : public FormatSource {
public:
    TypedSource(const ZEM::ZS_FORMAT_ARG* arguments, std::size_t count) : m_arguments(arguments), m_count(count) {}
    // The conversion is ignored, because formatWith compares the kinds afterwards. A mismatched
    // argument is therefore still used up: "%d%s" with the texts "a" and "b" writes just "b".
    bool next(wchar_t, ZEM::ZS_FORMAT_ARG& out) override {
        if (m_arguments == nullptr || m_index >= m_count) return false;
        out = m_arguments[m_index++];
        return true;
    }

private:
    const ZEM::ZS_FORMAT_ARG* m_arguments;
    std::size_t m_count;
    std::size_t m_index = 0;
};

// C-variadic arguments, read as the directive says.
class VariadicSource final : public FormatSource {
public:
    // Works on a copy, so the caller's list is not advanced by the reads here; the destructor has
    // to end that copy.
    explicit VariadicSource(va_list arguments) { va_copy(m_arguments, arguments); }
    ~VariadicSource() { va_end(m_arguments); }
    bool next(wchar_t conversion, ZEM::ZS_FORMAT_ARG& out) override {
        switch (conversion) {
        case L's': out = ZEM::ZS_FORMAT_ARG(va_arg(m_arguments, const wchar_t*)); return true;
        // The length letter has no influence: "%ld" reads an int as well, so the caller must pass
        // an int for it.
        case L'd': case L'i': out = ZEM::ZS_FORMAT_ARG(va_arg(m_arguments, int)); return true;
        case L'u': out = ZEM::ZS_FORMAT_ARG(va_arg(m_arguments, unsigned int)); return true;
        case L'f': out = ZEM::ZS_FORMAT_ARG(va_arg(m_arguments, double)); return true;
        default: return false;
        }
    }

private:
    va_list m_arguments;
};

int formatWith(std::size_t capacity, wchar_t* buffer, const wchar_t* format, FormatSource& source) {
    if (capacity == 0 || buffer == nullptr || format == nullptr) return 0;
    WideSink out{buffer, capacity};
    // Closes the buffer on every way out after the first check, also when the output is cut short.
    // The index is in range because put keeps one place free.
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
        // Remembers the percent sign, since %f hands the whole directive to the C library.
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
            // Digits past the limit are consumed but no longer counted. That keeps width below
            // 1000000, so it cannot overflow and the buffer made for %f stays bounded.
            if (width < 100000) width = width * 10 + static_cast<std::size_t>(*p - L'0');
            ++p;
        }
        if (*p == L'.') {
            ++p;
            while (*p >= L'0' && *p <= L'9') ++p;
        }
        if (*p == L'l') ++p;

        bool ok = true;
        ZEM::ZS_FORMAT_ARG argument;
        switch (*p) {
            case L's': {
                // Leaving the switch here keeps ok true, so a missing or mismatched argument
                // writes nothing and the loop goes on after the directive.
                if (!source.next(L's', argument) || argument.kind != ZEM::ZS_FORMAT_ARG::TEXT) break;
                const wchar_t* text = argument.text;
                // Text written before this directive stays in the buffer, closed with a zero,
                // although the answer is 0.
                if (text == nullptr) return finish(0);
                const std::size_t length = std::wcslen(text);
                ok = out.pad(L' ', width > length ? width - length : 0) && out.put(text, length);
                break;
            }
            case L'd':
            case L'i':
                if (!source.next(*p, argument) || argument.kind != ZEM::ZS_FORMAT_ARG::INTEGER) break;
                ok = putNumber(out, argument.negative, argument.magnitude, width, zeros);
                break;
            case L'u':
                // A negative integer is used up and writes nothing, rather than wrapping round to
                // a huge number.
                if (!source.next(L'u', argument) || argument.kind != ZEM::ZS_FORMAT_ARG::INTEGER ||
                    argument.negative)
                    break;
                ok = putNumber(out, false, argument.magnitude, width, zeros);
                break;
            case L'f': {
                if (!source.next(L'f', argument) || argument.kind != ZEM::ZS_FORMAT_ARG::REAL) break;
                // Runs from the percent sign through the f. The parsing above lets through just a
                // 0 flag, digits, a precision and one l, so this format asks swprintf for exactly
                // one double, whatever the outer format contains.
                const std::wstring directiveText(directive, p + 1);
                std::wstring text(64 + width, L'\0');
                int written = -1;
                // swprintf answers a negative number when the buffer is too small, not the size it
                // needs, so the buffer grows fourfold and the call is repeated: 64, 256, 1024 and
                // so on without a width. If it still fails at the limit, the directive writes
                // nothing.
                while ((written = std::swprintf(text.data(), text.size(), directiveText.c_str(), argument.real)) < 0 &&
                       text.size() < (1u << 20))
                    text.resize(text.size() * 4);
                if (written > 0) ok = out.put(text.data(), static_cast<std::size_t>(written));
                break;
            }
            // The continue skips the ++p below, which would step past the format's closing zero;
            // the loop test then sees that zero and ends.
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

}  // namespace

int formatWideArgs(std::size_t capacity, wchar_t* buffer, const wchar_t* format, const ZEM::ZS_FORMAT_ARG* arguments,
                   std::size_t count) {
    TypedSource source(arguments, count);
    return formatWith(capacity, buffer, format, source);
}

int vformatWide(std::size_t capacity, wchar_t* buffer, const wchar_t* format, va_list arguments) {
    // The source's destructor ends its copy of the list; ending the original stays with the
    // caller.
    VariadicSource source(arguments);
    return formatWith(capacity, buffer, format, source);
}

std::wstring formatTime(double seconds) {
    // Must come first: a NaN compares false with both limits below and would reach the integer
    // conversions.
    if (!std::isfinite(seconds)) seconds = 0.0;
    // Far beyond any countdown, but keeps the conversions below defined.
    if (seconds > 1e15) seconds = 1e15;
    if (seconds < -1e15) seconds = -1e15;
    // For 3725.9 whole is 3725, hours 1, minutes 125 / 60 = 2 and secs 5, which gives "01:02:05".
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
    // The order must follow the values of ZE_HOT_SPOT, because the index is cast to it: "HS_UR" at
    // index 2 gives HS_UR. The loop's 9 is the length of this list.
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
    // Each part gives one point, an empty one too, so later points keep their positions: "1 2||3
    // 4" gives three points.
    for (const std::string& part : splitByChar(text, '|', true)) {
        ZEM::ZS_POINT point;
        point.parse(part);
        points.push_back(point);
    }
    return points;
}

std::wstring utf8ToWide(const std::string& text) { return pugi::as_wide(text); }

std::string wideToUtf8(const std::wstring& text) { return pugi::as_utf8(text); }

namespace {

// Atomic because the loading thread may read it. The table is not owned, so it must outlive its
// use here or be replaced first.
std::atomic<const ZCStringTable*> gFatalStrings{nullptr};

// The table's text for `key`, or `english` when there is no table or it lacks the key.
std::string fatalString(const char* key, const char* english) {
    const ZCStringTable* table = gFatalStrings.load();
    if (table == nullptr) return english;
    const char* text = table->lookup(key);
    // lookup answers the key itself when it finds no entry, so a text equal to its key counts as
    // lacking. An empty text also gives the English one, so the box is not left blank.
    return std::strcmp(text, key) == 0 || *text == '\0' ? english : text;
}

}  // namespace

void setFatalLoadStrings(const ZCStringTable* table) { gFatalStrings = table; }

std::string fatalLoadPlace(const std::string& reference, const char* setting) {
    // A null setting becomes an empty text, since appending a null pointer to a std::string is
    // undefined.
    if (reference.empty()) return std::string("the file the setting \"") + (setting ? setting : "") + "\" names";
    return describeResource(reference);
}

std::string fatalLoadText(const std::string& reference, const char* setting) {
    const std::string where = fatalLoadPlace(reference, setting);
    std::string text = fatalString("load_error_text", "The game could not load \"%s\".");
    // The file goes where the text's %s is (one only, so no other directive is read), or after it.
    const std::size_t at = text.find("%s");
    if (at == std::string::npos) text += " \"" + where + "\"";
    else text.replace(at, 2, where);
    return text + "\n" +
           fatalString("load_error_hint", "The file is missing or broken. Installing the game again may mend it.");
}

// Being [[noreturn]], this relies on plat::fatalMessageBox ending the process; returning from here
// would be undefined behaviour.
void fatalLoadError(const std::string& reference, const char* setting) {
    // Captioned with the file, as every box of this kind.
    plat::fatalMessageBox(fatalLoadText(reference, setting), fatalLoadPlace(reference, setting), FATAL_LOAD_EXIT_CODE);
}
