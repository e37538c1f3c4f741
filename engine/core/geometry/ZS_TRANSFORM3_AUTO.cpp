/*
 * Loads a transform from an XML element and lets screen fractions replace its x and y. The pixel
 * position is worked out once during load, so a later change of screen size does not move it.
 */
#include "engine/core/geometry/ZS_TRANSFORM3_AUTO.h"

#include "engine/core/text/ZTextUtils.h"

namespace ZEM {

namespace {
const char* const kAutoX = "auto_x";
const char* const kAutoY = "auto_y";

float leadingNumber(const char* text) {
    float value = 0.0f;
    tryParseFloat(text, value);
    return value;
}
}  // namespace

ZS_TRANSFORM3_AUTO& ZS_TRANSFORM3_AUTO::operator=(const ZS_TRANSFORM3_AUTO& other) {
    ZS_TRANSFORM3::operator=(other);
    autoX = other.autoX;
    autoY = other.autoY;
    return *this;
}

void ZS_TRANSFORM3_AUTO::load(const pugi::xml_node& element, int screenWidth, int screenHeight) {
    // Must come before the attributes, which overwrite its x and y: auto_x 0.5 on a width of 800
    // gives x = 400 whatever the text says.
    parse(element.child_value());
    if (const pugi::xml_attribute x = element.attribute(kAutoX)) {
        autoX = leadingNumber(x.value());
        position.x = static_cast<float>(screenWidth) * autoX;
    }
    if (const pugi::xml_attribute y = element.attribute(kAutoY)) {
        autoY = leadingNumber(y.value());
        position.y = static_cast<float>(screenHeight) * autoY;
    }
}

}  // namespace ZEM
