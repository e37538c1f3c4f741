// imagegen: draws the game's first pictures and the engine tests' reference pictures.
//
//   imagegen RESOURCES_DIR   writes below RESOURCES_DIR/data/share/image/{gui,field,fx,test,trophy,shop,loading}
//                            and RESOURCES_DIR/<pack>/image/background.png
//
// gui:  the nine-part panel frame (panel_*.png), buttons, cell marks and animation strips
//       (a sparkle and a spinning coin) of the game's screens, the mouse cursor, the screen
//       bars' tile and edge, the shade over the screen during a purchase, and the widgets'
//       strips: five-frame buttons and check box, the switch's track and knob, the progress
//       bar and the slider's track and thumb, the line box's field, the list box's panels (three
//       rows, and the profile list's five), bar and row, the line slider's thirteen frames, the
//       pager's dots and buttons, the white square that window backgrounds tint, the sidebar's
//       icon buttons, the hearts and money bars' chip, heart, star and coin, the finish window's
//       stars, star pictures and results card, and one-picture panels of the bars and level
//       windows, all in the palette of the design notes;
// field: the puzzle field's block backgrounds (block_<cell>.png, one per cell size of the
//       levels), and what the gameplay files draw around them: the cells' opening animations
//       with the two selection marks, the clue strips' paper, line tiles and crossed-clue
//       marker, the highlight, the mistakes panel's mark, lock and slots, the money counter's
//       coin, and the on-field controls
//       (hint button with its count badges, pause and store buttons, the reset-selection icon,
//       the marking tool switch);
// trophy: a medal per trophy, earned (*_open.png) and not yet earned (*_closed.png);
// shop: the pictures of the shop's items;
// loading: the loading screen's backdrop, the game's name, the waiting animation and the two
//       splashes (the engine's, and a solved puzzle), written in the puzzle's own cells;
// packs: each pack's background behind its levels, faint cells in the pack's colour;
// fx:   particle textures, white with soft alpha so that the vertex colour tints them;
// test: pictures with flat, distinct colours whose pixels the engine's drawing tests check
//       (a quadrant swatch, a nine-part frame, numbered animation grids).
//
// Everything is computed from integers and fixed formulas, and stb_image_write encodes it the
// same way every time, so every run writes the same bytes. The hint count's digits are rendered
// by FreeType from the installed DejaVu Sans Bold, as tools/fontgen renders the fonts.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgba {
    uint8_t r, g, b, a;
};

class Image {
public:
    Image(int w, int h, Rgba fill = {0, 0, 0, 0}) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    Rgba& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    void fillRect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) at(x, y) = c;
    }
    // Blends `c` over the pixel with the given coverage (0..1), straight alpha.
    void blend(int x, int y, Rgba c, double coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
        Rgba& d = at(x, y);
        const double sa = c.a / 255.0 * std::min(1.0, coverage);
        const double da = d.a / 255.0;
        const double oa = sa + da * (1 - sa);
        if (oa <= 0) return;
        auto mix = [&](uint8_t s, uint8_t t) {
            return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
        };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
    }
    // Any shape given as an inside test, antialiased by 4x4 supersampling.
    template <class Inside>
    void fillShape(Rgba c, Inside inside) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++hits;
                blend(x, y, c, hits / 16.0);
            }
    }
    bool save(const std::filesystem::path& path) const {
        std::vector<uint8_t> bytes;
        bytes.reserve(px_.size() * 4);
        for (const Rgba& p : px_) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        const bool ok = stbi_write_png(path.string().c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
        if (!ok) std::fprintf(stderr, "imagegen: cannot write %s\n", path.string().c_str());
        return ok;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

const double kPi = 3.14159265358979323846;
// The face of the numbers drawn into pictures (the hint count), as tools/fontgen renders it.
const char* const kBoldFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool inRoundRect(double x, double y, double x0, double y0, double x1, double y1, double r) {
    if (x < x0 || y < y0 || x > x1 || y > y1) return false;
    const double cx = std::clamp(x, x0 + r, x1 - r);
    const double cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

bool inStar(double x, double y, double cx, double cy, double outer, double inner, int points,
            double turn) {
    const double dx = x - cx, dy = y - cy;
    const double dist = std::sqrt(dx * dx + dy * dy);
    if (dist > outer) return false;
    double a = std::atan2(dy, dx) - turn;
    const double sector = 2 * kPi / points;
    a = std::fmod(std::fmod(a, sector) + sector, sector);
    const double t = std::fabs(a - sector / 2) / (sector / 2);  // 1 at a tip, 0 between tips
    return dist <= inner + (outer - inner) * t;
}

// --- test pictures --------------------------------------------------------------------------

// 64 x 32, four flat quadrants: red upper left, green upper right, blue lower left, yellow lower
// right, so a test can tell where each corner of a sprite landed.
Image quadSwatch() {
    Image img(64, 32);
    img.fillRect(0, 0, 32, 16, {255, 0, 0, 255});
    img.fillRect(32, 0, 64, 16, {0, 255, 0, 255});
    img.fillRect(0, 16, 32, 32, {0, 0, 255, 255});
    img.fillRect(32, 16, 64, 32, {255, 255, 0, 255});
    return img;
}

// One 10 x 10 part of the test frame: a flat colour per part; the edges and the middle carry a
// one-pixel darker line at the start of their tiling direction so that repeats show.
Image framePart(Rgba c, bool lineX, bool lineY) {
    Image img(10, 10, c);
    const Rgba dark{static_cast<uint8_t>(c.r / 2), static_cast<uint8_t>(c.g / 2),
                    static_cast<uint8_t>(c.b / 2), 255};
    if (lineX) img.fillRect(0, 0, 1, 10, dark);
    if (lineY) img.fillRect(0, 0, 10, 1, dark);
    return img;
}

// A grid of flat cells, cell n coloured from a fixed table, with n marked by n + 1 white dots
// along the top so that a mistaken frame shows in a picture too.
Image numberedGrid(int columns, int rows, int cell) {
    static const Rgba colours[] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                   {255, 255, 0, 255}, {255, 0, 255, 255}, {0, 255, 255, 255},
                                   {128, 0, 0, 255},   {0, 128, 0, 255}};
    Image img(columns * cell, rows * cell);
    for (int n = 0; n < columns * rows; ++n) {
        const int x0 = (n % columns) * cell, y0 = (n / columns) * cell;
        img.fillRect(x0, y0, x0 + cell, y0 + cell, colours[n % 8]);
        for (int d = 0; d <= n; ++d) img.fillRect(x0 + 2 + d * 4, y0 + 2, x0 + 4 + d * 4, y0 + 4, {255, 255, 255, 255});
    }
    return img;
}

// --- particle textures ----------------------------------------------------------------------

// White disc whose alpha falls off smoothly from the centre to the rim.
Image softDisc(int size) {
    Image img(size, size);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5 - c) / c, dy = (y + 0.5 - c) / c;
            const double d = std::sqrt(dx * dx + dy * dy);
            const double a = d >= 1 ? 0 : (1 - d) * (1 - d);
            img.at(x, y) = {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255))};
        }
    return img;
}

Image spark(int size) {
    Image img(size, size);
    const double c = size / 2.0;
    img.fillShape({255, 255, 255, 255}, [&](double x, double y) {
        return inStar(x, y, c, c, c - 0.5, c * 0.3, 4, -kPi / 2);
    });
    return img;
}

// --- game pictures --------------------------------------------------------------------------

// The palette of the design notes.
const Rgba kBackdrop{0x2B, 0x2D, 0x3A, 255}, kPanel{0x35, 0x36, 0x42, 255}, kPanelEdge{0x4A, 0x4C, 0x5C, 255},
    kAccent{0x5F, 0x91, 0xD7, 255}, kText{0xF2, 0xF2, 0xF2, 255}, kTextDim{0xA9, 0xAB, 0xB8, 255},
    kPaper{0xEB, 0xE8, 0xDC, 255}, kInk{0x34, 0x3C, 0x5C, 255};

// `c` moved towards `to` by `t` (0..1), keeping its alpha.
Rgba mix(Rgba c, Rgba to, double t) {
    auto m = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    return {m(c.r, to.r), m(c.g, to.g), m(c.b, to.b), c.a};
}
Rgba lighter(Rgba c) { return mix(c, {255, 255, 255, 255}, 0.10); }
Rgba darker(Rgba c) { return mix(c, {0, 0, 0, 255}, 0.10); }

// `img` with every pixel's alpha scaled by `factor`.
Image faded(Image img, double factor) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            Rgba& p = img.at(x, y);
            p.a = static_cast<uint8_t>(std::lround(p.a * factor));
        }
    return img;
}

// Copies `frame` into `strip` with its left edge at x.
void place(Image& strip, const Image& frame, int x) {
    for (int y = 0; y < frame.height(); ++y)
        for (int fx = 0; fx < frame.width(); ++fx) strip.at(x + fx, y) = frame.at(fx, y);
}

// A rounded rectangle filled with `fill` inside a border of `edge` `border` pixels wide.
void borderedRoundRect(Image& img, double x0, double y0, double x1, double y1, double r, double border, Rgba edge,
                       Rgba fill) {
    img.fillShape(edge, [&](double x, double y) { return inRoundRect(x, y, x0, y0, x1, y1, r); });
    img.fillShape(fill, [&](double x, double y) {
        return inRoundRect(x, y, x0 + border, y0 + border, x1 - border, y1 - border, r - border);
    });
}

// The panel frame: 16 x 16 corners of a panel with 12-pixel rounded corners and a 2-pixel edge,
// 16-pixel edges and a 16 x 16 middle, cut from one drawn 48 x 48 panel.
std::vector<std::pair<std::string, Image>> panelParts() {
    Image whole(48, 48);
    borderedRoundRect(whole, 0, 0, 48, 48, 12, 2, kPanelEdge, kPanel);
    const char* names[3][3] = {{"ul", "up", "ur"}, {"lt", "mid", "rt"}, {"dl", "dn", "dr"}};
    std::vector<std::pair<std::string, Image>> parts;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            Image part(16, 16);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) part.at(x, y) = whole.at(c * 16 + x, r * 16 + y);
            parts.emplace_back(std::string("panel_") + names[r][c] + ".png", part);
        }
    return parts;
}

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

Image buttonStrip(Rgba face, Rgba focus) { return buttonFrames(160, 48, face, focus, [](Image&, double) {}); }

// The check box strip of five 32 x 32 frames: 0 an empty box, 1 the box hovered (lighter
// border), 2 pressed (darker inside, accent border), 3 the check mark alone, drawn over one of
// the boxes, 4 the empty box disabled.
Image checkboxStrip() {
    const int s = 32;
    auto box = [&](Rgba edge, Rgba fill) {
        Image img(s, s);
        borderedRoundRect(img, 4, 4, 28, 28, 6, 2, edge, fill);
        return img;
    };
    Image mark(s, s);
    // A tick: a short stroke down to the right, then a long one up to the right.
    auto nearSegment = [](double x, double y, double ax, double ay, double bx, double by, double half) {
        const double dx = bx - ax, dy = by - ay;
        const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double ex = ax + t * dx - x, ey = ay + t * dy - y;
        return ex * ex + ey * ey <= half * half;
    };
    mark.fillShape(kAccent, [&](double x, double y) {
        return nearSegment(x, y, 9.5, 16.5, 14, 21, 2) || nearSegment(x, y, 14, 21, 23, 10.5, 2);
    });
    Image strip(s * 5, s);
    place(strip, box(kTextDim, kBackdrop), 0);
    place(strip, box(kText, lighter(kBackdrop)), s);
    place(strip, box(kAccent, darker(kBackdrop)), 2 * s);
    place(strip, mark, 3 * s);
    place(strip, faded(box(kTextDim, kBackdrop), 0.5), 4 * s);
    return strip;
}

// The switch's 64 x 32 track, a pill in the panel-edge colour, and its knob, a light disc of
// 26 pixels on a 32 x 32 texture, so that at either end it keeps 3 pixels from the track's rim.
// A w x h picture that is one rounded rectangle of `fill` inside a 2-pixel `edge`.
Image framedPicture(int w, int h, double radius, Rgba edge, Rgba fill) {
    Image img(w, h);
    borderedRoundRect(img, 0, 0, w, h, radius, 2, edge, fill);
    return img;
}

Image switchTrack() { return framedPicture(64, 32, 16, kTextDim, kPanelEdge); }

Image switchKnob() {
    Image img(32, 32);
    img.fillShape(kText, [](double x, double y) { return (x - 16) * (x - 16) + (y - 16) * (y - 16) <= 13 * 13; });
    return img;
}

// Two pills side by side, each half the picture wide: the empty `back` one on the left, the
// filled `front` one on the right (the progress bar and the slider's track).
Image twoHalves(int halfWidth, int height, Rgba back, Rgba front) {
    Image img(halfWidth * 2, height);
    const double r = height / 2.0;
    img.fillShape(back, [&](double x, double y) { return inRoundRect(x, y, 0, 0, halfWidth, height, r); });
    img.fillShape(front, [&](double x, double y) { return inRoundRect(x, y, halfWidth, 0, 2 * halfWidth, height, r); });
    return img;
}

