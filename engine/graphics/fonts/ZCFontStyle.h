#pragma once
// A widget's or window's reference to a registered font, with its own colour and hot spot,
// read from the attributes "fntName" (required), "fntColor" (hexadecimal AARRGGBB) and
// "fntHotSpot" (an HS_* name).
#include <pugixml.hpp>

#include <cstdint>
#include <string>

class ZCFont;
class ZCFontRegistry;

class ZCFontStyle {
public:
    // Reads the reference from `element` and looks the font up in `registry`; false without
    // an element, without "fntName" or when the font is not registered (name, colour and hot
    // spot are kept then).
    bool load(pugi::xml_node element, const ZCFontRegistry* registry);

    ZCFont* font = nullptr;
    std::string name;
    uint32_t color = 0xffffffffu;
    int hotSpot = 4;
};
