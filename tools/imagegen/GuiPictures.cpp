// The screens' pictures (gui/): the panel frame, buttons and the widgets' strips, the cursor, the
// screen bars' tile, the bars beside the lists and the windows around a level, the shop's and
// the trophies' cards and the purchase dialogs' badges, in the palette of the design notes. The
// options', help and tutorial pictures are GuiHelpPictures.cpp's.
#include "Families.h"

#include <string>
#include <utility>
#include <vector>

#include "Draw.h"

namespace imagegen {

namespace {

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

// --- the mouse cursor ---------------------------------------------------------------------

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

// --- the bars beside the lists and the windows around a level -------------------------------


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

// --- purchases -------------------------------------------------------------------------------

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

}  // namespace

void writeGuiPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& gui = out.gui;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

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

    // The shop and the trophy screens: the items' cards, each one picture of its whole size so
    // that every card of a list draws from one texture, and the windows' close button. A shop
    // card is sunk into the shop's panel in the backdrop colour; a trophy card stands on the
    // backdrop in the panel's colour.
    save(gui / "shop_card.png", framedPicture(640, 96, 12, kPanelEdge, kBackdrop));
    save(gui / "trophy_card.png", framedPicture(416, 104, 12, kPanelEdge, kPanel));
    const Image closeIcon = icon48(kText, inCloseIcon);
    save(gui / "button_close.png", buttonFrames(48, 48, kPanelEdge, kAccent, withIcon(closeIcon)));

    // The title screen and the profiles: the profile list's five-row panel.
    save(gui / "listbox_panel_5.png", listPanel(5));

    // The purchase dialogs' badges.
    save(gui / "purchase_done.png", purchaseBadge(true));
    save(gui / "purchase_failed.png", purchaseBadge(false));
}

}  // namespace imagegen
