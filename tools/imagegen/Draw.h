#pragma once
// The drawing toolkit every picture family draws with: shapes given as inside tests, the palette
// of the design notes, colour mixing, frame strips and buttons, and writing (FreeType's digits,
// the puzzle's own cell letters). Everything is computed from integers and fixed formulas.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <utility>
#include <vector>

#include "Image.h"

namespace imagegen {

const double kPi = 3.14159265358979323846;
// The face of the numbers drawn into pictures (the hint count), as tools/fontgen renders it.
const char* const kBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// --- shapes: inside tests over picture coordinates --------------------------------------------

bool inRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r);
bool inStar(double x, double y, double cx, double cy, double outer, double inner, int points, double turn);
// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
double segmentDistance(double x, double y, double ax, double ay, double bx, double by);
// Even-odd test against a closed polygon of (x, y) pairs.
bool inPolygon(double x, double y, const std::vector<std::pair<double, double>>& points);
// A five-pointed star with straight edges, one point upwards.
bool inFivePointStar(double u, double v, double cx, double cy, double outer);
bool inCircle(double u, double v, double cx, double cy, double r);
// The heart, the hint's bulb and a coin with its ring, over u and v from -1 to 1 (v downwards).
bool inHeart(double u, double v, double scale);
bool inBulb(double u, double v);
bool inCoin(double u, double v, double cx, double cy, double r);

// --- colours --------------------------------------------------------------------------------

// The palette of the design notes.
const Rgba kBackdrop{0x2B, 0x2D, 0x3A, 255}, kPanel{0x35, 0x36, 0x42, 255}, kPanelEdge{0x4A, 0x4C, 0x5C, 255},
    kAccent{0x5F, 0x91, 0xD7, 255}, kText{0xF2, 0xF2, 0xF2, 255}, kTextDim{0xA9, 0xAB, 0xB8, 255},
    kPaper{0xEB, 0xE8, 0xDC, 255}, kInk{0x34, 0x3C, 0x5C, 255};
const Rgba kCrossColour{0xC8, 0x3C, 0x3C, 255}, kGold{0xF2, 0xC9, 0x4C, 255};
const Rgba kHeart{0xE0, 0x57, 0x6B, 255};

// --- mixing ---------------------------------------------------------------------------------

// `c` moved towards `to` by `t` (0..1), keeping its alpha.
Rgba mix(Rgba c, Rgba to, double t);
Rgba lighter(Rgba c);
Rgba darker(Rgba c);
// `img` with every pixel's alpha scaled by `factor`.
Image faded(Image img, double factor);

// --- strips, frames and icons ---------------------------------------------------------------

// Copies `frame` into `strip` with its left edge at x.
void place(Image& strip, const Image& frame, int x);
// A rounded rectangle filled with `fill` inside a border of `edge` `border` pixels wide.
void borderedRoundRect(Image& img, double x0, double y0, double x1, double y1, double r, double border, Rgba edge,
                       Rgba fill);
// A w x h picture that is one rounded rectangle of `fill` inside a 2-pixel `edge`.
Image framedPicture(int w, int h, double radius, Rgba edge, Rgba fill);

// A button strip of five w x h frames: 0 normal, 1 hover (10 % lighter), 2 pressed (10 %
// darker, 2 pixels down), 3 focus (an outline of `focus`), 4 disabled (half alpha). The raised
// frames stand on a 2-pixel darker base that the pressed one sinks into. Each frame keeps a
// clear column at both sides, so that filtering at a frame's edge never picks up its neighbour.
// `icon(img, top)` draws a frame's picture over its face, `top` being how far the face sank.
template <class Icon>
Image buttonFrames(int w, int h, Rgba face, Rgba focus, Icon icon) {
    const double l = 1, r = w - 1;
    auto frame = [&](Rgba fill, bool pressed, bool outlined) {
        Image img(w, h);
        if (!pressed)
            img.fillShape(darker(darker(face)), [&](double x, double y) { return inRoundRect(x, y, l, 2, r, h, 12); });
        const double top = pressed ? 2 : 0;
        if (outlined)
            borderedRoundRect(img, l, top, r, top + h - 2, 12, 2, focus, fill);
        else
            img.fillShape(fill, [&](double x, double y) { return inRoundRect(x, y, l, top, r, top + h - 2, 12); });
        icon(img, top);
        return img;
    };
    Image strip(w * 5, h);
    place(strip, frame(face, false, false), 0);
    place(strip, frame(lighter(face), false, false), w);
    place(strip, frame(darker(face), true, false), 2 * w);
    place(strip, frame(face, false, true), 3 * w);
    place(strip, faded(frame(face, false, false), 0.5), 4 * w);
    return strip;
}

// `frames` square cells of `size` pixels side by side; draw(img, left, frame) draws each.
template <class Draw>
Image frameStrip(int frames, int size, Draw draw) {
    Image img(frames * size, size);
    for (int f = 0; f < frames; ++f) draw(img, f * size, f);
    return img;
}

// A 48-pixel icon drawn in `colour` by an inside test over u, v from -1 to 1.
template <class Inside>
Image icon48(Rgba colour, Inside inside) {
    Image img(48, 48);
    img.fillShape(colour, [&](double x, double y) { return inside((x - 24) / 16, (y - 24) / 16); });
    return img;
}

// A 32-pixel icon in `colour` (the bars' hearts, stars and coins).
template <class Inside>
Image icon32(Rgba colour, Inside inside) {
    Image img(32, 32);
    img.fillShape({0, 0, 0, 70}, [&](double x, double y) { return inside((x - 16) / 14, (y - 17.5) / 14); });
    img.fillShape(colour, [&](double x, double y) { return inside((x - 16) / 14, (y - 16) / 14); });
    return img;
}

// A button frame's picture for buttonFrames: `icon` over every frame, sinking with the pressed
// one. The picture is taken by reference: it must outlive the strip's drawing.
inline auto withIcon(const Image& icon) {
    return [&icon](Image& img, double top) {
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                img.blend(x + (img.width() - icon.width()) / 2, y + static_cast<int>(top) + (img.height() - 2 - icon.height()) / 2,
                          icon.at(x, y), 1.0);
    };
}

// --- writing --------------------------------------------------------------------------------

// FreeType's rendering of `text` in DejaVu Sans Bold at `pixels`, blended in `colour` with the
// text's ink box centred on (cx, cy).
bool drawCentredText(Image& img, FT_Face face, const char* text, int pixels, Rgba colour, double cx, double cy);
// Capital letters of 5 x 7 cells and digits of 3 x 5 cells, '#' filled, row by row from the top
// (null for a letter there is none of: a space).
const char* letterRows(char c);
const char* digitRows(int d);
// Writes `text` in letter cells of `cell` pixels from (x, y) (see Draw.cpp), and its width.
void cellText(Image& img, const std::string& text, int x, int y, int cell, Rgba ink, Rgba ground);
int cellTextWidth(const std::string& text, int cell);
// A digit of 3 x 5 pixels at the given scale.
void digit(Image& img, int d, int x, int y, int pixel, Rgba ink);

}  // namespace imagegen