// The slider's thumb: a light 24-pixel disc with an accent ring.
Image sliderThumb() {
    Image img(24, 24);
    img.fillShape(kAccent, [](double x, double y) { return (x - 12) * (x - 12) + (y - 12) * (y - 12) <= 12 * 12; });
    img.fillShape(kText, [](double x, double y) { return (x - 12) * (x - 12) + (y - 12) * (y - 12) <= 9 * 9; });
    return img;
}

// A plain white square that window backgrounds stretch over the screen and tint with their
// colours (dims and fades).
Image whiteSquare() { return Image(8, 8, {255, 255, 255, 255}); }

Image button(Rgba top, Rgba bottom) {
    Image img(160, 48);
    for (int y = 0; y < 48; ++y) {
        const double t = y / 47.0;
        const Rgba c{static_cast<uint8_t>(std::lround(top.r + (bottom.r - top.r) * t)),
                     static_cast<uint8_t>(std::lround(top.g + (bottom.g - top.g) * t)),
                     static_cast<uint8_t>(std::lround(top.b + (bottom.b - top.b) * t)), 255};
        Image row(160, 48);
        for (int x = 0; x < 160; ++x) {
            int hits = 0;
            for (int s = 0; s < 16; ++s)
                if (inRoundRect(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4, 0, 0, 160, 48, 14)) ++hits;
            img.blend(x, y, c, hits / 16.0);
        }
    }
    return img;
}

Image cellSquare() {
    Image img(32, 32);
    img.fillShape({52, 60, 92, 255}, [](double x, double y) { return inRoundRect(x, y, 2, 2, 30, 30, 4); });
    return img;
}

Image cellCross() {
    Image img(32, 32);
    img.fillShape({200, 60, 60, 255}, [](double x, double y) {
        const double u = x - 16, v = y - 16;
        if (std::fabs(u) > 11 || std::fabs(v) > 11) return false;
        return std::fabs(u - v) < 2.8 || std::fabs(u + v) < 2.8;
    });
    return img;
}

Image cellEmpty() {
    Image img(32, 32);
    img.fillShape({235, 232, 220, 255}, [](double x, double y) { return inRoundRect(x, y, 1, 1, 31, 31, 3); });
    return img;
}

// The background of one block of 5 x 5 cells of `cell` pixels, for a level whose blocks are
// shifted by -2 pixels: paper cells split by thin lines in the panel-edge colour, framed by 2
// pixels of ink. Neighbouring blocks overlap by those 2 pixels, so the ink frames become the
// 2-pixel lines between blocks and around the field.
Image fieldBlock(int cell) {
    const int border = 2, cells = 5;
    const int size = cells * cell + 2 * border;
    Image img(size, size, {52, 60, 92, 255});
    img.fillRect(border, border, size - border, size - border, {235, 232, 220, 255});
    for (int i = 1; i < cells; ++i) {
        const int at = border + i * cell - 1;
        img.fillRect(at, border, at + 1, size - border, {74, 76, 92, 255});
        img.fillRect(border, at, size - border, at + 1, {74, 76, 92, 255});
    }
    return img;
}

// Eight frames of 32 x 32 in one row: a star that grows, turns and fades.
Image sparkleStrip() {
    Image img(256, 32);
    for (int f = 0; f < 8; ++f) {
        const double grow = 0.35 + 0.65 * std::sin((f + 1) / 9.0 * kPi);
        const uint8_t alpha = static_cast<uint8_t>(255 - f * 20);
        img.fillShape({255, 240, 160, alpha}, [&](double x, double y) {
            return inStar(x, y, f * 32 + 16, 16, 15 * grow, 5 * grow, 4, f * kPi / 16);
        });
    }
    return img;
}

// Eight frames of 32 x 32 in one row: a gold coin turning about its vertical axis.
Image coinStrip() {
    Image img(256, 32);
    for (int f = 0; f < 8; ++f) {
        const double half = std::max(1.5, 14 * std::fabs(std::cos(f * kPi / 8)));
        const double cx = f * 32 + 16;
        img.fillShape({170, 120, 20, 255}, [&](double x, double y) {
            const double u = (x - cx) / half, v = (y - 16) / 14;
            return u * u + v * v <= 1;
        });
        img.fillShape({250, 200, 60, 255}, [&](double x, double y) {
            const double u = (x - cx) / std::max(0.5, half - 2.5), v = (y - 16) / 11.5;
            return u * u + v * v <= 1;
        });
    }
    return img;
}


// --- trophies, shop items and the mouse cursor ----------------------------------------------

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
double segmentDistance(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double px = ax + t * dx - x, py = ay + t * dy - y;
    return std::sqrt(px * px + py * py);
}

