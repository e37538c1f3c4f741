/*
 * Reads the optional animation settings of a sprite element, leaving those not given empty so that
 * a caller can tell them from given ones.
 */
#include "engine/graphics/drawables/ZS_ANIMATION_DESCRIPTION.h"

#include "engine/graphics/drawables/DescriptionNumbers.h"

namespace ZEM {

// Old values are cleared first, so after false every field is empty.
bool ZS_ANIMATION_DESCRIPTION::read(pugi::xml_node element) {
    *this = ZS_ANIMATION_DESCRIPTION();
    const pugi::xml_node anim = element.child("ANIMATION");
    if (!anim) return false;
    if (pugi::xml_attribute a = anim.attribute("loop")) loop = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("flip")) flip = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("ping_pong")) pingPong = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("reverese")) reverese = a.as_bool();
    if (pugi::xml_attribute a = anim.attribute("grid")) {
        const auto parts = desc::splitAtSpaces(a.value());
        // A grid with a single number is ignored, which keeps columns and rows set together; parts
        // after the second are dropped.
        if (parts.size() >= 2) {
            columns = parseInt(parts[0]);
            rows = parseInt(parts[1]);
        }
    }
    if (pugi::xml_attribute a = anim.attribute("frames")) frames = parseInt(a.value());
    if (pugi::xml_attribute a = anim.attribute("fps")) fps = desc::leadingFloat(a.value());
    return true;
}

}  // namespace ZEM
