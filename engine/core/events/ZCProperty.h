#pragma once
// One value held in every form at once, so a reader takes the form it needs without converting:
// signed int, unsigned int, float, text, and a pair of floats read from the text. Each setter
// fills all forms; all but setBool then tell the owner through the change function.
#include <cstdint>
#include <string>

#include "engine/core/geometry/ZS_VECTOR2.h"

class ZCProperty {
public:
    using ChangeFunction = void (*)(void* owner, ZCProperty* property);

    std::int32_t intValue = 0;
    std::uint32_t uintValue = 0;
    float floatValue = 0.0f;
    std::string text;
    ZEM::ZS_VECTOR2 vector;  // 0, 0 unless the text holds two space-separated numbers
    void* owner = nullptr;   // the owning map; null outside a map
    ChangeFunction changeFunction = nullptr;

    // 1/0 in every number form, "1"/"0" as text. Sends no change.
    void setBool(bool value);
    void setInt(std::int32_t value);
    void setUInt(std::uint32_t value);
    // Int truncated toward zero (saturated when out of range), unsigned the low 32 bits of the
    // value truncated to 64 bits, text with six significant digits.
    void setFloat(float value);
    // Each number form is the leading number of the text (0 when there is none).
    void setString(const std::string& value);

private:
    void changed();
};