// Even-odd test against a closed polygon of (x, y) pairs.
bool inPolygon(double x, double y, const std::vector<std::pair<double, double>>& points) {
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const auto [xi, yi] = points[i];
        const auto [xj, yj] = points[j];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// A five-pointed star with straight edges, one point upwards.
bool inFivePointStar(double u, double v, double cx, double cy, double outer) {
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : outer * 0.42;
        const double a = -kPi / 2 + i * kPi / 5;
        points.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return inPolygon(u, v, points);
}

bool inCircle(double u, double v, double cx, double cy, double r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}

// The emblems of the trophies and shop items, drawn in a unit square: u and v run from -1 to 1
// across the picture, v downwards.
enum class Emblem { Flag, Grid, Bulb, NoBulb, Check, Clock, Heart, Star1, Star2, Star3, Coin1, Coin2, Coin3, Crown, Shield, HeartPlus };

bool inHeart(double u, double v, double scale) {
    const double x = u / scale * 1.15, y = -v / scale * 1.15 + 0.2;
    const double a = x * x + y * y - 1;
    return a * a * a - x * x * y * y * y <= 0;
}

bool inBulb(double u, double v) {
    return inCircle(u, v, 0, -0.22, 0.48) || (std::fabs(u) <= 0.24 && v >= 0.1 && v <= 0.5) ||
           (std::fabs(u) <= 0.17 && v >= 0.56 && v <= 0.68);
}

bool inCoin(double u, double v, double cx, double cy, double r) {
    const double d = std::sqrt((u - cx) * (u - cx) + (v - cy) * (v - cy));
    return d <= r && !(d > r * 0.62 && d < r * 0.76);
}

bool inEmblem(Emblem e, double u, double v) {
    switch (e) {
        case Emblem::Grid: {  // a small nonogram: three by three cells, five of them filled
            static const bool filled[3][3] = {{true, false, true}, {false, true, false}, {true, false, true}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    const double x0 = -0.66 + c * 0.46, y0 = -0.66 + r * 0.46;
                    const bool in = u >= x0 && u <= x0 + 0.4 && v >= y0 && v <= y0 + 0.4;
                    const bool frame = in && (u < x0 + 0.07 || u > x0 + 0.33 || v < y0 + 0.07 || v > y0 + 0.33);
                    if (in && (filled[r][c] || frame)) return true;
                }
            return false;
        }
        case Emblem::Flag:  // a pennant on its pole: a pack finished
            return (u >= -0.4 && u <= -0.26 && v >= -0.7 && v <= 0.72) ||
                   inPolygon(u, v, {{-0.26, -0.7}, {0.72, -0.38}, {-0.26, -0.04}}) ||
                   (std::fabs(u + 0.33) <= 0.3 && v >= 0.62 && v <= 0.74);
        case Emblem::Bulb: return inBulb(u, v);
        case Emblem::NoBulb: {  // the bulb struck through
            const double slash = segmentDistance(u, v, -0.62, -0.72, 0.62, 0.62);
            return (inBulb(u, v) && slash > 0.17) || slash < 0.07;
        }
        case Emblem::Check:
            return segmentDistance(u, v, -0.58, 0.02, -0.16, 0.44) < 0.14 ||
                   segmentDistance(u, v, -0.16, 0.44, 0.62, -0.46) < 0.14;
        case Emblem::Clock: {
            const double d = std::sqrt(u * u + v * v);
            return (d >= 0.52 && d <= 0.68) || segmentDistance(u, v, 0, 0, 0, -0.4) < 0.08 ||
                   segmentDistance(u, v, 0, 0, 0.3, 0.08) < 0.08;
        }
        case Emblem::Heart: return inHeart(u, v, 0.7);
        case Emblem::Star1: return inFivePointStar(u, v, 0, 0.06, 0.74);
        case Emblem::Star2: return inFivePointStar(u, v, -0.38, 0.06, 0.44) || inFivePointStar(u, v, 0.38, 0.06, 0.44);
        case Emblem::Star3:
            return inFivePointStar(u, v, -0.5, 0.22, 0.36) || inFivePointStar(u, v, 0, -0.24, 0.42) ||
                   inFivePointStar(u, v, 0.5, 0.22, 0.36);
        case Emblem::Coin1: return inCoin(u, v, 0, 0, 0.6);
        case Emblem::Coin2: return inCoin(u, v, -0.3, 0.12, 0.42) || inCoin(u, v, 0.3, -0.12, 0.42);
        case Emblem::Coin3:
            return inCoin(u, v, -0.4, 0.25, 0.34) || inCoin(u, v, 0.4, 0.25, 0.34) || inCoin(u, v, 0, -0.3, 0.34);
        case Emblem::Crown:
            return inPolygon(u, v, {{-0.66, 0.4}, {-0.66, -0.34}, {-0.33, 0.02}, {0, -0.52}, {0.33, 0.02}, {0.66, -0.34}, {0.66, 0.4}}) ||
                   (std::fabs(u) <= 0.66 && v >= 0.48 && v <= 0.62);
        case Emblem::Shield: {
            if (v < -0.62 || v > 0.72) return false;
            const double half = v < 0.05 ? 0.56 : 0.56 * (0.72 - v) / 0.67;
            return std::fabs(u) <= half;
        }
        case Emblem::HeartPlus: return inHeart(u, v, 0.74);
    }
    return false;
}

// A trophy medal, 96 x 96: a ribbon, a gold disc with a rim and the emblem in ink; a trophy
// not yet earned shows the same medal in the panel's greys, its emblem dimmed.
Image medal(Emblem e, bool earned) {
    Image img(96, 96);
    const double cx = 48, cy = 54;
    const Rgba ribbonLeft = earned ? Rgba{95, 145, 215, 255} : Rgba{74, 76, 92, 255};
    const Rgba ribbonRight = earned ? Rgba{200, 60, 60, 255} : Rgba{64, 66, 80, 255};
    img.fillShape(ribbonLeft, [](double x, double y) { return inPolygon(x, y, {{18, 0}, {38, 0}, {56, 40}, {40, 46}}); });
    img.fillShape(ribbonRight, [](double x, double y) { return inPolygon(x, y, {{58, 0}, {78, 0}, {56, 46}, {40, 40}}); });
    // The soft shadow of the disc, then rim and face.
    img.fillShape({0, 0, 0, 70}, [&](double x, double y) { return inCircle(x, y, cx, cy + 3, 39); });
    img.fillShape(earned ? Rgba{170, 120, 20, 255} : Rgba{74, 76, 92, 255},
                  [&](double x, double y) { return inCircle(x, y, cx, cy, 38); });
    img.fillShape(earned ? Rgba{242, 201, 76, 255} : Rgba{53, 54, 66, 255},
                  [&](double x, double y) { return inCircle(x, y, cx, cy, 32); });
    const Rgba ink = earned ? Rgba{52, 60, 92, 255} : Rgba{169, 171, 184, 160};
    img.fillShape(ink, [&](double x, double y) { return inEmblem(e, (x - cx) / 26, (y - cy) / 26); });
    return img;
}

// A shop picture, 64 x 64, in the item's own colour on a transparent ground.
Image shopIcon(Emblem e, Rgba colour) {
    Image img(64, 64);
    img.fillShape({0, 0, 0, 70}, [&](double x, double y) { return inEmblem(e, (x - 32) / 28, (y - 34) / 28); });
    img.fillShape(colour, [&](double x, double y) { return inEmblem(e, (x - 32) / 28, (y - 32) / 28); });
    const Rgba white{242, 242, 242, 255};
    if (e == Emblem::Bulb)  // the bulb's screw base in ink
        img.fillShape({52, 60, 92, 255}, [](double x, double y) {
            const double u = (x - 32) / 28, v = (y - 32) / 28;
            return std::fabs(u) <= 0.25 && v >= 0.26 && v <= 0.7 && std::fmod(v + 1, 0.16) < 0.1;
        });
    if (e == Emblem::Shield)  // a tick on the shield: mistakes forgiven
        img.fillShape(white, [](double x, double y) {
            const double u = (x - 32) / 28, v = (y - 32) / 28;
            return segmentDistance(u, v, -0.3, 0.02, -0.06, 0.26) < 0.09 || segmentDistance(u, v, -0.06, 0.26, 0.32, -0.22) < 0.09;
        });
    if (e == Emblem::HeartPlus)  // a plus on the heart: refilled at once
        img.fillShape(white, [](double x, double y) {
            const double u = (x - 32) / 28, v = (y - 32) / 28;
            return (std::fabs(u) < 0.09 && std::fabs(v + 0.02) < 0.32) || (std::fabs(v + 0.02) < 0.09 && std::fabs(u) < 0.32);
        });
    return img;
}

// The mouse cursor, 32 x 32: a white arrow with an ink outline whose tip is the top-left pixel,
// the cursor's hot point.
Image cursorArrow() {
    Image img(32, 32);
    const std::vector<std::pair<double, double>> arrow = {{0.5, 0.5}, {0.5, 22}, {6, 16.5}, {10, 25.5},
                                                          {13.5, 24}, {9.5, 15.5}, {17, 15.5}};
    auto nearEdge = [&](double x, double y, double width) {
        for (size_t i = 0, j = arrow.size() - 1; i < arrow.size(); j = i++)
            if (segmentDistance(x, y, arrow[j].first, arrow[j].second, arrow[i].first, arrow[i].second) < width) return true;
        return false;
    };
    img.fillShape({0, 0, 0, 70}, [&](double x, double y) { return inPolygon(x - 1.5, y - 2, arrow); });
    img.fillShape({52, 60, 92, 255}, [&](double x, double y) { return inPolygon(x, y, arrow) || nearEdge(x, y, 0.9); });
    img.fillShape({242, 242, 242, 255}, [&](double x, double y) { return inPolygon(x, y, arrow) && !nearEdge(x, y, 1.6); });
    return img;
}

// --- the shop and the trophy screens ----------------------------------------------------------

// The close button's icon: a cross of two rounded strokes.
bool inCloseIcon(double u, double v) {
    return segmentDistance(u, v, -0.5, -0.5, 0.5, 0.5) < 0.12 || segmentDistance(u, v, -0.5, 0.5, 0.5, -0.5) < 0.12;
}

// --- the puzzle field: cell art, clue strips, highlight, mistakes and the on-field controls --

// The levels' cell sizes, as tools/levelgen chooses them from a level's grid (64 pixels for
// 5 x 5 down to 24 for 25 x 25): a block background for each.
const int kCellSizes[] = {24, 28, 32, 36, 40, 48, 56, 64};
// The cells' art is the edition's, one picture for every level, and the puzzle draws it a cell
// large: it is drawn for the largest cell and scaled down for the others. The marks beside the
// field (the crossed clues' marker, the mistakes) keep one size.
const int kArtCell = 64;
const int kCell = 24;
const Rgba kCrossColour{0xC8, 0x3C, 0x3C, 255}, kGold{0xF2, 0xC9, 0x4C, 255};

// `frames` square cells of `size` pixels side by side; draw(img, left, frame) draws each.
template <class Draw>
Image frameStrip(int frames, int size, Draw draw) {
    Image img(frames * size, size);
    for (int f = 0; f < frames; ++f) draw(img, f * size, f);
    return img;
}

// Lengths of the cell art, given for a 40-pixel cell and scaled to the picture's cell.
double art(double at40) { return at40 * kArtCell / 40.0; }

// A filled cell appearing: an ink square that grows from the middle to an inset of 3/40 of the
// cell (2 pixels in the smallest cells).
Image cellSquareStrip() {
    const double scale[4] = {0.5, 0.72, 0.9, 1.0};
    return frameStrip(4, kArtCell, [&](Image& img, int left, int f) {
        const double h = art(17) * scale[f], c = kArtCell / 2.0;
        img.fillShape(kInk, [&](double x, double y) {
            return x >= left && x < left + kArtCell &&
                   inRoundRect(x - left, y, c - h, c - h, c + h, c + h, art(5) * scale[f]);
        });
    });
}

// A cross in the cross colour in the `size`-pixel cell of `img` at (left, top): two strokes
// through the cell's middle, `half` long on each side and `width` thick.
void drawCross(Image& img, int left, int top, int size, double half, double width) {
    const double c = size / 2.0;
    img.fillShape(kCrossColour, [&](double x, double y) {
        const double u = x - left, v = y - top;
        if (u < 0 || u >= size || v < 0 || v >= size) return false;
        return segmentDistance(u, v, c - half, c - half, c + half, c + half) < width ||
               segmentDistance(u, v, c - half, c + half, c + half, c - half) < width;
    });
}

// The marks of the cells in one picture, so that the crosses and a selection drawn over them
// go to the screen together: the top row is an empty cell's cross appearing (the "cross"
// animation, four frames), the bottom row the two selection marks, translucent rounded squares
// in the accent and the cross colour (the levels' "selection_yes" and "selection_no", its
// first two cells), then the two cells opened against the player's mark (the "cross_wrong" and
// "square_wrong" animations, each showing its last frame): an empty cell the player filled, the
// cross on a pale cross-coloured square (cell 6 of the eight), and a filled cell the player
// crossed, the ink square ringed in the cross colour with a small cross in its corner (cell 7).
// Cells of kArtCell pixels.
Image cellMarks() {
    const int s = kArtCell;
    Image img(4 * s, 2 * s);
    const double scale[4] = {0.45, 0.7, 0.9, 1.0};
    for (int f = 0; f < 4; ++f) drawCross(img, f * s, 0, s, art(10.8) * scale[f], art(2.5));
    const Rgba marks[2] = {{95, 145, 215, 110}, {200, 60, 60, 110}};
    for (int m = 0; m < 2; ++m)
        img.fillShape(marks[m], [&](double x, double y) {
            return inRoundRect(x - m * s, y - s, art(1.5), art(1.5), s - art(1.5), s - art(1.5), art(4));
        });
    // An empty cell filled by mistake: the cross on a pale patch of its colour.
    img.fillShape({200, 60, 60, 70}, [&](double x, double y) {
        return x >= 2 * s && x < 3 * s && inRoundRect(x - 2 * s, y - s, art(3), art(3), s - art(3), s - art(3), art(5));
    });
    drawCross(img, 2 * s, s, s, art(10.8), art(2.5));
    // A filled cell crossed by mistake: the ink square, a ring of the cross colour inside its
    // edge, and a small cross in its top-right corner.
    const double c = s / 2.0, h = art(17);
    img.fillShape(kInk, [&](double x, double y) {
        return x >= 3 * s && inRoundRect(x - 3 * s, y - s, c - h, c - h, c + h, c + h, art(5));
    });
    img.fillShape(kCrossColour, [&](double x, double y) {
        const double u = x - 3 * s, v = y - s;
        return x >= 3 * s && inRoundRect(u, v, c - h + art(2), c - h + art(2), c + h - art(2), c + h - art(2), art(4)) &&
               !inRoundRect(u, v, c - h + art(4.5), c - h + art(4.5), c + h - art(4.5), c + h - art(4.5), art(3));
    });
    img.fillShape({255, 255, 255, 255}, [&](double x, double y) {
        const double u = x - 3 * s - (c + h - art(10)), v = y - s - (c - h + art(10));
        return x >= 3 * s && (segmentDistance(u, v, -art(3.5), -art(3.5), art(3.5), art(3.5)) < art(1.2) ||
                              segmentDistance(u, v, -art(3.5), art(3.5), art(3.5), -art(3.5)) < art(1.2));
    });
    return img;
}

// A lesson's wrong move shown on the field once it is taken back: a rounded square in the cross
// colour, half transparent, over the cell for a moment (the "wrong_move" cell effect).
Image wrongMoveMark() {
    Image img(kArtCell, kArtCell);
    img.fillShape({kCrossColour.r, kCrossColour.g, kCrossColour.b, 140}, [&](double x, double y) {
        return inRoundRect(x, y, art(1.5), art(1.5), kArtCell - art(1.5), kArtCell - art(1.5), art(4));
    });
    return img;
}

// The marks beside the field in one picture of 24-pixel cells, five across and two down, so
// that the crossed clues' markers, the mistakes panel and the money counter's coin go to the
// screen together, each a still picture (the gameplay files show one frame each). The first row:
// a slot beyond the mistakes allowed, a small padlock in the dim text colour (cell 0, the first
// frame, which the mistakes panel's lock shows); a crossed clue's marker, a short rule under the
// number in the crossed clues' colour, clear of its digits (cell 1); a mistake, a cross (cell 2);
// the money counter's coin (cell 3). The second row is the mistakes panel's background, its five
// slots 24 pixels apart, each an empty ring in the dim text colour, lighter than the locks, so
// that the mistakes allowed show from the level's start (the marks fill the rings, the locks
// stand in those beyond the allowance).
const Rgba kCrossedClue{0x7E, 0x80, 0x90, 255};
Image fieldMarks() {
    Image img(5 * kCell, 2 * kCell);
    const Rgba lock{kTextDim.r, kTextDim.g, kTextDim.b, 200};
    img.fillShape(lock, [](double x, double y) {
        const double d = std::sqrt((x - 12) * (x - 12) + (y - 10) * (y - 10));
        return (y <= 10 && d >= 3.2 && d <= 5.2) || ((x <= 8.2 || x >= 15.8) && x >= 6.8 && x <= 17.2 && y > 10 && y < 12);
    });
    img.fillShape(lock, [](double x, double y) { return inRoundRect(x, y, 5, 11, 19, 21, 2); });
    img.fillShape(kCrossedClue, [](double x, double y) {
        return x >= kCell && x < 2 * kCell && y < kCell && inRoundRect(x - kCell, y, 5, 19.5, 19, 21, 0.75);
    });
    drawCross(img, 2 * kCell, 0, kCell, 7.0, 1.9);
    img.fillShape({170, 120, 20, 255}, [](double x, double y) {
        const double u = x - 3.5 * kCell, v = y - kCell / 2.0;
        return u * u + v * v <= 10.5 * 10.5;
    });
    img.fillShape(kGold, [](double x, double y) {
        const double u = x - 3.5 * kCell, v = y - kCell / 2.0;
        return u * u + v * v <= 8.5 * 8.5;
    });
    img.fillShape({kTextDim.r, kTextDim.g, kTextDim.b, 90}, [](double x, double y) {
        const double u = std::fmod(x, kCell) - kCell / 2.0, v = y - 1.5 * kCell, d = std::sqrt(u * u + v * v);
        return y >= kCell && d >= 8.0 && d <= 10.5;
    });
    return img;
}

// The left clue strip's line tiles, stretched across the strip's thickness and drawn on every
// line boundary over the strip's paper (clue_paper.png, which alone makes the top strip), so
// that they carry the field's row lines on into it whatever the level's cell size. The thin-line
// tile is 4 pixels wide, centred on its boundary, with the line (panel-edge colour) on its 3rd
// column (the turned strip counts its pixels from the far end); the block tile is the 2-pixel ink
// line of a gap between blocks (the middle two of four ink columns, so that filtering finds ink
// on both sides). Paper pads keep the tiles apart in the picture:
//   0..3 thin tile | 4..5 pad | 6..9 ink | 10..15 pad.
Image clueStripTiles() {
    const int h = 8;
    Image img(16, h, kPaper);
    img.fillRect(2, 0, 3, h, kPanelEdge);
    img.fillRect(6, 0, 10, h, kInk);
    return img;
}

// The row and column highlight: the accent colour at a quarter of full strength.
Image highlightTile() { return Image(8, 8, {kAccent.r, kAccent.g, kAccent.b, 64}); }

// FreeType's rendering of `text` in DejaVu Sans Bold at `pixels`, blended in `colour` with the
// text's ink box centred on (cx, cy).
bool drawCentredText(Image& img, FT_Face face, const char* text, int pixels, Rgba colour, double cx, double cy) {
    if (FT_Set_Pixel_Sizes(face, 0, pixels) != 0) return false;
    struct Piece {
        std::vector<uint8_t> coverage;
        int width, rows, left, top, pen;
    };
    std::vector<Piece> pieces;
    int pen = 0, minTop = 1 << 20, maxBottom = -(1 << 20);
    for (const char* p = text; *p; ++p) {
        if (FT_Load_Char(face, static_cast<unsigned char>(*p), FT_LOAD_RENDER) != 0) return false;
        const FT_GlyphSlot g = face->glyph;
        Piece piece{{}, static_cast<int>(g->bitmap.width), static_cast<int>(g->bitmap.rows), g->bitmap_left,
                    g->bitmap_top, pen};
        for (int y = 0; y < piece.rows; ++y)
            for (int x = 0; x < piece.width; ++x) piece.coverage.push_back(g->bitmap.buffer[y * g->bitmap.pitch + x]);
        minTop = std::min(minTop, -piece.top);
        maxBottom = std::max(maxBottom, piece.rows - piece.top);
        pieces.push_back(std::move(piece));
        pen += static_cast<int>(g->advance.x >> 6);
    }
    const int left = static_cast<int>(std::lround(cx - pen / 2.0));
    const int baseline = static_cast<int>(std::lround(cy - (minTop + maxBottom) / 2.0));
    for (const Piece& piece : pieces)
        for (int y = 0; y < piece.rows; ++y)
            for (int x = 0; x < piece.width; ++x)
                img.blend(left + piece.pen + piece.left + x, baseline - piece.top + y, colour,
                          piece.coverage[static_cast<size_t>(y) * piece.width + x] / 255.0);
    return true;
}

// The hint button's picture: two rows of five 48-pixel cells. Cell n (1 to 9) is the button for
// n hints left: the gold bulb with a count badge, an accent disc holding the number, at its
// lower right ("9" stands for nine or more). Cell 0, never a count, is the glow that fades in
// behind the button while hints are left.
bool hintButtonStrip(FT_Face face, Image& img) {
    const int s = 48;
    img = Image(5 * s, 2 * s);
    img.fillShape({0xF2, 0xC9, 0x4C, 70}, [&](double x, double y) { return x < s && y < s && inCircle(x, y, 24, 24, 23); });
    img.fillShape({0xF2, 0xC9, 0x4C, 60}, [&](double x, double y) { return x < s && y < s && inCircle(x, y, 24, 24, 17); });
    bool ok = true;
    for (int n = 1; n <= 9; ++n) {
        const double left = (n % 5) * s, top = (n / 5) * s;
        const auto inCell = [&](double x, double y) { return x >= left && x < left + s && y >= top && y < top + s; };
        const auto u = [&](double x) { return (x - left - 22) / 17; };
        const auto v = [&](double y) { return (y - top - 23) / 17; };
        img.fillShape({0, 0, 0, 70}, [&](double x, double y) { return inCell(x, y) && inBulb(u(x), v(y - 1.5)); });
        img.fillShape(kGold, [&](double x, double y) { return inCell(x, y) && inBulb(u(x), v(y)); });
        img.fillShape(kInk, [&](double x, double y) {
            return inCell(x, y) && std::fabs(u(x)) <= 0.25 && v(y) >= 0.26 && v(y) <= 0.7 && std::fmod(v(y) + 1, 0.16) < 0.1;
        });
        const double cx = left + 35, cy = top + 35;
        img.fillShape({0, 0, 0, 80}, [&](double x, double y) { return inCircle(x, y, cx, cy + 1.5, 11); });
        img.fillShape(kAccent, [&](double x, double y) { return inCircle(x, y, cx, cy, 11); });
        const char digit[2] = {static_cast<char>('0' + n), 0};
        ok = drawCentredText(img, face, digit, 15, kText, cx, cy) && ok;
    }
    return ok;
}

// A 48-pixel icon drawn in `colour` by an inside test over u, v from -1 to 1.
template <class Inside>
Image icon48(Rgba colour, Inside inside) {
    Image img(48, 48);
    img.fillShape(colour, [&](double x, double y) { return inside((x - 24) / 16, (y - 24) / 16); });
    return img;
}

// The pause button's icon: two upright bars.
bool inPauseIcon(double u, double v) { return std::fabs(v) <= 0.62 && std::fabs(std::fabs(u) - 0.3) <= 0.15; }

// The store button's icon: the hint bulb with a plus beside it (more hints in the shop).
bool inStoreIcon(double u, double v) {
    const bool plus = (std::fabs(u - 0.62) <= 0.09 && std::fabs(v + 0.5) <= 0.3) ||
                      (std::fabs(v + 0.5) <= 0.09 && std::fabs(u - 0.62) <= 0.3);
    return inBulb(u * 1.15 + 0.12, v * 1.1 + 0.05) || plus;
}

// The reset-selection button: a white selection frame with a cross in it on a dark disc; the
// control tints it (dim until a selection starts, red while the cursor is on it).
Image resetIcon() {
    Image img(48, 48);
    img.fillShape({0, 0, 0, 110}, [](double x, double y) { return inCircle(x, y, 24, 25, 22); });
    img.fillShape({0x35, 0x36, 0x42, 255}, [](double x, double y) { return inCircle(x, y, 24, 24, 21); });
    img.fillShape(kText, [](double x, double y) {
        const bool frame = inRoundRect(x, y, 12, 12, 36, 36, 4) && !inRoundRect(x, y, 14.5, 14.5, 33.5, 33.5, 2);
        const bool dash = std::fmod(x + y, 6.0) < 3.6;  // the frame drawn dashed, as a selection
        return (frame && dash) || segmentDistance(x, y, 19, 19, 29, 29) < 1.8 || segmentDistance(x, y, 19, 29, 29, 19) < 1.8;
    });
    return img;
}

// The marking tool switch: a 96 x 48 track holding the two tools, a filled cell at the left
// (fill) and a cross at the right, and a 48-pixel ring for a knob that circles the tool chosen.
Image modeTrack() {
    Image img(96, 48);
    borderedRoundRect(img, 0, 0, 96, 48, 24, 2, kTextDim, kPanelEdge);
    img.fillShape(kPaper, [](double x, double y) { return inRoundRect(x, y, 16, 16, 32, 32, 2); });
    img.fillShape(kCrossColour, [](double x, double y) {
        return segmentDistance(x, y, 65, 17, 79, 31) < 2.0 || segmentDistance(x, y, 65, 31, 79, 17) < 2.0;
    });
    return img;
}

Image modeKnob() {
    Image img(48, 48);
    img.fillShape(kText, [](double x, double y) {
        const double d = std::sqrt((x - 24) * (x - 24) + (y - 24) * (y - 24));
        return d >= 16.5 && d <= 20;
    });
    return img;
}

// The flying hint: the gold bulb in a soft glow.
Image hintFlight() {
    Image img(32, 32);
    img.fillShape({0xF2, 0xC9, 0x4C, 60}, [](double x, double y) { return inCircle(x, y, 16, 16, 15.5); });
    img.fillShape(kGold, [](double x, double y) { return inBulb((x - 16) / 12, (y - 16) / 12); });
    img.fillShape(kInk, [](double x, double y) {
        const double u = (x - 16) / 12, v = (y - 16) / 12;
        return std::fabs(u) <= 0.25 && v >= 0.26 && v <= 0.7 && std::fmod(v + 1, 0.16) < 0.1;
    });
    return img;
}

// --- text and compound widgets --------------------------------------------------------------

// The line box's field, 320 x 48: the backdrop's colour sunk into a panel-edge rim.
Image lineBox() { return framedPicture(320, 48, 12, kPanelEdge, kBackdrop); }

// The list box's panel, 320 wide: `rows` rows of 56 on the panel's colour inside its edge.
Image listPanel(int rows) { return framedPicture(320, rows * 56, 12, kPanelEdge, kPanel); }

// The bar behind the selected row, 320 x 56: an accent pill inset 6 pixels from the sides and 4
// from the row's top and bottom.
Image listSelection() {
    Image img(320, 56);
    img.fillShape(kAccent, [](double x, double y) { return inRoundRect(x, y, 6, 4, 314, 52, 8); });
    return img;
}

// The picture behind every row, 320 x 56: a thin separator in the panel-edge colour along the
// row's foot, inset like the bar.
Image listRow() {
    Image img(320, 56);
    img.fillRect(14, 54, 306, 55, kPanelEdge);
    return img;
}

// The line slider's strip of thirteen 24 x 24 frames: the minus button, the plus button and
// the thumb, each idle, hovered and held; the track's start cap, body, end cap and fill. The
// track is 8 pixels thick: the caps lie across the frame, the body and the fill (repeated along
// the track and turned onto it) stand upright in theirs.
Image slider13Strip() {
    const int s = 24;
    Image strip(13 * s, s);
    auto button = [&](int frame, Rgba face, bool plus) {
        const double cx = frame * s + 12, cy = 12;
        strip.fillShape(face, [&](double x, double y) { return inCircle(x, y, cx, cy, 11); });
        strip.fillShape(kText, [&](double x, double y) {
            const bool across = std::fabs(x - cx) <= 5 && std::fabs(y - cy) <= 1;
            const bool upright = plus && std::fabs(x - cx) <= 1 && std::fabs(y - cy) <= 5;
            return across || upright;
        });
    };
    const Rgba faces[3] = {kPanelEdge, lighter(kPanelEdge), kAccent};
    for (int state = 0; state < 3; ++state) {
        button(state, faces[state], false);
        button(3 + state, faces[state], true);
        const double cx = (6 + state) * s + 12, cy = 12;
        const Rgba ring = state == 0 ? kAccent : state == 1 ? lighter(kAccent) : darker(kAccent);
        strip.fillShape(ring, [&](double x, double y) { return inCircle(x, y, cx, cy, 10); });
        strip.fillShape(kText, [&](double x, double y) { return inCircle(x, y, cx, cy, 7); });
    }
    // Start cap (filled side) rounded at its left, end cap rounded at its right.
    strip.fillShape(kAccent, [&](double x, double y) { return inRoundRect(x, y, 9 * s + 8, 8, 10 * s, 16, 4); });
    strip.fillRect(9 * s + 16, 8, 10 * s, 16, kAccent);
    strip.fillShape(kPanelEdge, [&](double x, double y) { return inRoundRect(x, y, 11 * s, 8, 11 * s + 16, 16, 4); });
    strip.fillRect(11 * s, 8, 11 * s + 8, 16, kPanelEdge);
    strip.fillRect(10 * s + 8, 0, 10 * s + 16, s, kPanelEdge);
    strip.fillRect(12 * s + 8, 0, 12 * s + 16, s, kAccent);
    return strip;
}

// The page dots, 32 x 16: the current page's dot (accent) in the left half, the other pages'
// (text dim, smaller) in the right half.
Image pageDots() {
    Image img(32, 16);
    img.fillShape(kAccent, [](double x, double y) { return inCircle(x, y, 8, 8, 5); });
    img.fillShape(kTextDim, [](double x, double y) { return inCircle(x, y, 24, 8, 4); });
    return img;
}

// The pager's previous and next buttons: five 48 x 48 icon-button frames with a chevron.
Image pageButton(bool previous) {
    return buttonFrames(48, 48, kPanelEdge, kAccent, [previous](Image& img, double top) {
        const double tip = previous ? 19 : 29, back = previous ? 28 : 20, cy = 23 + top;
        img.fillShape(kText, [&](double x, double y) {
            return segmentDistance(x, y, back, cy - 8, tip, cy) < 1.6 || segmentDistance(x, y, tip, cy, back, cy + 8) < 1.6;
        });
    });
}

// The screen bars that a desktop of another shape leaves beside (or above and below) the picture
// in full screen: a 32 x 32 tile of the backdrop colour with a faint diagonal weave, repeated
// over each bar, and a 2 x 2 piece of the panel-edge colour repeated along the picture's border.
Image earTile() {
    Image img(32, 32, {0x2B, 0x2D, 0x3A, 255});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + y) % 16 < 2) img.at(x, y) = {0x31, 0x33, 0x41, 255};
    return img;
}

