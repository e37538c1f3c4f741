/*
 * Turns an emitter element into optional values, so that a loader can tell a setting left out from
 * one given as zero. General settings come from attributes, the values over a particle's life from
 * child elements. The result of read() depends only on the texture attribute and the end colour;
 * other gaps show only as empty optionals.
 */
#include "engine/graphics/particles/ZS_EMITTER_DESCRIPTION.h"

#include "engine/graphics/drawables/DescriptionNumbers.h"

namespace ZEM {

namespace {

// Gives both numbers or none: text that parseFloats() rejects looks the same as a missing setting.
std::optional<ZS_EMITTER_DESCRIPTION::Pair> readPair(const char* text) {
    float v[2];
    if (!parseFloats(text, v, 2)) return std::nullopt;
    return ZS_EMITTER_DESCRIPTION::Pair{v[0], v[1]};
}

std::optional<float> childNumber(pugi::xml_node element, const char* name) {
    const pugi::xml_node child = element.child(name);
    // Only a missing child gives an empty result; a child without text still goes through the
    // number conversion.
    if (!child) return std::nullopt;
    return desc::leadingFloat(child.child_value());
}

std::optional<uint32_t> childColour(pugi::xml_node element, const char* name) {
    const pugi::xml_node child = element.child(name);
    if (!child) return std::nullopt;
    return parseHex(child.child_value());
}

}  // namespace

bool ZS_EMITTER_DESCRIPTION::read(pugi::xml_node element) {
    *this = ZS_EMITTER_DESCRIPTION();
    const pugi::xml_attribute textureAttr = element.attribute("texture");
    // Everything is at its defaults here, so nothing from an earlier read survives.
    if (!textureAttr) return false;
    hasTexture = true;
    texture = textureAttr.value();

    if (pugi::xml_attribute a = element.attribute("multiply")) additive = a.as_bool();
    if (pugi::xml_attribute a = element.attribute("maxCount")) maxCount = parseInt(a.value());
    if (pugi::xml_attribute a = element.attribute("spreadAngle")) spreadAngle = desc::leadingFloat(a.value());
    if (pugi::xml_attribute a = element.attribute("frequency")) frequency = desc::leadingFloat(a.value());
    if (pugi::xml_attribute a = element.attribute("gravity")) gravity = readPair(a.value());
    if (pugi::xml_attribute a = element.attribute("area")) {
        // The count of numbers picks the shape: "40" is a disc of radius 40, "200 100" a rectangle
        // 200 wide and 100 high. Further numbers are ignored.
        const auto parts = desc::splitAtSpaces(a.value());
        if (parts.size() == 1) {
            area = AREA_DISC;
            areaRadius = desc::leadingFloat(parts[0]);
        } else if (parts.size() >= 2) {
            area = AREA_RECT;
            areaSize = {desc::leadingFloat(parts[0]), desc::leadingFloat(parts[1])};
        }
    }
    lifetime = childNumber(element, "lifetime");
    if (pugi::xml_node v = element.child("velocity")) velocity = readPair(v.child_value());
    tangent = childNumber(element, "tangent");
    radial = childNumber(element, "radial");
    startSize = childNumber(element, "startSize");
    endSize = childNumber(element, "endSize");
    startColor = childColour(element, "startColor");
    averColor = childColour(element, "averColor");
    endColor = childColour(element, "endColor");
    return endColor.has_value();
}

}  // namespace ZEM
