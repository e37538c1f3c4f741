/*
 * Pins down the text helpers: reading numbers, printing them, splitting strings, wide formatting,
 * names and points, UTF-8 conversion, the random sequence and the fatal load message. Most tests
 * run a table of inputs and expected answers through one function and print the input when a case
 * fails. The number readers differ in what they do with bad input, so the tables show side by side
 * which of them clamp, which fall back and which leave the caller's value alone. The formatter is
 * driven both through C variable arguments and through typed arguments, and the two treat a null
 * text alike.
 */
#include "engine/core/text/ZTextUtils.h"

#include "engine/core/text/ZCStringTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/text/gRandomState.h"

namespace {

// Holds one case for tryParseInt, with the expected result flag and the value left in the output
// afterwards.
struct IntCase {
    const char* text;
    bool ok;
    std::int32_t value;  // the answer; the caller's 77 when the read fails
};

TEST(TextNumbers, StoredNumbersAreWholeDecimalNumbersClampedToTheirRangeOrTheFallback) {
    struct StoredInt {
        const char* text;
        std::int64_t value;
    };
    // Range 0 to 1000, fallback 7.
    const StoredInt ints[] = {
        {"42", 42},           {"  42\n", 42},       {"+42", 42},         {"0", 0},
        {"1000", 1000},       {"1001", 1000},        {"1000000000000", 1000},
        {"-1", 0},            {"-99999999999999999999999", 0},           {"99999999999999999999999", 1000},
        {"", 7},              {"abc", 7},            {"12abc", 7},        {"1.5", 7},
        {"five", 7},          {"+-3", 7},            {"- 3", 7},          {"0x10", 7},
    };
    // Whitespace around the number is allowed, but any other extra character makes the whole text
    // unreadable and gives 7. A readable number out of range is clamped instead, even one too long
    // for 64 bits: 1001 gives 1000, and a huge negative number gives 0.
    for (const StoredInt& c : ints) EXPECT_EQ(readStoredInt(c.text, 0, 1000, 7), c.value) << c.text;

    struct StoredReal {
        const char* text;
        double value;
    };
    // Range 0 to 1, fallback 0.5.
    const StoredReal reals[] = {
        {"0.25", 0.25}, {" 1 ", 1.0},   {"2", 1.0},     {"-0.5", 0.0},   {"1e-3", 0.001},
        {"1e+999", 1.0}, {"-1e999", 0.0}, {"1e-999", 0.0}, {"nan", 0.5},  {"inf", 0.5},
        {"abc", 0.5},   {"", 0.5},      {"0.5x", 0.5},  {"0x1p3", 0.5},
    };
    // Overflow and underflow count as readable: "1e+999" clamps to 1 and "1e-999" becomes 0. The
    // words "nan" and "inf" and hexadecimal forms are refused and give the fallback.
    for (const StoredReal& c : reals) EXPECT_DOUBLE_EQ(readStoredReal(c.text, 0.0, 1.0, 0.5), c.value) << c.text;
}

// Unlike readStoredInt, this reader stops at the first character that does not belong to the
// number, so "1.5" gives 1 and "7abc" gives 7. It does not clamp: 2147483648, one above the
// largest 32-bit value, is a failure.
TEST(TextNumbers, TryParseIntReadsTheLeadingNumberAndKeepsTheCallersValueOnFailure) {
    const IntCase cases[] = {
        {"42", true, 42},          {"  -17", true, -17},     {"+5", true, 5},
        {"1.5", true, 1},          {"12 34", true, 12},      {"7abc", true, 7},
        {"", false, 77},           {"abc", false, 77},       {"-", false, 77},
        {"2147483647", true, 2147483647}, {"2147483648", false, 77}, {"-2147483649", false, 77},
    };
    for (const IntCase& c : cases) {
        // The starting value 77 is not a success value in the table, so a write on failure would
        // be noticed.
        std::int32_t out = 77;
        EXPECT_EQ(tryParseInt(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
}

TEST(TextNumbers, TryParseUIntAndFloatKeepTheCallersValueOnFailure) {
    std::uint32_t u = 9;
    // 3000000000 is above the signed 32-bit range but fits unsigned; 4294967296 is 2 to the power
    // 32, the first value that does not fit.
    EXPECT_TRUE(tryParseUInt("3000000000", u));
    EXPECT_EQ(u, 3000000000u);
    u = 9;
    EXPECT_FALSE(tryParseUInt("4294967296", u));
    EXPECT_EQ(u, 9u);
    EXPECT_FALSE(tryParseUInt("x1", u));
    EXPECT_EQ(u, 9u);

    struct FloatCase {
        const char* text;
        bool ok;
        float value;
    };
    const FloatCase cases[] = {
        {"1.5", true, 1.5f},   {" -0.25", true, -0.25f}, {"1e3", true, 1000.0f}, {".5", true, 0.5f},
        {"3.5 7", true, 3.5f}, {"", false, 9.0f},        {"x", false, 9.0f},
    };
    for (const FloatCase& c : cases) {
        float out = 9.0f;
        EXPECT_EQ(tryParseFloat(c.text, out), c.ok) << c.text;
        EXPECT_FLOAT_EQ(out, c.value) << c.text;
    }
}

TEST(TextNumbers, ParseIntBoolAndHex) {
    // parseInt has no way to report failure: unreadable text gives 0, the same as a real zero.
    EXPECT_EQ(parseInt("junk"), 0);
    EXPECT_EQ(parseInt("-3"), -3);

    // Only the lower-case word "true" or a nonzero number is true. "TRUE" is neither, so it reads
    // as false.
    const std::pair<const char*, bool> bools[] = {
        {"true", true}, {"false", false}, {"TRUE", false}, {"True", false},
        {"2", true},    {"0", false},     {"", false},     {"-1", true},
    };
    for (const auto& [text, value] : bools) EXPECT_EQ(parseBool(text), value) << text;

    // The 0x prefix is optional and reading stops at the first character that is no hex digit, so
    // "7fg" gives 0x7f. Nine digits overflow 32 bits and give 0 rather than a cut value.
    const std::pair<const char*, std::uint32_t> hex[] = {
        {"ff00ff00", 0xff00ff00u}, {"FF00FF00", 0xff00ff00u}, {"0xFFA0B0C0", 0xffa0b0c0u},
        {"10", 0x10u},             {"7fg", 0x7fu},            {"", 0u},
        {"zz", 0u},                {"123456789", 0u},  // more than 32 bits is unreadable
    };
    for (const auto& [text, value] : hex) EXPECT_EQ(parseHex(text), value) << text;
}

TEST(TextNumbers, NumbersToText) {
    // The smallest int is written as a subtraction because 2147483648 by itself does not fit in an
    // int.
    EXPECT_EQ(intToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(uintToString(4294967295u), "4294967295");
    EXPECT_EQ(intToWString(-12), L"-12");
    EXPECT_EQ(uintToWString(3000000000u), L"3000000000");
    EXPECT_EQ(boolToString(true), "1");
    EXPECT_EQ(boolToString(false), "0");
    EXPECT_TRUE(makeEmptyString().empty());

    // Six significant digits are kept and trailing zeros dropped, so 1234567 becomes 1.23457e+006.
    // Exponents have at least three digits. 100000 and 0.0001 still print plainly; 0.00001 is
    // small enough to switch to the exponent form.
    const std::pair<float, const char*> floats[] = {
        {0.5f, "0.5"},         {2.75f, "2.75"},      {1e7f, "1e+007"},    {100000.0f, "100000"},
        {1234567.0f, "1.23457e+006"}, {0.0001f, "0.0001"}, {0.00001f, "1e-005"}, {-1.5f, "-1.5"},
        {0.0f, "0"},           {1e30f, "1e+030"},    {3.0f, "3"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(floatToString(value), text) << value;
}

TEST(TextSplit, SplitByCharCases) {
    struct Case {
        const char* text;
        char separator;
        bool drop;
        std::vector<std::string> parts;
    };
    // With drop set the separator disappears; without it, it stays at the end of its part, so
    // "a,b," gives "a," and "b,". A leading or doubled separator produces an empty part, but one
    // at the very end does not.
    const Case cases[] = {
        {"a  b", ' ', true, {"a", "", "b"}},
        {"a ", ' ', true, {"a"}},
        {" a", ' ', true, {"", "a"}},
        {"", ' ', true, {}},
        {"abc", ' ', true, {"abc"}},
        {"a,b,", ',', false, {"a,", "b,"}},
        {"1|2 3||4", '|', true, {"1", "2 3", "", "4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(splitByChar(c.text, c.separator, c.drop), c.parts) << c.text;

    // The Into form appends: what the vector already held stays in front.
    std::vector<std::string> into{"keep"};
    splitByCharInto("x y", ' ', true, into);
    EXPECT_EQ(into, (std::vector<std::string>{"keep", "x", "y"}));
}

TEST(TextSplit, SplitByStringAndSlashes) {
    EXPECT_EQ(splitByString("gameplay::buy::hint", "::"),
              (std::vector<std::string>{"gameplay", "buy", "hint"}));
    // Two separators in a row enclose one empty part, while the final one adds none.
    EXPECT_EQ(splitByString("a::::b::", "::"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitByString("::a", "::"), (std::vector<std::string>{"", "a"}));
    EXPECT_TRUE(splitByString("", "::").empty());
    // An empty separator splits nothing and returns the text whole.
    EXPECT_EQ(splitByString("a:b", ""), (std::vector<std::string>{"a:b"}));

    std::string path = "data\\share\\a.xml";
    // The caller's string is changed in place as well as returned, which the next check confirms.
    EXPECT_EQ(toForwardSlashes(path), "data/share/a.xml");
    EXPECT_EQ(path, "data/share/a.xml");
}

// Turns a variable argument call into a va_list for vformatWide. The answer pointer is the last
// named parameter, so va_start begins right after it, with the directives' own arguments.
std::wstring format(std::size_t capacity, const wchar_t* fmt, int* answer, ...) {
    // One element more than the stated capacity, so that there is a real buffer even for capacity
    // 0.
    std::vector<wchar_t> buffer(capacity + 1, L'#');
    va_list arguments;
    va_start(arguments, answer);
    *answer = vformatWide(capacity, buffer.data(), fmt, arguments);
    va_end(arguments);
    // With capacity 0 no terminator can have been written, so the buffer is not read as a string.
    return capacity == 0 ? std::wstring() : std::wstring(buffer.data());
}

TEST(WideFormatter, Directives) {
    int n = 0;
    struct IntCase {
        const wchar_t* format;
        int value;
        const wchar_t* text;
    };
    // A character the formatter does not know ends the directive: the percent sign and what was
    // read so far vanish and the rest is copied, so "%-5d" prints "-5d" and "[%0*i]" prints
    // "[*i]". Width includes the minus sign, as in "-07", never cuts a longer number, and
    // precision has no effect on integers.
    const IntCase ints[] = {
        {L"%05d", 42, L"00042"}, {L"%-5d", 42, L"-5d"},  {L"%d%%", 7, L"7%"},   {L"%d", -42, L"-42"},
        {L"%03d", -7, L"-07"},   {L"%4d", -7, L"  -7"},  {L"%i", 0, L"0"},      {L"%ld", 12, L"12"},
        {L"%2d", 123, L"123"},   {L"%x", 1, L"x"},       {L"%.3d", 5, L"5"},
        {L"%d", -2147483647 - 1, L"-2147483648"},        {L"[%0*i]", 5, L"[*i]"},
    };
    for (const IntCase& c : ints) {
        EXPECT_EQ(format(64, c.format, &n, c.value), c.text) << c.format;
        // The answer is the number of characters written, without the terminator.
        EXPECT_EQ(n, static_cast<int>(std::wcslen(c.text))) << c.format;
    }

    EXPECT_EQ(format(64, L"%5s|%s", &n, L"ab", L"cd"), L"   ab|cd");
    EXPECT_EQ(format(64, L"%05s", &n, L"ab"), L"   ab");  // zeros never pad text
    EXPECT_EQ(format(64, L"%ls!", &n, L"\u00e9t\u00e9"), L"\u00e9t\u00e9!");
    EXPECT_EQ(format(64, L"%.2f s", &n, 3.14159), L"3.14 s");
    // -2.25 lies exactly halfway and is rounded to the even digit, giving -2.2; two spaces fill
    // the width of 6.
    EXPECT_EQ(format(64, L"%6.1f", &n, -2.25), L"  -2.2");
    EXPECT_EQ(format(64, L"%lf", &n, 0.5), L"0.500000");
    EXPECT_EQ(format(64, L"100%%", &n), L"100%");
    EXPECT_EQ(n, 4);
    EXPECT_EQ(format(64, L"%u", &n, 3000000000u), L"3000000000");
}

TEST(WideFormatter, BufferLimitsAndNullArguments) {
    int n = 0;
    // Capacity includes the terminator, so 4 leaves room for three characters. "abcdef" is cut to
    // "abc" and answers -1, while "abc" fits exactly and answers 3.
    EXPECT_EQ(format(4, L"abcdef", &n), L"abc");
    EXPECT_EQ(n, -1);
    EXPECT_EQ(format(4, L"abc", &n), L"abc");
    EXPECT_EQ(n, 3);
    // Numbers are cut in the middle like plain text, so a caller has to look for -1 before
    // trusting the digits.
    EXPECT_EQ(format(4, L"%d", &n, 123456), L"123");
    EXPECT_EQ(n, -1);
    EXPECT_EQ(format(6, L"%s", &n, L"long text"), L"long ");
    EXPECT_EQ(n, -1);
    EXPECT_EQ(format(5, L"%f", &n, 1.0), L"1.00");
    EXPECT_EQ(n, -1);
    // Capacity 1 holds just the terminator: the text is empty but still ended.
    EXPECT_EQ(format(1, L"abc", &n), L"");
    EXPECT_EQ(n, -1);

    // A null string stops the call at once; what was written before stays terminated.
    EXPECT_EQ(format(16, L"ab%sc", &n, static_cast<const wchar_t*>(nullptr)), L"ab");
    // The answer is 0 here, not the two characters already in the buffer, and differs from the -1
    // of a cut text.
    EXPECT_EQ(n, 0);

    wchar_t untouched[4] = {L'x', L'y', L'z', 0};
    // Capacity 0 and a null format both answer 0 without touching the buffer, so its old content
    // is still there.
    EXPECT_EQ(formatWide(0, untouched, L"abc"), 0);
    EXPECT_EQ(formatWide(4, untouched, nullptr), 0);
    EXPECT_EQ(std::wstring(untouched), L"xyz");

    wchar_t buffer[32];
    EXPECT_EQ(formatWide(32, buffer, L"%s: %d", L"Level", 3), 8);
    EXPECT_EQ(std::wstring(buffer), L"Level: 3");
}

// Formats whose directives do not match their arguments, as a translated text may: each
// directive without an argument of its kind writes nothing, the rest of the format still comes
// out, and later directives keep their own arguments.
TEST(WideFormatter, TypedArgumentsThatDoNotMatchTheFormat) {
    wchar_t buffer[64];
    struct Case {
        const wchar_t* expected;
        int answer;
    };
    // The formatWide call is an argument of check, so it has filled the shared buffer before this
    // body compares it.
    auto check = [&](const Case& c, int answer) {
        EXPECT_EQ(std::wstring(buffer), c.expected);
        EXPECT_EQ(answer, c.answer) << c.expected;
    };
    check({L"Score: ", 7}, formatWide(64, buffer, L"Score: %d"));                       // missing
    check({L"Score:  pts", 11}, formatWide(64, buffer, L"Score: %s pts", 42));          // a number for a text
    // The mismatched directive still uses up its argument: "name" is skipped by the first %d, and
    // the second one gets 5.
    check({L"[] 5", 4}, formatWide(64, buffer, L"[%d] %d", L"name", 5));                // a text for a number
    check({L"a  b", 4}, formatWide(64, buffer, L"a %f b", 3));                          // an integer for a real
    check({L"x=", 2}, formatWide(64, buffer, L"x=%d", 2.5));                             // a real for an integer
    // The minus sign in the result is the literal one from the format; -3 itself writes nothing.
    check({L"-", 1}, formatWide(64, buffer, L"-%u", -3));                               // no unsigned form
    // An unsigned argument is accepted by %d when its value can be shown, as with 4u here.
    check({L"Anna has 3 of 4", 15}, formatWide(64, buffer, L"%s has %d of %d", L"Anna", 3, 4u));
    // An empty text is not a null one: it writes nothing and the format goes on to its end.
    check({L"ab", 2}, formatWide(64, buffer, L"a%sb%s", std::wstring(), L""));
    check({L"only 1", 6}, formatWide(64, buffer, L"only %d", 1, L"extra", 2.0));        // extras are ignored

    // Every integer type and enumerations, at their limits.
    enum Small { SEVEN = 7 };
    // No length prefix is needed, because the argument's own type tells its size. The count is 1 +
    // 20 + 20 + 1 digits and signs plus three spaces, 45 in all.
    check({L"7 -9223372036854775808 18446744073709551615 1", 45},
          formatWide(64, buffer, L"%d %d %u %d", SEVEN, INT64_MIN, UINT64_MAX, true));
    check({L"0.250 s", 7}, formatWide(64, buffer, L"%.3f s", 0.25f));
    // A null text still ends the call, as with C arguments.
    check({L"ab", 0}, formatWide(64, buffer, L"ab%sc", static_cast<const wchar_t*>(nullptr)));
}

TEST(TextTime, FormatTime) {
    // Hours appear only from 3600 seconds on: 3725 is 1 hour, 2 minutes and 5 seconds. Fractions
    // are cut and not rounded, so 3599.99 stays at 59:59, and hours may grow past two digits.
    const std::pair<double, const wchar_t*> cases[] = {
        {3725.0, L"01:02:05"}, {125.0, L"02:05"},   {59.9, L"00:59"},     {0.0, L"00:00"},
        {3600.0, L"01:00:00"}, {3599.99, L"59:59"}, {36000.0, L"10:00:00"}, {360000.0, L"100:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(formatTime(seconds), text) << seconds;
}

TEST(TextNames, HotSpotsAndPlatforms) {
    const std::pair<const char*, ZEM::ZE_HOT_SPOT> spots[] = {
        {"HS_UL", ZEM::HS_UL},   {"HS_MU", ZEM::HS_MU},  {"HS_UR", ZEM::HS_UR}, {"HS_ML", ZEM::HS_ML},
        {"HS_MID", ZEM::HS_MID}, {"HS_MR", ZEM::HS_MR},  {"HS_DL", ZEM::HS_DL}, {"HS_MD", ZEM::HS_MD},
        {"HS_DR", ZEM::HS_DR},   {"hs_ul", ZEM::HS_MID}, {"HS_MIDDLE", ZEM::HS_MID},
        {"", ZEM::HS_MID},       {" HS_DR", ZEM::HS_MID},
    };
    // Names must match exactly, including case and spaces; anything else, even an empty text,
    // falls back to HS_MID.
    for (const auto& [name, spot] : spots) EXPECT_EQ(parseHotSpot(name), spot) << name;

    const std::pair<const char*, ZEM::ZE_PLATFORM> platforms[] = {
        {"O", ZEM::PLATFORM_O},      {"osx", ZEM::PLATFORM_O}, {"I", ZEM::PLATFORM_I}, {"ios", ZEM::PLATFORM_I},
        {"A", ZEM::PLATFORM_A},      {"a", ZEM::PLATFORM_A},   {"W", ZEM::PLATFORM_NONE},
        {"", ZEM::PLATFORM_NONE},    {"0", ZEM::PLATFORM_NONE},
    };
    // Unknown texts give PLATFORM_NONE, and the digit 0 is not taken for the letter O.
    for (const auto& [text, platform] : platforms) EXPECT_EQ(parsePlatform(text), platform) << text;
}

TEST(TextNames, PointLists) {
    // A part without two numbers, here "5", still yields a point, at 0, 0, so later points keep
    // their index. A third number in a part is ignored.
    const std::vector<ZEM::ZS_POINT> points = parsePointList("1 2|-3 40|5|7 8 9");
    ASSERT_EQ(points.size(), 4u);
    const int expected[4][2] = {{1, 2}, {-3, 40}, {0, 0}, {7, 8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(points[i].x, expected[i][0]) << i;
        EXPECT_EQ(points[i].y, expected[i][1]) << i;
    }
    EXPECT_TRUE(parsePointList("").empty());
}

TEST(TextWide, Utf8RoundTrip) {
    const std::string utf8 = "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x99\x82";  // A, e-acute, euro, emoji
    const std::wstring wide = utf8ToWide(utf8);
    // Ten bytes in sequences of 1, 2, 3 and 4 become four characters, the emoji being a single one
    // because wchar_t has 32 bits here.
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_EQ(wide[1], 0xe9);
    EXPECT_EQ(wide[2], 0x20ac);
    EXPECT_EQ(static_cast<std::uint32_t>(wide[3]), 0x1f642u);
    EXPECT_EQ(wideToUtf8(wide), utf8);
    EXPECT_EQ(utf8ToWide(""), L"");
    // Broken sequences are dropped, the rest survives.
    EXPECT_EQ(utf8ToWide("\xff\xfe abc\xe2\x82"), L" abc");
}

TEST(RandomState, SequenceFromZero) {
    // The state is a global that other code may have advanced, so the sequence starts from a set
    // value. Each step multiplies by 1664525 and adds 1013904223 modulo 2 to the power 32, so from
    // 0 the first answer is the added constant itself.
    gRandomState = 0;
    const std::uint32_t expected[] = {1013904223u, 1196435762u, 3519870697u, 2868466484u};
    for (std::uint32_t value : expected) EXPECT_EQ(nextRandomState(), value);
    // The value returned is the whole new state, with nothing held back.
    EXPECT_EQ(gRandomState, expected[3]);
}

// The box's text: the game's language once its string table is set, English before that and
// for a key the table lacks; the file named in the first line.
TEST(FatalLoadError, TextsComeFromTheStringTableOrEnglish) {
    ZCStringTable table;
    table.entries = {{"load_error_text", "Datei \"%s\" fehlt."}, {"load_error_hint", "Bitte neu installieren."}};
    ZCStringTable partial;
    partial.entries = {{"load_error_hint", "Reinstall, please."}};
    // This text has no %s to receive the file name, so the name is expected in quotes after it.
    ZCStringTable noPlace;
    noPlace.entries = {{"load_error_text", "Broken file:"}};
    const struct {
        const ZCStringTable* table;
        const char* text;
    } cases[] = {
        {nullptr,
         "The game could not load \"Resources/data/share/main/other/store.xml\".\n"
         "The file is missing or broken. Installing the game again may mend it."},
        {&table, "Datei \"Resources/data/share/main/other/store.xml\" fehlt.\nBitte neu installieren."},
        {&partial, "The game could not load \"Resources/data/share/main/other/store.xml\".\nReinstall, please."},
        {&noPlace,
         "Broken file: \"Resources/data/share/main/other/store.xml\"\n"
         "The file is missing or broken. Installing the game again may mend it."},
    };
    for (const auto& c : cases) {
        // The two lines are looked up separately: the partial table replaces just the hint and
        // leaves the first line in English. The space in the resource name becomes a slash in the
        // path shown.
        setFatalLoadStrings(c.table);
        EXPECT_EQ(fatalLoadText("data/share/main/other store.xml"), c.text);
    }
    // The tables are locals of this test, so the setting is cleared before they go. The test that
    // follows also expects the English text.
    setFatalLoadStrings(nullptr);
    // With no path to show, the message names the setting that should have supplied one.
    EXPECT_EQ(fatalLoadPlace("", "edition.gameplay"), "the file the setting \"edition.gameplay\" names");
}

TEST(FatalLoadErrorDeathTest, ShowsTheFileAndExitsWith255) {
    // In this style the child process runs the test binary afresh instead of only forking, which
    // matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is a regular expression matched against standard error, hence the escaped dots.
    // The path comes first, followed by the same text that fatalLoadText builds.
    EXPECT_EXIT(fatalLoadError("data missing.xml"), testing::ExitedWithCode(255),
                "Resources/data/missing\\.xml: The game could not load \"Resources/data/missing\\.xml\"\\.\n"
                "The file is missing or broken");
}

}  // namespace
