#include "engine/graphics/fonts/ZS_FONT_DESCRIPTION.h"

namespace ZEM {

namespace {

// Pixel metrics of a glyph are kept within a million either way, so that sums of them over a
// text (positions, widths, advances) stay far inside the int range whatever a file says.
constexpr int kMetricLimit = 1000000;

int metric(pugi::xml_attribute a, int fallback) {
    const int v = a.as_int(fallback);
    return v > kMetricLimit ? kMetricLimit : v < -kMetricLimit ? -kMetricLimit : v;
}

}  // namespace

bool ZS_FONT_DESCRIPTION::read(pugi::xml_node root) {
    *this = ZS_FONT_DESCRIPTION();
    if (!root) return false;
    face = root.child("info").attribute("face").as_string();
    const pugi::xml_node common = root.child("common");
    lineHeight = metric(common.attribute("lineHeight"), 0);
    base = metric(common.attribute("base"), 0);
    scaleW = metric(common.attribute("scaleW"), 0);
    scaleH = metric(common.attribute("scaleH"), 0);
    pageFile = root.child("pages").first_child().attribute("file").as_string();

    for (pugi::xml_node c = root.child("chars").first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        Glyph g;
        g.id = c.attribute("id").as_uint();
        g.x = metric(c.attribute("x"), g.x);
        g.y = metric(c.attribute("y"), g.y);
        g.width = metric(c.attribute("width"), g.width);
        g.height = metric(c.attribute("height"), g.height);
        g.xoffset = metric(c.attribute("xoffset"), g.xoffset);
        g.yoffset = metric(c.attribute("yoffset"), g.yoffset);
        g.xadvance = metric(c.attribute("xadvance"), g.xadvance);
        glyphs.push_back(g);
    }
    for (pugi::xml_node k = root.child("kernings").first_child(); k; k = k.next_sibling()) {
        if (k.type() != pugi::node_element) continue;
        kernings.push_back({k.attribute("first").as_uint(), k.attribute("second").as_uint(),
                            metric(k.attribute("amount"), 0)});
    }
    return true;
}

}  // namespace ZEM