// The shade laid over the screen while a purchase runs: black at 60 %.
Image purchaseShade() { return Image(4, 4, {0, 0, 0, 153}); }

// A pack's background: a tile of 256 x 256 that repeats over the whole screen behind its
// levels: the backdrop colour with faint rounded cells in the pack's own colour, scattered on a
// 32-pixel grid by a fixed integer hash of the pack's number, of a few strengths. A tile rather
// than a screenful keeps the picture small in memory and quick to draw.
Image packBackground(Rgba tint, unsigned pack) {
    const int size = 256, pitch = 32, cell = 24, radius = 4;
    Image img(size, size, kBackdrop);
    for (int gy = 0; gy < size / pitch; ++gy)
        for (int gx = 0; gx < size / pitch; ++gx) {
            unsigned h = (static_cast<unsigned>(gx) * 73856093u) ^ (static_cast<unsigned>(gy) * 19349663u) ^ (pack * 83492791u);
            h ^= h >> 13;
            h *= 0x5bd1e995u;
            h ^= h >> 15;
            if (h % 100 >= 30) continue;
            const double strength = 0.3 + 0.4 * ((h >> 8) % 5) / 4.0;
            const Rgba colour = mix(kBackdrop, tint, 0.04 + 0.10 * strength * (0.5 + (h % 7) / 12.0));
            const int x0 = gx * pitch + (pitch - cell) / 2, y0 = gy * pitch + (pitch - cell) / 2;
            for (int y = y0; y < y0 + cell; ++y)
                for (int x = x0; x < x0 + cell; ++x) {
                    int hits = 0;
                    for (int sy = 0; sy < 4; ++sy)
                        for (int sx = 0; sx < 4; ++sx)
                            if (inRoundRect(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0, x0, y0, x0 + cell, y0 + cell, radius)) ++hits;
                    img.blend(x, y, colour, hits / 16.0);
                }
        }
    return img;
}

// --- options, help and tutorial steps -------------------------------------------------------

// A 32-pixel icon in the text colour for the options' rows: a loudspeaker with two sound waves,
// or a pair of quavers.
Image soundIcon() {
    Image img(32, 32);
    img.fillShape(kText, [](double x, double y) {
        const bool box = x >= 5 && x <= 10 && y >= 12 && y <= 20;
        const bool cone = inPolygon(x, y, {{10, 12}, {17, 6}, {17, 26}, {10, 20}});
        auto wave = [&](double r) {
            const double d = std::sqrt((x - 17) * (x - 17) + (y - 16) * (y - 16));
            return x > 19 && std::fabs(d - r) <= 1.3 && std::fabs(y - 16) < r * 0.8;
        };
        return box || cone || wave(6) || wave(11);
    });
    return img;
}

Image musicIcon() {
    Image img(32, 32);
    img.fillShape(kText, [](double x, double y) {
        const bool heads = inCircle(x * 0.85, y, 8.5 * 0.85 + 0.3, 24, 4.2) || inCircle(x * 0.85, y, 22.5 * 0.85 + 0.3, 21, 4.2);
        const bool stems = (x >= 11 && x <= 13 && y >= 8 && y <= 24) || (x >= 25 && x <= 27 && y >= 5 && y <= 21);
        const bool beam = inPolygon(x, y, {{11, 8}, {27, 5}, {27, 9.5}, {11, 12.5}});
        return heads || stems || beam;
    });
    return img;
}

