#pragma once
// One glyph of the line and list boxes' bitmap font (`ZCBitmapFont`): its corners as fractions
// of the page texture and its size, offsets and advance in pixels.
namespace ZEM {

struct ZS_BITMAP_GLYPH {
    unsigned code = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
};

}  // namespace ZEM
