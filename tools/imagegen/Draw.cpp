#include "Draw.h"

namespace imagegen {

// --- shapes ---------------------------------------------------------------------------------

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

// --- mixing ---------------------------------------------------------------------------------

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

// --- strips and frames ----------------------------------------------------------------------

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

// A w x h picture that is one rounded rectangle of `fill` inside a 2-pixel `edge`.
Image framedPicture(int w, int h, double radius, Rgba edge, Rgba fill) {
    Image img(w, h);
    borderedRoundRect(img, 0, 0, w, h, radius, 2, edge, fill);
    return img;
}

// --- writing --------------------------------------------------------------------------------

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

}  // namespace imagegen