// The rows of a small five-by-five picture ('#' filled), as the tutorial levels draw them.
const char* const kLessonPictures[4][5] = {
    {"..#..", "..#..", "#####", "..#..", "..#.."},  // a plus sign
    {"#####", "#...#", "#...#", "#...#", "#####"},  // a frame
    {"..#..", "...#.", "#####", "...#.", "..#.."},  // an arrow
    {".#.#.", ".#.#.", ".....", "#####", ".###."},  // a laughing face
};

// A lesson's picture in the help list, 56 x 56: its level's picture as small ink cells on a
// paper card.
Image lessonPicture(const char* const (&rows)[5]) {
    Image img(56, 56);
    img.fillShape(kPaper, [](double x, double y) { return inRoundRect(x, y, 0, 0, 56, 56, 8); });
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            if (rows[r][c] != '#') continue;
            const double x0 = 6 + c * 9, y0 = 6 + r * 9;
            img.fillShape(kInk, [&](double x, double y) { return inRoundRect(x, y, x0 + 0.5, y0 + 0.5, x0 + 8.5, y0 + 8.5, 1.5); });
        }
    return img;
}

// The card behind a lesson in the help list, 512 x 72: a rounded row a little lighter than the
// panel inside the panel-edge rim.
Image lessonRow() { return framedPicture(512, 72, 12, kPanelEdge, lighter(kPanel)); }

// The picture of the help page on clues, 224 x 168: a five-by-five field on paper with its row
// clues at the left and its column clues on top, the plus sign filled in.
bool helpCluesPicture(FT_Face face, Image& img) {
    img = Image(224, 168);
    const int cell = 24, left = 80, top = 40;
    img.fillShape(kPaper, [&](double x, double y) { return inRoundRect(x, y, 0, 0, 224, 168, 12); });
    bool ok = true;
    const char* rowClues[5] = {"1", "1", "5", "1", "1"};
    for (int r = 0; r < 5; ++r) {
        ok = drawCentredText(img, face, rowClues[r], 14, kInk, left - 14, top + r * cell + cell / 2.0) && ok;
        ok = drawCentredText(img, face, rowClues[r], 14, kInk, left + r * cell + cell / 2.0, top - 14) && ok;
    }
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c) {
            const double x0 = left + c * cell, y0 = top + r * cell;
            img.fillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + cell), static_cast<int>(y0) + 1, kPanelEdge);
            img.fillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0) + 1, static_cast<int>(y0 + cell), kPanelEdge);
            if (kLessonPictures[0][r][c] == '#')
                img.fillShape(kInk, [&](double x, double y) { return inRoundRect(x, y, x0 + 2, y0 + 2, x0 + cell - 2, y0 + cell - 2, 2); });
        }
    img.fillRect(left, top + 5 * cell, left + 5 * cell + 1, top + 5 * cell + 1, kPanelEdge);
    img.fillRect(left + 5 * cell, top, left + 5 * cell + 1, top + 5 * cell + 1, kPanelEdge);
    // The middle row's clue in the accent colour's ring: the line it describes is the one filled.
    img.fillShape(kAccent, [&](double x, double y) {
        const double d = std::sqrt((x - (left - 14)) * (x - (left - 14)) + (y - (top + 2.5 * cell)) * (y - (top + 2.5 * cell)));
        return d >= 9 && d <= 11;
    });
    return ok;
}

// A card of the help's pictures, 224 x 168: the backdrop inside a panel-edge rim.
Image helpCard() {
    Image img(224, 168);
    img.fillShape(kPanelEdge, [](double x, double y) { return inRoundRect(x, y, 0, 0, 224, 168, 12); });
    img.fillShape(kBackdrop, [](double x, double y) { return inRoundRect(x, y, 2, 2, 222, 166, 10); });
    return img;
}

// A mouse of 40 x 56 drawn at (x0, y0) with its left or right button in the accent colour.
void drawMouse(Image& img, double x0, double y0, bool leftButton) {
    img.fillShape(kTextDim, [&](double x, double y) { return inRoundRect(x, y, x0, y0, x0 + 40, y0 + 56, 18); });
    img.fillShape(kPanel, [&](double x, double y) { return inRoundRect(x, y, x0 + 3, y0 + 3, x0 + 37, y0 + 53, 15); });
    img.fillShape(kAccent, [&](double x, double y) {
        const bool half = leftButton ? x < x0 + 19 : x > x0 + 21;
        return half && inRoundRect(x, y, x0 + 3, y0 + 3, x0 + 37, y0 + 53, 15) && y < y0 + 22;
    });
    img.fillRect(static_cast<int>(x0 + 19), static_cast<int>(y0 + 3), static_cast<int>(x0 + 21), static_cast<int>(y0 + 22), kTextDim);
    img.fillRect(static_cast<int>(x0 + 3), static_cast<int>(y0 + 21), static_cast<int>(x0 + 37), static_cast<int>(y0 + 23), kTextDim);
}

// The picture of the help page on marking, 224 x 168: the left button fills a cell, the right
// button crosses one out.
Image helpMarksPicture() {
    Image img = helpCard();
    drawMouse(img, 24, 20, true);
    drawMouse(img, 136, 20, false);
    // Under each mouse its mark: a filled cell, a crossed one, on paper.
    for (const double cx : {44.0, 156.0}) {
        img.fillShape(kPaper, [&](double x, double y) { return inRoundRect(x, y, cx - 22, 100, cx + 22, 144, 4); });
    }
    img.fillShape(kInk, [](double x, double y) { return inRoundRect(x, y, 27, 105, 61, 139, 3); });
    img.fillShape(kCrossColour, [](double x, double y) {
        return segmentDistance(x, y, 142, 108, 170, 136) < 3 || segmentDistance(x, y, 142, 136, 170, 108) < 3;
    });
    // Arrows from the buttons down to the marks.
    for (const double cx : {44.0, 156.0})
        img.fillShape(kText, [&](double x, double y) {
            return (std::fabs(x - cx) <= 1.2 && y >= 80 && y <= 94) || inPolygon(x, y, {{cx - 5, 92}, {cx + 5, 92}, {cx, 98}});
        });
    return img;
}

// The picture of the help page on hearts and hints, 224 x 168: three hearts, one of them empty,
// the hint's bulb and a coin.
Image helpLifePicture() {
    Image img = helpCard();
    const Rgba heart{0xE0, 0x57, 0x6B, 255};
    for (int i = 0; i < 3; ++i) {
        const double cx = 60 + i * 52, cy = 56;
        img.fillShape(i == 2 ? kPanelEdge : heart, [&](double x, double y) { return inHeart((x - cx) / 22, (y - cy) / 22, 0.9); });
    }
    img.fillShape(kGold, [](double x, double y) { return inBulb((x - 80) / 34, (y - 118) / 34); });
    img.fillShape(kInk, [](double x, double y) {
        const double u = (x - 80) / 34, v = (y - 118) / 34;
        return std::fabs(u) <= 0.25 && v >= 0.26 && v <= 0.7 && std::fmod(v + 1, 0.16) < 0.1;
    });
    img.fillShape(kGold, [](double x, double y) { return inCoin((x - 144) / 30, (y - 116) / 30, 0, 0, 0.8); });
    return img;
}

// The picture of the tip on overlapping runs, 224 x 168: a line of ten cells holding a run of
// seven pushed to the left, then to the right; the four cells both cover are filled in.
Image helpOverlapPicture() {
    Image img(224, 168);
    img.fillShape(kPaper, [](double x, double y) { return inRoundRect(x, y, 0, 0, 224, 168, 12); });
    const int cell = 18, left = 22;
    auto line = [&](int top, int from, int to, Rgba colour) {
        for (int c = 0; c < 10; ++c) {
            const int x0 = left + c * cell;
            img.fillRect(x0, top, x0 + cell + 1, top + 1, kPanelEdge);
            img.fillRect(x0, top + cell, x0 + cell + 1, top + cell + 1, kPanelEdge);
            img.fillRect(x0, top, x0 + 1, top + cell + 1, kPanelEdge);
            img.fillRect(x0 + cell, top, x0 + cell + 1, top + cell + 1, kPanelEdge);
            if (c >= from && c < to)
                img.fillShape(colour, [&](double x, double y) { return inRoundRect(x, y, x0 + 2, top + 2, x0 + cell - 1, top + cell - 1, 2); });
        }
    };
    const Rgba light = mix(kAccent, kPaper, 0.45);
    line(28, 0, 7, light);
    line(64, 3, 10, light);
    line(118, 3, 7, kInk);
    img.fillShape(kAccent, [&](double x, double y) {
        return (std::fabs(x - 112) <= 1.2 && y >= 90 && y <= 106) || inPolygon(x, y, {{106, 104}, {118, 104}, {112, 112}});
    });
    return img;
}

// A line of `marks` cells of 24 pixels on paper from (x0, y0): '#' filled, 'x' crossed, '.' empty.
void drawCellLine(Image& img, double x0, double y0, const char* marks) {
    const int n = static_cast<int>(std::string(marks).size());
    img.fillShape(kPaper, [&](double x, double y) { return inRoundRect(x, y, x0 - 4, y0 - 4, x0 + n * 24 + 4, y0 + 28, 4); });
    for (int c = 0; c < n; ++c) {
        const double left = x0 + c * 24;
        img.fillRect(static_cast<int>(left), static_cast<int>(y0), static_cast<int>(left) + 1, static_cast<int>(y0) + 24, kPanelEdge);
        if (marks[c] == '#')
            img.fillShape(kInk, [&](double x, double y) { return inRoundRect(x, y, left + 2, y0 + 2, left + 22, y0 + 22, 2); });
        if (marks[c] == 'x')
            img.fillShape(kCrossColour, [&](double x, double y) {
                return segmentDistance(x, y, left + 6, y0 + 6, left + 18, y0 + 18) < 2 ||
                       segmentDistance(x, y, left + 6, y0 + 18, left + 18, y0 + 6) < 2;
            });
    }
    img.fillRect(static_cast<int>(x0 + n * 24), static_cast<int>(y0), static_cast<int>(x0 + n * 24) + 1, static_cast<int>(y0) + 24, kPanelEdge);
    img.fillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0 + n * 24) + 1, static_cast<int>(y0) + 1, kPanelEdge);
    img.fillRect(static_cast<int>(x0), static_cast<int>(y0) + 24, static_cast<int>(x0 + n * 24) + 1, static_cast<int>(y0) + 25, kPanelEdge);
}

// The picture of the tip on cancelling, 224 x 168: a line being selected (an accent band with a
// dashed rim) and a mouse with both of its buttons down.
Image helpCancelPicture() {
    Image img = helpCard();
    drawCellLine(img, 40, 24, "......");
    img.fillShape({0x5F, 0x91, 0xD7, 110}, [](double x, double y) { return inRoundRect(x, y, 64, 24, 160, 48, 3); });
    img.fillShape(kAccent, [](double x, double y) {
        const bool rim = inRoundRect(x, y, 63, 23, 161, 49, 3) && !inRoundRect(x, y, 65.5, 25.5, 158.5, 46.5, 2);
        return rim && std::fmod(x + y, 8.0) < 5;
    });
    drawMouse(img, 92, 80, true);
    img.fillShape(kAccent, [](double x, double y) { return x > 113 && inRoundRect(x, y, 95, 83, 129, 133, 15) && y < 102; });
    img.fillRect(111, 83, 113, 102, kTextDim);
    return img;
}

// The picture of the tip for when stuck, 224 x 168: a line with its empty cells crossed out and
// two filled, and the hint's bulb.
Image helpStuckPicture() {
    Image img = helpCard();
    drawCellLine(img, 40, 36, "xx##x.");
    img.fillShape(kGold, [](double x, double y) { return inBulb((x - 112) / 30, (y - 116) / 30); });
    img.fillShape(kInk, [](double x, double y) {
        const double u = (x - 112) / 30, v = (y - 116) / 30;
        return std::fabs(u) <= 0.25 && v >= 0.26 && v <= 0.7 && std::fmod(v + 1, 0.16) < 0.1;
    });
    return img;
}

// The error marker of a tutorial step, 40 x 40: a white disc with an exclamation mark cut out,
// which the step tints with its error colours.
Image tutorialMarker() {
    Image img(40, 40);
    img.fillShape({255, 255, 255, 255}, [](double x, double y) {
        const bool bar = inRoundRect(x, y, 17, 8, 23, 25, 3);
        const bool dot = inCircle(x, y, 20, 31, 3.2);
        return inCircle(x, y, 20, 20, 19.5) && !bar && !dot;
    });
    return img;
}

// --- the loading screen ---------------------------------------------------------------------

