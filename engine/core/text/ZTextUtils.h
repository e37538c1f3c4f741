#pragma once
// Text and number conversions shared by the whole engine: numbers to and from text, the
// engine's own wide printf-style formatter (everything drawn with fonts goes through it),
// splitting, a clock-style time text, hot-spot and platform names, point lists, UTF-8 <-> wide
// text, and fatalLoadError, the one reaction to a content file that is missing or broken.
//
// Narrow text (std::string) is UTF-8. Wide text is std::wstring throughout the engine and the
// game: wchar_t is 32 bits on Linux, so one wchar_t holds one Unicode code point.
#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZE_PLATFORM.h"
#include "engine/core/text/ZS_FORMAT_ARG.h"

// --- numbers from text --------------------------------------------------------------------
// Each reader is a stream read of its type in decimal, in the "C" locale: leading white space
// is skipped, the longest number at the start is taken and the rest ignored. The try forms
// answer false and leave `out` untouched when nothing (or an out-of-range number) was read.
bool tryParseInt(const std::string& text, std::int32_t& out);
bool tryParseUInt(const std::string& text, std::uint32_t& out);
bool tryParseFloat(const std::string& text, float& out);
bool tryParseInt64(const std::string& text, std::int64_t& out);
// tryParseInt with 0 for unreadable text.
std::int32_t parseInt(const std::string& text);
// A number from a file the player can edit (players.xml), read once into its type: the whole
// text, white space around it aside, must be one decimal number (a real may have a fraction and
// an exponent), else the answer is `fallback`; a number outside [low, high] becomes the nearer
// end of the range. So what the game shows and saves is the value it uses.
std::int64_t readStoredInt(const std::string& text, std::int64_t low, std::int64_t high, std::int64_t fallback);
double readStoredReal(const std::string& text, double low, double high, double fallback);
// Exactly "true" is true and "false" false; any other text is true when its int value is not 0.
bool parseBool(const std::string& text);
// Hexadecimal digits in either case with an optional "0x"; 0 when unreadable.
std::uint32_t parseHex(const std::string& text);

// --- numbers to text ----------------------------------------------------------------------
std::string intToString(std::int32_t value);
std::string uintToString(std::uint32_t value);
// General notation, six significant digits, trailing zeros removed, and the exponent written
// with at least three digits: 0.5, 2.75, 1e+007, 1.5e-005.
std::string floatToString(float value);
// "1" or "0".
std::string boolToString(bool value);
std::wstring intToWString(std::int32_t value);
std::wstring uintToWString(std::uint32_t value);
std::string makeEmptyString();

// --- splitting ----------------------------------------------------------------------------
// An empty text gives no parts. Consecutive separators give empty parts, a leading separator
// an empty first part, and a trailing separator no empty last part. When the separator is kept
// (dropSeparator false) it ends the part before it.
std::vector<std::string> splitByChar(const std::string& text, char separator, bool dropSeparator);
void splitByCharInto(const std::string& text, char separator, bool dropSeparator,
                     std::vector<std::string>& parts);
// The same with a text separator, always dropped. An empty separator gives the whole text.
std::vector<std::string> splitByString(const std::string& text, const std::string& separator);
// Every backslash becomes a forward slash, in place.
std::string& toForwardSlashes(std::string& text);

// --- the wide formatter -------------------------------------------------------------------
// Writes at most capacity - 1 characters and always ends the buffer with a zero (capacity 0 or
// a null format: nothing written, answer 0). Directives: %s (a text; a null string ends the
// call at once with 0), %d and %i (an integer), %u (an integer not below 0), %f (a real number,
// formatted by the C library exactly as written, precision included), %%; each may carry the
// flag 0 (zeros, not for %s), a width, a precision (used by %f only) and an ignored "l". Any
// other character after the percent sign ends the directive without output and is copied as
// text ("%-5d" -> "-5d").
// Each directive takes the next argument. The arguments are typed (ZS_FORMAT_ARG), so a
// directive whose argument is missing or of another kind writes nothing and the call goes on:
// a format from data, such as a localised label text, can ask for anything without reading
// what was never passed. Answers the number of characters written, or -1 when the buffer filled
// before the format was used up.
int formatWideArgs(std::size_t capacity, wchar_t* buffer, const wchar_t* format, const ZEM::ZS_FORMAT_ARG* arguments,
                   std::size_t count);
template <class... Args>
int formatWide(std::size_t capacity, wchar_t* buffer, const wchar_t* format, const Args&... args) {
    const auto list = ZEM::formatArgs(args...);
    return formatWideArgs(capacity, buffer, format, list.data(), list.size());
}
// The same for C-variadic callers: there the directives decide how each argument is read, so
// the arguments must be what the format says. Engine code formats through formatWide.
int vformatWide(std::size_t capacity, wchar_t* buffer, const wchar_t* format, va_list arguments);

// "mm:ss" below an hour, else "hh:mm:ss", each field at least two digits; seconds are truncated.
std::wstring formatTime(double seconds);

// --- names --------------------------------------------------------------------------------
// HS_UL ... HS_DR exactly (upper case); anything else is HS_MID.
ZEM::ZE_HOT_SPOT parseHotSpot(const std::string& name);
// By the first character: O/o, I/i, A/a; anything else PLATFORM_NONE.
ZEM::ZE_PLATFORM parsePlatform(const std::string& text);
// "x y|x y|..." in order; a part with fewer than two numbers is 0, 0.
std::vector<ZEM::ZS_POINT> parsePointList(const std::string& text);

// --- UTF-8 and wide text ------------------------------------------------------------------
// Wide text is std::wstring (UTF-32 on Linux). Conversion is pugixml's, so it agrees with
// every XML text the engine reads.
std::wstring utf8ToWide(const std::string& text);
std::string wideToUtf8(const std::wstring& text);

// --- fatal content errors -----------------------------------------------------------------
class ZCStringTable;

// The process's exit code after a content file it cannot do without (Linux shows 255).
inline constexpr int FATAL_LOAD_EXIT_CODE = -1;

// The string table the fatal box takes its texts from: "load_error_text" (with %s where the
// file goes) and "load_error_hint"; a key the table lacks, and no table (the
// start, before one is read), give the English texts. Set it on the main thread before the
// loading thread starts.
void setFatalLoadStrings(const ZCStringTable* table);

// Shows the box, captioned with where the resource `reference` ("group name", or a main entry's
// name) lives (the file, or the member and its archive), saying that it is missing or broken,
// then ends
// the process with FATAL_LOAD_EXIT_CODE however the box is answered (plat::fatalMessageBox).
// Safe on the loading thread.
// An empty reference, which names no file, is told by `setting`, the key that should have
// named one ("the file the setting "gameplay" names").
[[noreturn]] void fatalLoadError(const std::string& reference, const char* setting = nullptr);
// Where the file lives and the box's text, as fatalLoadError shows them.
std::string fatalLoadPlace(const std::string& reference, const char* setting = nullptr);
std::string fatalLoadText(const std::string& reference, const char* setting = nullptr);
