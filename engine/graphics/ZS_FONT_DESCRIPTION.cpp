/*
 * Reads a font's XML description into plain fields, a glyph list and a kerning list. Missing
 * elements need no checks, because a null pugixml node answers lookups with null nodes and
 * attributes, which then give defaults.
 */
#include "engine/graphics/ZS_FONT_DESCRIPTION.h"

namespace ZEM {

bool ZS_FONT_DESCRIPTION::read(pugi::xml_node root) {
    *this = ZS_FONT_DESCRIPTION();
    // The reset comes first, so a null root leaves an empty description instead of the previous
    // font's.
    if (!root) return false;
    face = root.child("info").attribute("face").as_string();
    const pugi::xml_node common = root.child("common");
    lineHeight = common.attribute("lineHeight").as_int();
    base = common.attribute("base").as_int();
    scaleW = common.attribute("scaleW").as_int();
    scaleH = common.attribute("scaleH").as_int();
    pageFile = root.child("pages").first_child().attribute("file").as_string();

    // Element names are not checked: every element under "chars" becomes a glyph, in file order.
    for (pugi::xml_node c = root.child("chars").first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        Glyph g;
        g.id = c.attribute("id").as_uint();
        // The field's own initial value is passed as the default, so an absent attribute leaves it
        // as it was.
        g.x = c.attribute("x").as_int(g.x);
        g.y = c.attribute("y").as_int(g.y);
        g.width = c.attribute("width").as_int(g.width);
        g.height = c.attribute("height").as_int(g.height);
        g.xoffset = c.attribute("xoffset").as_int(g.xoffset);
        g.yoffset = c.attribute("yoffset").as_int(g.yoffset);
        g.xadvance = c.attribute("xadvance").as_int(g.xadvance);
        glyphs.push_back(g);
    }
    for (pugi::xml_node k = root.child("kernings").first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        kernings.push_back({k.attribute("first").as_uint(), k.attribute("second").as_uint(),
                            k.attribute("amount").as_int()});
    }
    return true;
}

}  // namespace ZEM
