#pragma once
// The BMFont-style XML description of a bitmap font, as both font classes read it: the root
// element's "info" (face), "common" (lineHeight, base, scaleW, scaleH), the first "pages" child
// ("file"), the glyphs of "chars" (any element name) and the pairs of "kernings".
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace ZEM {

struct ZS_FONT_DESCRIPTION {
    struct Glyph {
        unsigned id = 0;
        int x = 0, y = 0;
        int width = 10, height = 10;  // kept when a glyph leaves them out
        int xoffset = 0, yoffset = 0, xadvance = 0;
    };
    struct Kerning {
        unsigned first = 0, second = 0;
        int amount = 0;
    };

    std::string face;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;  // 0 when the description does not give it
    int scaleH = 0;
    std::string pageFile;
    std::vector<Glyph> glyphs;
    std::vector<Kerning> kernings;

    // Reads the description below `root`; false only for an empty node. Missing parts stay
    // empty or 0.
    bool read(pugi::xml_node root);
};

}  // namespace ZEM