// Capital letters of 5 x 7 cells and digits of 3 x 5 cells, '#' filled, row by row from the top:
// the loading screen writes with the puzzle's own cells.
const char* letterRows(char c) {
    switch (c) {
        case 'A': return ".###.#...##...#######...##...##...#";
        case 'B': return "####.#...##...#####.#...##...#####.";
        case 'C': return ".###.#...##....#....#....#...#.###.";
        case 'D': return "####.#...##...##...##...##...#####.";
        case 'E': return "######....#....####.#....#....#####";
        case 'G': return ".###.#...##....#.####...##...#.####";
        case 'H': return "#...##...##...#######...##...##...#";
        case 'I': return ".###...#....#....#....#....#...###.";
        case 'L': return "#....#....#....#....#....#....#####";
        case 'M': return "#...###.###.#.##.#.##...##...##...#";
        case 'N': return "#...###..##.#.##..###...##...##...#";
        case 'O': return ".###.#...##...##...##...##...#.###.";
        case 'P': return "####.#...##...#####.#....#....#....";
        case 'R': return "####.#...##...#####.#.#..#..#.#...#";
        case 'S': return ".#####....#.....###.....#....#####.";
        case 'T': return "#####..#....#....#....#....#....#..";
        case 'U': return "#...##...##...##...##...##...#.###.";
        case 'V': return "#...##...##...##...##...#.#.#...#..";
        case 'Y': return "#...##...#.#.#...#....#....#....#..";
        case 'Z': return "#####....#...#...#...#...#....#####";
        default: return nullptr;  // a space
    }
}

const char* digitRows(int d) {
    static const char* const digits[10] = {"####.##.##.####", ".#.##..#..#.###", "###..#####..###",
                                           "###..####..####", "#.##.####..#..#", "####..###..####",
                                           "####..####.####", "###..#..#..#..#", "####.#####.####",
                                           "####.####..####"};
    return digits[d % 10];
}

// Writes `text` in letter cells of `cell` pixels from (x, y): filled cells in `ink`, the glyph's
// other cells in `ground` (unless it is transparent), one empty column between letters, a space
// as wide as a letter. Cells of 8 pixels and more are drawn as rounded squares a pixel apart, like
// the field's; smaller ones touch, so that small text reads as solid strokes.
void cellText(Image& img, const std::string& text, int x, int y, int cell, Rgba ink, Rgba ground) {
    const bool apart = cell >= 8;
    for (char c : text) {
        if (const char* rows = letterRows(c)) {
            for (int r = 0; r < 7; ++r)
                for (int col = 0; col < 5; ++col) {
                    const Rgba colour = rows[r * 5 + col] == '#' ? ink : ground;
                    if (colour.a == 0) continue;
                    const int x0 = x + col * cell, y0 = y + r * cell;
                    if (apart)
                        img.fillShape(colour, [&](double u, double v) {
                            return inRoundRect(u, v, x0, y0, x0 + cell - 1, y0 + cell - 1, cell / 5.0);
                        });
                    else
                        img.fillRect(x0, y0, x0 + cell, y0 + cell, colour);
                }
        }
        x += 6 * cell;
    }
}

int cellTextWidth(const std::string& text, int cell) { return static_cast<int>(text.size()) * 6 * cell - cell; }

// A digit of 3 x 5 pixels at the given scale.
void digit(Image& img, int d, int x, int y, int pixel, Rgba ink) {
    const char* rows = digitRows(d);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r * 3 + c] == '#') img.fillRect(x + c * pixel, y + r * pixel, x + (c + 1) * pixel, y + (r + 1) * pixel, ink);
}

// The screen behind the loading and the title: the backdrop with a faint grid of 32-pixel
// cells, as one cell (its top and left lines) that repeats over the screen.
Image loadingBackground() {
    Image img(32, 32, kBackdrop);
    const Rgba line{0x31, 0x33, 0x41, 255};
    img.fillRect(0, 0, 1, 32, line);
    img.fillRect(0, 0, 32, 1, line);
    return img;
}

// The game's name in paper cells on the faint cells of its letters, and a line below it.
Image loadingLogo() {
    const std::string name = "NONOGRAM", line = "PICTURE LOGIC PUZZLES";
    const int big = 14, small = 5;
    Image img(cellTextWidth(name, big), 7 * big + 24 + 7 * small);
    cellText(img, name, 0, 0, big, kPaper, kPanel);
    cellText(img, line, (img.width() - cellTextWidth(line, small)) / 2, 7 * big + 24, small, kTextDim, {0, 0, 0, 0});
    return img;
}

// Eight frames of 48 x 48: the eight outer cells of a 3 x 3 grid lit in turn, clockwise, with a
// fading tail of two cells.
Image loadingSpinner() {
    const int cell = 14, gap = 3, frameSize = 48;
    const int ring[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    Image img(8 * frameSize, frameSize);
    for (int f = 0; f < 8; ++f)
        for (int i = 0; i < 8; ++i) {
            const int behind = (f - i + 8) % 8;
            const Rgba colour = behind == 0 ? kAccent : behind == 1 ? mix(kPanelEdge, kAccent, 0.6)
                                           : behind == 2 ? mix(kPanelEdge, kAccent, 0.3) : kPanelEdge;
            const double x0 = f * frameSize + ring[i][0] * (cell + gap), y0 = ring[i][1] * (cell + gap);
            img.fillShape(colour, [&](double u, double v) { return inRoundRect(u, v, x0, y0, x0 + cell, y0 + cell, 3); });
        }
    return img;
}

// The engine's splash: a "Z" of accent cells in a 7 x 7 grid, and the engine's name.
Image engineSplash() {
    Image img(640, 360);
    const int cell = 22, grid = 7, left = (640 - grid * cell) / 2, top = 24;
    for (int r = 0; r < grid; ++r)
        for (int c = 0; c < grid; ++c) {
            const bool z = r == 0 || r == grid - 1 || c == grid - 1 - r;
            const double x0 = left + c * cell, y0 = top + r * cell;
            img.fillShape(z ? kAccent : kPanel, [&](double u, double v) {
                return inRoundRect(u, v, x0, y0, x0 + cell - 2, y0 + cell - 2, 4);
            });
        }
    const std::string name = "ZEMVO", what = "ENGINE";
    const int big = 10, small = 5, nameTop = top + grid * cell + 28;
    cellText(img, name, (640 - cellTextWidth(name, big)) / 2, nameTop, big, kText, {0, 0, 0, 0});
    cellText(img, what, (640 - cellTextWidth(what, small)) / 2, nameTop + 7 * big + 16, small, kTextDim, {0, 0, 0, 0});
    return img;
}

// The game's splash: a solved puzzle (a heart) with its clues on a paper card, and a line about
// what every grid holds.
Image gameSplash() {
    static const char* const heart[] = {".##...##.", "####.####", "#########", "#########",
                                        ".#######.", "..#####..", "...###...", "....#...."};
    const int rows = 8, cols = 9, cell = 26, pixel = 3;
    // The clues: the runs of filled cells of every row and column.
    auto runs = [&](bool ofRow, int index) {
        std::vector<int> out;
        int run = 0;
        const int length = ofRow ? cols : rows;
        for (int i = 0; i <= length; ++i) {
            const bool filled = i < length && (ofRow ? heart[index][i] : heart[i][index]) == '#';
            if (filled) ++run;
            else if (run) out.push_back(run), run = 0;
        }
        return out;
    };
    const int clueLeft = 3 * 16 + 8, clueTop = 2 * 22 + 8;  // room for up to three row and two column clues
    const int cardW = clueLeft + cols * cell + 16, cardH = clueTop + rows * cell + 16;
    Image img(640, 400);
    const int cardX = (640 - cardW) / 2, cardY = 8;
    img.fillShape({0, 0, 0, 76}, [&](double u, double v) { return inRoundRect(u, v, cardX, cardY + 4, cardX + cardW, cardY + cardH + 4, 12); });
    img.fillShape(kPaper, [&](double u, double v) { return inRoundRect(u, v, cardX, cardY, cardX + cardW, cardY + cardH, 12); });
    const int gridX = cardX + clueLeft, gridY = cardY + clueTop;
    for (int r = 0; r < rows; ++r) {
        const std::vector<int> clue = runs(true, r);
        for (size_t k = 0; k < clue.size(); ++k)
            digit(img, clue[k], gridX - 10 - static_cast<int>(clue.size() - k) * 16 + 3, gridY + r * cell + 6, pixel, kInk);
        for (int c = 0; c < cols; ++c) {
            const double x0 = gridX + c * cell, y0 = gridY + r * cell;
            const bool filled = heart[r][c] == '#';
            img.fillRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x0) + cell, static_cast<int>(y0) + cell, kPanelEdge);
            img.fillRect(static_cast<int>(x0) + 1, static_cast<int>(y0) + 1, static_cast<int>(x0) + cell - 1, static_cast<int>(y0) + cell - 1, kPaper);
            if (filled) img.fillShape(kInk, [&](double u, double v) { return inRoundRect(u, v, x0 + 2, y0 + 2, x0 + cell - 2, y0 + cell - 2, 3); });
        }
    }
    for (int c = 0; c < cols; ++c) {
        const std::vector<int> clue = runs(false, c);
        for (size_t k = 0; k < clue.size(); ++k)
            digit(img, clue[k], gridX + c * cell + 9, gridY - 8 - static_cast<int>(clue.size() - k) * 22, pixel, kInk);
    }
    const int textTop = cardY + cardH + 32;
    const std::string first = "EVERY GRID", second = "HIDES A PICTURE";
    cellText(img, first, (640 - cellTextWidth(first, 4)) / 2, textTop, 4, kText, {0, 0, 0, 0});
    cellText(img, second, (640 - cellTextWidth(second, 4)) / 2, textTop + 7 * 4 + 12, 4, kText, {0, 0, 0, 0});
    return img;
}

// --- the pack and level lists -----------------------------------------------------------------

// A padlock of `size` pixels' height centred at (cx, cy): a rounded body and its shackle.
void drawLock(Image& img, double cx, double cy, double size, Rgba colour) {
    const double bodyW = size * 0.72, bodyH = size * 0.52, bodyTop = cy - size * 0.5 + size * 0.46;
    const double ringR = size * 0.24, ringW = size * 0.09, ringCy = bodyTop;
    img.fillShape(colour, [&](double x, double y) {
        if (inRoundRect(x, y, cx - bodyW / 2, bodyTop, cx + bodyW / 2, bodyTop + bodyH, size * 0.1)) return true;
        const double d = std::sqrt((x - cx) * (x - cx) + (y - ringCy) * (y - ringCy));
        const bool arc = y <= ringCy && std::fabs(d - ringR) <= ringW / 2;
        const bool legs = y > ringCy && y < bodyTop + 1 && std::fabs(std::fabs(x - cx) - ringR) <= ringW / 2;
        return arc || legs;
    });
    // The keyhole, cut out of the body.
    const Rgba hole{0, 0, 0, 0};
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double u = x + 0.5 - cx, v = y + 0.5 - (bodyTop + bodyH * 0.45);
            if (u * u + v * v <= size * size * 0.006 || (std::fabs(u) <= size * 0.035 && v >= 0 && v <= bodyH * 0.3))
                img.at(x, y) = hole;
        }
}

// A pack's cover, 192 x 120: a card in the pack's colour holding a small solved grid of the
// pack's own emblem (rows of equal length, '#' filled) (no level's picture: the cover must not give a level away), filled cells in
// ink on paper, every fifth line a little darker as on the field.
Image packCover(Rgba tint, const std::vector<std::string>& rows) {
    const int w = 192, h = 120;
    Image img(w, h);
    img.fillShape(mix(kPanel, tint, 0.45), [&](double x, double y) { return inRoundRect(x, y, 0, 0, w, h, 8); });
    const int n = static_cast<int>(rows.size()), m = static_cast<int>(rows.front().size());
    const int cell = std::min(12, (h - 20) / n);
    const int width = m * cell + 1, height = n * cell + 1, left = (w - width) / 2, top = (h - height) / 2;
    img.fillRect(left - 1, top - 1, left + width + 1, top + height + 1, mix(kInk, tint, 0.2));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < m; ++c) {
            const bool filled = rows[r][c] == '#';
            const int x0 = left + c * cell + 1, y0 = top + r * cell + 1;
            img.fillRect(x0, y0, x0 + cell - 1, y0 + cell - 1, filled ? kInk : kPaper);
        }
    return img;
}

// The pack cards' overlay over a closed pack's cover: the backdrop at 80 % and a padlock.
Image coverLock() {
    Image img(192, 120);
    img.fillShape({kBackdrop.r, kBackdrop.g, kBackdrop.b, 204}, [](double x, double y) { return inRoundRect(x, y, 0, 0, 192, 120, 8); });
    drawLock(img, 96, 60, 48, kTextDim);
    return img;
}

// A closed level's card, 160 x 160: a panel with its edge, on the same darker base as the open
// card's frames, and a padlock.
Image levelLocked() {
    Image img(160, 160);
    img.fillShape(darker(darker(kPanel)), [](double x, double y) { return inRoundRect(x, y, 1, 2, 159, 160, 12); });
    borderedRoundRect(img, 1, 0, 159, 158, 12, 2, kPanelEdge, kPanel);
    drawLock(img, 80, 79, 52, kTextDim);
    return img;
}

