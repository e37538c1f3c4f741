/*
 * Converts one incoming value into every form the property holds. A setter that reports the change
 * does so last, so the change function finds all forms already updated. Numbers are converted
 * arithmetically; strings are parsed, by a short path for plain decimals and by the general
 * readers for everything else.
 */
#include "engine/core/events/ZCProperty.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/text/ZTextUtils.h"

namespace {

// Float to integer conversions that stay defined for every value (NaN reads 0).
std::int32_t truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    // The largest int32 has no exact float, so the bound is 2^31 itself; from there on the cast
    // would be undefined.
    if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Goes through 64 bits so that negative and large values wrap instead of saturating: -1.0f gives
// 4294967295 and 4294967296.0f gives 0.
std::uint32_t lowBitsOfTruncation(float value) {
    if (std::isnan(value)) return 0;
    std::int64_t wide = 0;
    if (value >= 9223372036854775808.0f)
        wide = std::numeric_limits<std::int64_t>::max();
    else if (value <= -9223372036854775808.0f)
        wide = std::numeric_limits<std::int64_t>::min();
    else
        wide = static_cast<std::int64_t>(value);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide));
}

}  // namespace

void ZCProperty::setBool(bool value) {
    intValue = value ? 1 : 0;
    uintValue = value ? 1u : 0u;
    floatValue = value ? 1.0f : 0.0f;
    text = boolToString(value);
    vector = {};
}

void ZCProperty::setInt(std::int32_t value) {
    intValue = value;
    uintValue = static_cast<std::uint32_t>(value);
    // A float holds 24 significant bits, so 16777217 becomes 16777216 here while the integer forms
    // stay exact.
    floatValue = static_cast<float>(value);
    text = intToString(value);
    vector = {};
    changed();
}

void ZCProperty::setUInt(std::uint32_t value) {
    intValue = static_cast<std::int32_t>(value);
    uintValue = value;
    floatValue = static_cast<float>(value);
    text = uintToString(value);
    vector = {};
    changed();
}

void ZCProperty::setFloat(float value) {
    intValue = truncateToInt(value);
    uintValue = lowBitsOfTruncation(value);
    floatValue = value;
    text = floatToString(value);
    vector = {};
    changed();
}

void ZCProperty::setString(const std::string& value) {
    // The common cases, counts, flags and times (up to nine digits, then maybe a fraction),
    // without the stream reads: the forms are the ones the readers below give such a text (the
    // whole number before the point, the float correctly rounded as strtof rounds it).
    const std::size_t point = value.find('.');
    const std::size_t whole = point == std::string::npos ? value.size() : point;
    // Without a point, both sides of the digit comparison are npos. "12.5" passes with whole = 2;
    // "12.", ".5", "-3" and ten-digit numbers go to the readers below. Nine digits reach 999999999
    // at most, so number cannot overflow.
    if (whole >= 1 && whole <= 9 && value.find_first_not_of("0123456789") == point &&
        (point == std::string::npos ||
         (point + 1 < value.size() && value.find_first_not_of("0123456789", point + 1) == std::string::npos))) {
        std::int32_t number = 0;
        for (std::size_t i = 0; i < whole; ++i) number = number * 10 + (value[i] - '0');
        float real = static_cast<float>(number);
        if (point != std::string::npos) std::from_chars(value.data(), value.data() + value.size(), real);
        intValue = number;
        uintValue = static_cast<std::uint32_t>(number);
        floatValue = real;
        text = value;
        vector = {};
        changed();
        return;
    }
    // Zeroed first because the parse results are ignored: a reader that writes nothing leaves 0.
    intValue = 0;
    tryParseInt(value, intValue);
    uintValue = 0;
    tryParseUInt(value, uintValue);
    floatValue = 0.0f;
    tryParseFloat(value, floatValue);
    text = value;
    vector = {};
    vector.parse(value);
    changed();
}

void ZCProperty::changed() {
    if (changeFunction != nullptr) changeFunction(owner, this);
}
