/*
 * Fills a font reference from the attributes of an element; an absent colour or hot spot leaves
 * the member's earlier value.
 */
#include "engine/graphics/fonts/ZCFontStyle.h"

#include "engine/core/geometry/ZS_COLOR.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"

bool ZCFontStyle::load(pugi::xml_node element, const ZCFontRegistry* registry) {
    if (!element) return false;
    const pugi::xml_attribute fntName = element.attribute("fntName");
    if (!fntName) return false;
    name = fntName.value();
    if (pugi::xml_attribute c = element.attribute("fntColor")) {
        ZEM::ZS_COLOR parsed;
        parsed.parseHex(c.value());
        color = parsed.toU32();
    }
    if (pugi::xml_attribute hs = element.attribute("fntHotSpot")) hotSpot = parseHotSpot(hs.value());
    // The pointer is borrowed: the registry deletes the font. A null registry counts as not found
    // and clears any earlier font.
    font = registry ? registry->find(name) : nullptr;
    return font != nullptr;
}
