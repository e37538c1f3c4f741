// imagegen: draws the game's first pictures and the engine tests' reference pictures.
//
//   imagegen RESOURCES_DIR   writes below RESOURCES_DIR/data/share/image/{gui,field,fx,test}
//
// gui:  the nine-part panel frame (panel_*.png), buttons, cell marks and animation strips
//       (a sparkle and a spinning coin) of the game's screens;
// field: the puzzle field's block backgrounds, one per cell size the levels use
//       (block_<cell>.png), and the two selection marks;
// fx:   particle textures, white with soft alpha so that the vertex colour tints them;
// test: pictures with flat, distinct colours whose pixels the engine's drawing tests check
//       (a quadrant swatch, a nine-part frame, numbered animation grids).
//
// Everything is computed from integers and fixed formulas, and stb_image_write encodes it the
// same way every time, so every run writes the same bytes.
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

// The panel frame: 16 x 16 corners of a rounded, bordered dark panel, 16-pixel edges and a
// 16 x 16 middle, cut from one drawn 48 x 48 panel.
std::vector<std::pair<std::string, Image>> panelParts() {
    Image whole(48, 48);
    whole.fillShape({200, 170, 90, 255}, [](double x, double y) { return inRoundRect(x, y, 0, 0, 48, 48, 12); });
    whole.fillShape({40, 44, 64, 235}, [](double x, double y) { return inRoundRect(x, y, 3, 3, 45, 45, 9); });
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

// A selected cell: a translucent rounded square of the given colour over the cell.
Image selectionMark(Rgba colour) {
    Image img(32, 32);
    img.fillShape(colour, [](double x, double y) { return inRoundRect(x, y, 1, 1, 31, 31, 3); });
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen RESOURCES_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::path(argv[1]) / "data" / "share" / "image";
    const fs::path gui = root / "gui", field = root / "field", fx = root / "fx", test = root / "test";
    std::error_code ec;
    for (const fs::path& p : {gui, field, fx, test}) fs::create_directories(p, ec);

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

    for (int cell : {24, 32, 40}) save(field / ("block_" + std::to_string(cell) + ".png"), fieldBlock(cell));
    save(field / "selection_yes.png", selectionMark({95, 145, 215, 110}));
    save(field / "selection_no.png", selectionMark({200, 60, 60, 110}));
    return ok ? 0 : 1;
}
