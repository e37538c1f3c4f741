#pragma once
// One glyph of a registry font (`ZCFont`): its size, offsets and advance in pixels, its corners
// in the page texture and the kerning amounts against the code points that may precede it.
#include <map>

class ZCFont;

namespace ZEM {

struct ZS_FONT_GLYPH {
    // No single font owns a glyph: the fonts that load one description share its glyphs.
    ::ZCFont* font = nullptr;
    int width = 10;
    int height = 10;
    int xoffset = 0;
    int yoffset = 0;
    int xadvance = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    std::map<unsigned, int> kerning;  // preceding code point -> amount in pixels

    bool operator==(const ZS_FONT_GLYPH&) const = default;

    // The kerning amount after `previous` (0 when the pair has none).
    int kerningAfter(unsigned previous) const {
        const auto it = kerning.find(previous);
        return it == kerning.end() ? 0 : it->second;
    }
};

}  // namespace ZEM
