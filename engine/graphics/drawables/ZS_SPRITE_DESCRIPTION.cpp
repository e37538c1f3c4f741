/*
 * Turns one sprite element into optional values and applies none of them. Everything is read from
 * direct children, with one attribute as the fallback for the texture name.
 */
#include "engine/graphics/drawables/ZS_SPRITE_DESCRIPTION.h"

#include "engine/graphics/drawables/DescriptionNumbers.h"

namespace ZEM {

namespace {

template <size_t N>
std::optional<std::array<float, N>> childNumbers(pugi::xml_node element, const char* name) {
    // A missing child and one whose text parseFloats rejects both come back as nullopt, so the
    // caller cannot tell them apart.
    const pugi::xml_node child = element.child(name);
    if (!child) return std::nullopt;
    std::array<float, N> v{};
    if (!parseFloats(child.child_value(), v.data(), N)) return std::nullopt;
    return v;
}

}  // namespace

bool ZS_SPRITE_DESCRIPTION::read(pugi::xml_node element) {
    *this = ZS_SPRITE_DESCRIPTION();
    if (!element) return false;
    // A FILE child that is present but empty still wins, and TEXTURE is not consulted.
    if (pugi::xml_node file = element.child("FILE"))
        texture = file.child_value();
    else
        texture = element.attribute("TEXTURE").as_string();
    if (pugi::xml_node hs = element.child("HOT_SPOT")) hotSpot = std::string(hs.child_value());
    position = childNumbers<2>(element, "POS");
    transform = childNumbers<12>(element, "TRANSFORM");
    size = childNumbers<2>(element, "SIZE");
    if (pugi::xml_node c = element.child("COLOR")) {
        uint32_t argb = 0xffffffffu;
        // White is set again in case the failed read has already changed argb.
        if (!desc::readDecimalArgb(c.child_value(), argb)) argb = 0xffffffffu;
        color = argb;
    }
    texel = childNumbers<4>(element, "TEXEL");
    return true;
}

}  // namespace ZEM