// The marker of the newest open pack or level: an accent ring 4 pixels outside a card of
// w x h, 3 pixels wide, with a soft glow outside it.
Image activeRing(int w, int h) {
    const int pad = 10;
    Image img(w + 2 * pad, h + 2 * pad);
    const double x0 = pad - 5, y0 = pad - 5, x1 = pad + w + 5, y1 = pad + h + 5;
    img.fillShape({kAccent.r, kAccent.g, kAccent.b, 60}, [&](double x, double y) {
        return inRoundRect(x, y, x0 - 3, y0 - 3, x1 + 3, y1 + 3, 19) && !inRoundRect(x, y, x0, y0, x1, y1, 16);
    });
    img.fillShape(kAccent, [&](double x, double y) {
        return inRoundRect(x, y, x0, y0, x1, y1, 16) && !inRoundRect(x, y, x0 + 3, y0 + 3, x1 - 3, y1 - 3, 13);
    });
    return img;
}

// Two stars side by side, each `size` pixels: on the left a star not won (a faint outline on
// the paper of the level card), on the right a star won (gold with a darker rim). A level's star
// image shows one half.
Image starPair(int size) {
    Image img(2 * size, size);
    const double c = size / 2.0, outer = size / 2.0 - 1;
    img.fillShape(mix(kPaper, kInk, 0.28), [&](double x, double y) { return inFivePointStar(x, y, c, c + 1, outer); });
    img.fillShape(mix(kPaper, kInk, 0.08), [&](double x, double y) { return inFivePointStar(x, y, c, c + 1, outer - 2.5); });
    img.fillShape({170, 120, 20, 255}, [&](double x, double y) { return inFivePointStar(x, y, size + c, c + 1, outer); });
    img.fillShape(kGold, [&](double x, double y) { return inFivePointStar(x, y, size + c, c + 1, outer - 2.5); });
    return img;
}

// The small gold star and coin beside the counts on the pack cards (20 x 20).
Image starIcon() {
    Image img(20, 20);
    img.fillShape(kGold, [](double x, double y) { return inFivePointStar(x, y, 10, 10.8, 9.5); });
    return img;
}

Image coinIcon() {
    Image img(20, 20);
    img.fillShape({170, 120, 20, 255}, [](double x, double y) { return inCircle(x, y, 10, 10, 9); });
    img.fillShape(kGold, [](double x, double y) { return inCircle(x, y, 10, 10, 7); });
    img.fillShape({170, 120, 20, 255}, [](double x, double y) { return std::fabs(x - 10) <= 1.2 && std::fabs(y - 10) <= 4; });
    return img;
}

// --- the bars beside the lists and the windows around a level -------------------------------

const Rgba kHeart{0xE0, 0x57, 0x6B, 255};

// The sidebar's icons, drawn by icon48 over u, v from -1 to 1.
bool inHomeIcon(double u, double v) {
    const bool roof = inPolygon(u, v, {{-0.92, -0.02}, {0, -0.84}, {0.92, -0.02}});
    const bool body = std::fabs(u) <= 0.62 && v >= -0.12 && v <= 0.78;
    const bool door = std::fabs(u) <= 0.18 && v >= 0.3;
    return roof || (body && !door);
}

bool inPacksIcon(double u, double v) {
    for (double cx : {-0.42, 0.42})
        for (double cy : {-0.42, 0.42})
            if (inRoundRect(u, v, cx - 0.34, cy - 0.34, cx + 0.34, cy + 0.34, 0.1)) return true;
    return false;
}

// An open book: two pages leaning away from the spine.
bool inBookIcon(double u, double v) {
    return inPolygon(u, v, {{-0.92, -0.58}, {-0.07, -0.4}, {-0.07, 0.7}, {-0.92, 0.5}}) ||
           inPolygon(u, v, {{0.92, -0.58}, {0.07, -0.4}, {0.07, 0.7}, {0.92, 0.5}});
}

bool inCupIcon(double u, double v) {
    const bool bowl = inPolygon(u, v, {{-0.56, -0.72}, {0.56, -0.72}, {0.46, -0.18}, {0.18, 0.08}, {-0.18, 0.08}, {-0.46, -0.18}});
    const double dl = std::sqrt((u + 0.52) * (u + 0.52) + (v + 0.42) * (v + 0.42));
    const double dr = std::sqrt((u - 0.52) * (u - 0.52) + (v + 0.42) * (v + 0.42));
    const bool handles = (u < -0.45 && dl >= 0.16 && dl <= 0.3) || (u > 0.45 && dr >= 0.16 && dr <= 0.3);
    const bool stem = std::fabs(u) <= 0.1 && v >= 0.0 && v <= 0.5;
    const bool base = inRoundRect(u, v, -0.44, 0.46, 0.44, 0.7, 0.06);
    return bowl || handles || stem || base;
}

bool inBagIcon(double u, double v) {
    const double d = std::sqrt(u * u + (v + 0.26) * (v + 0.26));
    return inRoundRect(u, v, -0.66, -0.26, 0.66, 0.78, 0.14) || (v <= -0.26 && d >= 0.28 && d <= 0.42);
}

// A present: a box and its lid, parted by the ribbon, with a bow on top.
bool inGiftIcon(double u, double v) {
    const bool ribbon = std::fabs(u) < 0.1;
    const bool box = inRoundRect(u, v, -0.64, -0.14, 0.64, 0.76, 0.08);
    const bool lid = inRoundRect(u, v, -0.78, -0.42, 0.78, -0.2, 0.06);
    const double dl = std::sqrt((u + 0.24) * (u + 0.24) + (v + 0.6) * (v + 0.6));
    const double dr = std::sqrt((u - 0.24) * (u - 0.24) + (v + 0.6) * (v + 0.6));
    const bool bow = (dl >= 0.08 && dl <= 0.2) || (dr >= 0.08 && dr <= 0.2);
    return ((box || lid) && !ribbon) || bow;
}

bool inGearIcon(double u, double v) {
    const double d = std::sqrt(u * u + v * v);
    const double a = std::atan2(v, u);
    const double outer = std::cos(8 * a) > 0.2 ? 0.8 : 0.6;
    return d <= outer && d >= 0.26;
}

// A 32-pixel icon in `colour` (the bars' hearts, stars and coins).
template <class Inside>
Image icon32(Rgba colour, Inside inside) {
    Image img(32, 32);
    img.fillShape({0, 0, 0, 70}, [&](double x, double y) { return inside((x - 16) / 14, (y - 17.5) / 14); });
    img.fillShape(colour, [&](double x, double y) { return inside((x - 16) / 14, (y - 16) / 14); });
    return img;
}

// The hearts bar: five frames of a 234 x 42 chip in the panel's colour with its edge (a face of
// 232, the money bar's width, inside the clear columns of the button frames), and the heart at
// its left; the bar is one button that opens the hearts' note.
Image heartChip() {
    const int w = 234, h = 42;
    const Image heart = icon32(kHeart, [](double u, double v) { return inHeart(u, v, 0.95); });
    return buttonFrames(w, h, kPanel, kAccent, [&](Image& img, double top) {
        img.fillShape(kPanelEdge, [&](double x, double y) {
            return inRoundRect(x, y, 1, top, w - 1, top + h - 2, 12) && !inRoundRect(x, y, 3, top + 2, w - 3, top + h - 4, 10);
        });
        for (int y = 0; y < heart.height(); ++y)
            for (int x = 0; x < heart.width(); ++x) img.blend(x + 13, y + static_cast<int>(top) + 4, heart.at(x, y), 1.0);
    });
}

// The money bar's coin, 32 x 32: a gold face in a darker rim with a slot, as the cards' coins.
Image barCoin() {
    Image img(32, 32);
    img.fillShape({0, 0, 0, 70}, [](double x, double y) { return inCircle(x, y, 16, 17.5, 13); });
    img.fillShape({170, 120, 20, 255}, [](double x, double y) { return inCircle(x, y, 16, 16, 13); });
    img.fillShape(kGold, [](double x, double y) { return inCircle(x, y, 16, 16, 10.5); });
    img.fillShape({170, 120, 20, 255}, [](double x, double y) { return std::fabs(x - 16) <= 1.8 && std::fabs(y - 16) <= 6; });
    return img;
}

// The finish window's animated star, 128 x 64: the empty star in the left half, the won star in
// gold with a darker rim in the right half.
Image finishStar() {
    Image img(128, 64);
    img.fillShape(kPanelEdge, [](double x, double y) { return x < 64 && inFivePointStar(x, y, 32, 34, 30); });
    img.fillShape({0, 0, 0, 80}, [](double x, double y) { return x >= 64 && inFivePointStar(x, y, 96, 37, 30); });
    img.fillShape({170, 120, 20, 255}, [](double x, double y) { return x >= 64 && inFivePointStar(x, y, 96, 34, 30); });
    img.fillShape(kGold, [](double x, double y) { return x >= 64 && inFivePointStar(x, y, 96, 35, 25); });
    return img;
}

// The finish window's star pictures, 240 x 80, three slots 80 pixels apart: a soft gold glow
// behind each of the `won` stars that pop in, the empty star in each slot left over.
Image finishStarSlots(int won) {
    Image img(240, 80);
    for (int slot = 0; slot < 3; ++slot) {
        const double cx = 40 + slot * 80, cy = 40;
        if (slot < won) {
            // A glow that fades out smoothly towards its rim.
            for (int y = 0; y < img.height(); ++y)
                for (int x = static_cast<int>(cx) - 40; x < static_cast<int>(cx) + 40; ++x) {
                    const double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy)) / 39.0;
                    if (d < 1.0) img.blend(x, y, {kGold.r, kGold.g, kGold.b, 120}, (1.0 - d) * (1.0 - d * 0.5));
                }
        } else {
            img.fillShape(kPanelEdge, [&](double x, double y) { return inFivePointStar(x, y, cx, cy + 2, 30); });
        }
    }
    return img;
}

// The finish window's card behind the results, 512 x 152: the backdrop's colour sunk into a
// panel-edge rim, split into two columns of three rows by thin panel-edge lines.
Image resultCard() {
    Image img = framedPicture(512, 152, 12, kPanelEdge, kBackdrop);
    img.fillRect(255, 12, 257, 140, kPanelEdge);
    for (int row : {52, 100}) {
        img.fillRect(16, row, 240, row + 1, kPanelEdge);
        img.fillRect(272, row, 496, row + 1, kPanelEdge);
    }
    return img;
}

}  // namespace

// --- purchases and pack trophies ------------------------------------------------------------

// A pack's trophy: the finish flag with the pack's number beside it, in the medal's ink.
Image packMedal(int number, bool earned) {
    Image img = medal(Emblem::Flag, earned);
    const Rgba ink = earned ? Rgba{52, 60, 92, 255} : Rgba{169, 171, 184, 160};
    const char* rows = digitRows(number);
    const int pixel = 4, left = 55, top = 50;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r * 3 + c] == '#')
                for (int y = top + r * pixel; y < top + (r + 1) * pixel; ++y)
                    for (int x = left + c * pixel; x < left + (c + 1) * pixel; ++x) img.blend(x, y, ink, 1.0);
    return img;
}

// The badge of the purchase dialogs, 64 x 64: a tick on the success colour when the purchase
// went through, a cross on the cross colour when it did not.
Image purchaseBadge(bool success) {
    Image img(64, 64);
    img.fillShape({0, 0, 0, 77}, [](double x, double y) { return inCircle(x, y, 32, 34, 29); });
    img.fillShape(success ? Rgba{0x58, 0xB3, 0x68, 255} : kCrossColour,
                  [](double x, double y) { return inCircle(x, y, 32, 31, 28); });
    img.fillShape(kText, [&](double x, double y) {
        if (success) return segmentDistance(x, y, 19, 32, 28, 41) < 3.6 || segmentDistance(x, y, 28, 41, 45, 22) < 3.6;
        return segmentDistance(x, y, 22, 21, 42, 41) < 3.6 || segmentDistance(x, y, 22, 41, 42, 21) < 3.6;
    });
    return img;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen RESOURCES_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::path(argv[1]) / "data" / "share" / "image";
    const fs::path gui = root / "gui", field = root / "field", fx = root / "fx", test = root / "test";
    const fs::path trophy = root / "trophy", shop = root / "shop", loading = root / "loading";
    std::error_code ec;
    for (const fs::path& p : {gui, field, fx, test, trophy, shop, loading}) fs::create_directories(p, ec);

    bool ok = true;
    auto save = [&](const fs::path& path, const Image& img) { ok = img.save(path) && ok; };

    save(test / "quad_swatch.png", quadSwatch());
    const struct {
        const char* name;
        Rgba colour;
        bool lineX, lineY;
    } frame[] = {
        {"frame_ul", {255, 0, 0, 255}, false, false},   {"frame_up", {0, 255, 0, 255}, true, false},
        {"frame_ur", {0, 0, 255, 255}, false, false},   {"frame_lt", {255, 255, 0, 255}, false, true},
        {"frame_mid", {255, 255, 255, 255}, true, true}, {"frame_rt", {255, 0, 255, 255}, false, true},
        {"frame_dl", {0, 255, 255, 255}, false, false}, {"frame_dn", {255, 128, 0, 255}, true, false},
        {"frame_dr", {128, 0, 255, 255}, false, false},
    };
    for (const auto& part : frame) save(test / (std::string(part.name) + ".png"), framePart(part.colour, part.lineX, part.lineY));
    save(test / "anim_row4.png", numberedGrid(4, 1, 64));
    save(test / "anim_grid4x2.png", numberedGrid(4, 2, 32));

    save(fx / "particle_soft.png", softDisc(32));
    save(fx / "particle_dot.png", softDisc(8));
    save(fx / "particle_spark.png", spark(16));

    for (const auto& [name, img] : panelParts()) save(gui / name, img);
    save(gui / "button.png", button({96, 150, 220, 255}, {40, 80, 160, 255}));
    save(gui / "button_over.png", button({130, 180, 240, 255}, {60, 110, 190, 255}));
    save(gui / "cell_square.png", cellSquare());
    save(gui / "cell_cross.png", cellCross());
    save(gui / "cell_empty.png", cellEmpty());
    save(gui / "sparkle_strip.png", sparkleStrip());
    save(gui / "coin_strip.png", coinStrip());
    save(gui / "button_primary.png", buttonStrip(kAccent, mix(kAccent, kText, 0.6)));
    save(gui / "button_secondary.png", buttonStrip(kPanelEdge, kAccent));
    save(gui / "checkbox.png", checkboxStrip());
    save(gui / "switch_track.png", switchTrack());
    save(gui / "switch_knob.png", switchKnob());
    // Progress bar: the empty bar on the backdrop colour, the runner in the accent colour.
    save(gui / "progress_bar.png", twoHalves(240, 16, kBackdrop, kAccent));
    save(gui / "slider_track.png", twoHalves(240, 8, kPanelEdge, kAccent));
    save(gui / "slider_thumb.png", sliderThumb());

    for (int cell : kCellSizes) save(field / ("block_" + std::to_string(cell) + ".png"), fieldBlock(cell));

    save(gui / "cursor.png", cursorArrow());
    save(gui / "linebox.png", lineBox());
    save(gui / "listbox_panel.png", listPanel(3));
    save(gui / "listbox_select.png", listSelection());
    save(gui / "listbox_row.png", listRow());
    save(gui / "slider13.png", slider13Strip());
    save(gui / "page_dots.png", pageDots());
    save(gui / "page_prev.png", pageButton(true));
    save(gui / "page_next.png", pageButton(false));
    save(gui / "ear_tile.png", earTile());
    save(gui / "ear_line.png", Image(2, 2, {0x4A, 0x4C, 0x5C, 255}));
    save(gui / "purchase_shade.png", purchaseShade());
    save(gui / "white.png", whiteSquare());

    // The puzzle field's decoration and on-field controls.
    save(field / "cell_square.png", cellSquareStrip());
    save(field / "cell_marks.png", cellMarks());
    save(field / "wrong_move.png", wrongMoveMark());
    save(field / "marks.png", fieldMarks());
    save(field / "clue_strip.png", clueStripTiles());
    save(field / "clue_paper.png", Image(8, 8, kPaper));
    save(field / "highlight.png", highlightTile());
    save(field / "hint_flight.png", hintFlight());
    save(field / "reset_selection.png", resetIcon());
    save(field / "mode_track.png", modeTrack());
    save(field / "mode_knob.png", modeKnob());
    const Image pauseIcon = icon48(kText, inPauseIcon), storeIcon = icon48(kInk, inStoreIcon);
    // The icon over every frame, sinking with the pressed one.
    const auto withIcon = [](const Image& icon) {
        return [&icon](Image& img, double top) {
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x)
                    img.blend(x + (img.width() - icon.width()) / 2, y + static_cast<int>(top) + (img.height() - 2 - icon.height()) / 2,
                              icon.at(x, y), 1.0);
        };
    };
    save(field / "button_pause.png", buttonFrames(48, 48, kPanelEdge, kAccent, withIcon(pauseIcon)));
    save(field / "button_store.png", buttonFrames(48, 48, kGold, kAccent, withIcon(storeIcon)));

    // The bars beside the lists (sidebar icons, hearts and money) and the windows around a level.
    const struct {
        const char* name;
        bool (*inside)(double, double);
    } sidebar[] = {
        {"sidebar_home.png", inHomeIcon},   {"sidebar_packs.png", inPacksIcon}, {"sidebar_tutorial.png", inBookIcon},
        {"sidebar_trophies.png", inCupIcon}, {"sidebar_shop.png", inBagIcon},    {"sidebar_offerwall.png", inGiftIcon},
        {"sidebar_options.png", inGearIcon},
    };
    for (const auto& button : sidebar)
        save(gui / button.name, buttonFrames(48, 48, kPanelEdge, kAccent, withIcon(icon48(kText, button.inside))));
    save(gui / "bar_heart.png", heartChip());
    save(gui / "bar_star.png", icon32(kGold, [](double u, double v) { return inFivePointStar(u, v, 0, 0.08, 0.95); }));
    save(gui / "bar_coin.png", barCoin());
    save(gui / "finish_star.png", finishStar());
    for (int won = 1; won <= 3; ++won) save(gui / ("finish_stars_" + std::to_string(won) + ".png"), finishStarSlots(won));
    save(gui / "result_card.png", resultCard());
    // The bars' and level windows' panels, each one picture of the panel frame's look at its
    // window's size, so that a panel costs one texture instead of nine.
    const struct {
        const char* name;
        int w, h;
    } panels[] = {{"panel_sidebar.png", 80, 400}, {"panel_sidebar_offerwall.png", 80, 464},
                  {"panel_bar.png", 232, 40},    {"panel_note.png", 320, 48},
                  {"panel_start.png", 480, 288},  {"panel_menu.png", 304, 416}, {"panel_finish.png", 560, 416},
                  {"panel_question.png", 480, 224}};
    for (const auto& panel : panels) save(gui / panel.name, framedPicture(panel.w, panel.h, 12, kPanelEdge, kPanel));
    {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        Image hint(1, 1);
        if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kBoldFace, 0, &face) != 0 ||
            !hintButtonStrip(face, hint)) {
            std::fprintf(stderr, "imagegen: cannot render the hint count with %s\n", kBoldFace);
            ok = false;
        } else {
            save(field / "hint_button.png", hint);
            // The help page on clues writes its numbers in the same face.
            Image clues(1, 1);
            if (helpCluesPicture(face, clues))
                save(gui / "help_clues.png", clues);
            else
                ok = false;
        }
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }

    // The options, help and tutorial-step windows.
    save(gui / "button_wide.png", buttonFrames(320, 48, kPanelEdge, kAccent, [](Image&, double) {}));
    save(gui / "button_wide_primary.png", buttonFrames(320, 48, kAccent, mix(kAccent, kText, 0.6), [](Image&, double) {}));
    save(gui / "icon_sound.png", soundIcon());
    save(gui / "icon_music.png", musicIcon());
    save(gui / "lesson_row.png", lessonRow());
    for (int i = 0; i < 4; ++i) save(gui / ("lesson_" + std::to_string(i + 1) + ".png"), lessonPicture(kLessonPictures[i]));
    save(gui / "help_marks.png", helpMarksPicture());
    save(gui / "help_life.png", helpLifePicture());
    save(gui / "help_overlap.png", helpOverlapPicture());
    save(gui / "help_cancel.png", helpCancelPicture());
    save(gui / "help_stuck.png", helpStuckPicture());
    save(gui / "tutorial_marker.png", tutorialMarker());
    const struct {
        const char* name;
        Emblem emblem;
    } trophies[] = {
        {"training01", Emblem::Grid}, {"hints01_no", Emblem::NoBulb}, {"noerrors01", Emblem::Check},
        {"hints01", Emblem::Bulb},    {"intime01", Emblem::Clock},    {"lives01_buy", Emblem::Heart},
        {"stars01", Emblem::Star1},   {"stars02", Emblem::Star2},     {"stars03", Emblem::Star3},
        {"currency01", Emblem::Coin1}, {"currency02", Emblem::Coin2}, {"currency03", Emblem::Coin3},
        {"alltrophies", Emblem::Crown},
    };
    for (const auto& t : trophies) {
        save(trophy / (std::string(t.name) + "_open.png"), medal(t.emblem, true));
        save(trophy / (std::string(t.name) + "_closed.png"), medal(t.emblem, false));
    }
    save(shop / "hint.png", shopIcon(Emblem::Bulb, {242, 201, 76, 255}));
    save(shop / "life.png", shopIcon(Emblem::Heart, {224, 87, 107, 255}));
    save(shop / "error.png", shopIcon(Emblem::Shield, {95, 145, 215, 255}));
    save(shop / "life_refill.png", shopIcon(Emblem::HeartPlus, {224, 87, 107, 255}));
    // The shop and the trophy screens: the items' cards, each one picture of its whole size so
    // that every card of a list draws from one texture, and the windows' close button. A shop
    // card is sunk into the shop's panel in the backdrop colour; a trophy card stands on the
    // backdrop in the panel's colour.
    save(gui / "shop_card.png", framedPicture(640, 96, 12, kPanelEdge, kBackdrop));
    save(gui / "trophy_card.png", framedPicture(416, 104, 12, kPanelEdge, kPanel));
    const Image closeIcon = icon48(kText, inCloseIcon);
    save(gui / "button_close.png", buttonFrames(48, 48, kPanelEdge, kAccent, withIcon(closeIcon)));

    save(loading / "loading_background.png", loadingBackground());
    save(loading / "loading_logo.png", loadingLogo());
    save(loading / "loading_spinner.png", loadingSpinner());
    save(loading / "splash_engine.png", engineSplash());
    save(loading / "splash_game.png", gameSplash());
    // The packs' backgrounds, one colour of the palette each.
    const struct {
        const char* folder;
        Rgba tint;
    } packs[] = {
        {"pack_1", kAccent},
        {"pack_2", {0x58, 0xB3, 0x68, 255}},
        {"pack_3", {0xF2, 0xC9, 0x4C, 255}},
        {"pack_4", {0xE0, 0x57, 0x6B, 255}},
        {"pack_5", {0xEB, 0xE8, 0xDC, 255}},
        {"tutorial1", kTextDim},
    };
    unsigned number = 0;
    for (const auto& pack : packs) {
        const fs::path folder = fs::path(argv[1]) / pack.folder / "image";
        fs::create_directories(folder, ec);
        save(folder / "background.png", packBackground(pack.tint, ++number));
    }
    // The title screen and the profiles: the profile list's five-row panel.
    save(gui / "listbox_panel_5.png", listPanel(5));

    // The pack and level lists: the cards, their locks and markers, stars and counts, and each
    // pack's cover.
    save(gui / "pack_card.png", buttonFrames(224, 264, kPanel, kAccent, [](Image&, double) {}));
    save(gui / "pack_cover_lock.png", coverLock());
    save(gui / "pack_active.png", activeRing(224, 264));
    save(gui / "level_card.png", buttonFrames(160, 160, kPaper, kAccent, [](Image&, double) {}));
    save(gui / "level_locked.png", levelLocked());
    save(gui / "level_active.png", activeRing(160, 160));
    save(gui / "level_stars.png", starPair(28));
    save(gui / "icon_star.png", starIcon());
    save(gui / "icon_coin.png", coinIcon());
    const struct {
        const char* pack;
        Rgba tint;
        std::vector<std::string> emblem;
    } covers[] = {
        {"pack_1", kAccent, {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#..."}},
        {"pack_2", {0x58, 0xB3, 0x68, 255}, {"....####", "...#####", "..######", ".######.", ".#####..", "..###...", ".#......", "#......."}},
        {"pack_3", {0xF2, 0xC9, 0x4C, 255}, {"..#####..", ".##.#.##.", "#########", ".#######.", "..#####..", "...###...", "....#...."}},
        {"pack_4", {0xE0, 0x57, 0x6B, 255}, {".##..##.", ".##..##.", "#......#", "#......#", "...##...", "..####..", ".######.", ".######."}},
        {"pack_5", {0xEB, 0xE8, 0xDC, 255}, {".......##", "......###", ".......##", "...#.....", "..###....", ".#####.#.", "#########", "#########"}},
        {"tutorial1", kTextDim, {"..###..", ".#...#.", ".....#.", "....#..", "...#...", ".......", "...#..."}},
    };
    // One picture for all covers, so that the pack list draws them in one go: a cell of
    // 192 x 124 per pack, in the order of the table, each cover 2 pixels inside its cell.
    Image atlas(192, 124 * static_cast<int>(std::size(covers)));
    for (std::size_t i = 0; i < std::size(covers); ++i) {
        const Image cover = packCover(covers[i].tint, covers[i].emblem);
        for (int y = 0; y < cover.height(); ++y)
            for (int x = 0; x < cover.width(); ++x) atlas.at(x, static_cast<int>(i) * 124 + 2 + y) = cover.at(x, y);
    }
    save(gui / "pack_covers.png", atlas);
    // Purchases and pack trophies: one medal per regular pack, the purchase dialogs' badges.
    for (int pack = 1; pack <= 5; ++pack) {
        const std::string name = "pack_" + std::to_string(pack);
        save(trophy / (name + "_open.png"), packMedal(pack, true));
        save(trophy / (name + "_closed.png"), packMedal(pack, false));
    }
    save(gui / "purchase_done.png", purchaseBadge(true));
    save(gui / "purchase_failed.png", purchaseBadge(false));
    return ok ? 0 : 1;
}
