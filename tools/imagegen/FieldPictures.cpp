// The puzzle field's pictures (field/): the block backgrounds, one per cell size of the levels, and
// what the gameplay files draw around them: the cells' opening animations with the two selection
// marks and the wrong-move mark, the clue strips' paper, line tiles and crossed-clue marker, the
// highlight, the mistakes panel's mark, lock and slots, the money counter's coin, and the on-field
// controls (hint button with its count badges, pause and store buttons, the reset-selection icon,
// the marking tool switch).
#include "Families.h"

#include <cstdio>
#include <string>

#include "Draw.h"

namespace imagegen {

namespace {

// The levels' cell sizes, as tools/levelgen chooses them from a level's grid (64 pixels for
// 5 x 5 down to 24 for 25 x 25): a block background for each.
const int kCellSizes[] = {24, 28, 32, 36, 40, 48, 56, 64};
// The cells' art is the edition's, one picture for every level, and the puzzle draws it a cell
// large: it is drawn for the largest cell and scaled down for the others. The marks beside the
// field (the crossed clues' marker, the mistakes) keep one size.
const int kArtCell = 64;
const int kCell = 24;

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

// A cross in `colour` (the cross colour unless told) in the `size`-pixel cell of `img` at
// (left, top): two strokes through the cell's middle, `half` long on each side and `width` thick.
void drawCross(Image& img, int left, int top, int size, double half, double width, Rgba colour = kCrossColour) {
    const double c = size / 2.0;
    img.fillShape(colour, [&](double x, double y) {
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
// whole cell a square of the cross colour with the cross cut out of it in the paper colour (cell
// 6 of the eight), and a filled cell the player crossed, the ink square ringed in the cross
// colour with a small cross in its corner (cell 7). Both keep their marks thick enough to read
// on the smallest cells (24 pixels, the art drawn at 3/8): a crossed cell is a red cross on the
// paper, the empty cell filled by mistake a red square, whatever the size.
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
    // An empty cell filled by mistake: a square of the cross colour with the cross in paper on it.
    img.fillShape(kCrossColour, [&](double x, double y) {
        return x >= 2 * s && x < 3 * s && inRoundRect(x - 2 * s, y - s, art(2), art(2), s - art(2), s - art(2), art(4));
    });
    drawCross(img, 2 * s, s, s, art(10.8), art(3), kPaper);
    // A filled cell crossed by mistake: the ink square, a ring of the cross colour inside its
    // edge, and a small cross in its top-right corner.
    const double c = s / 2.0, h = art(17);
    img.fillShape(kInk, [&](double x, double y) {
        return x >= 3 * s && inRoundRect(x - 3 * s, y - s, c - h, c - h, c + h, c + h, art(5));
    });
    img.fillShape(kCrossColour, [&](double x, double y) {
        const double u = x - 3 * s, v = y - s;
        return x >= 3 * s && inRoundRect(u, v, c - h + art(2), c - h + art(2), c + h - art(2), c + h - art(2), art(4)) &&
               !inRoundRect(u, v, c - h + art(6), c - h + art(6), c + h - art(6), c + h - art(6), art(3));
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

}  // namespace

void writeFieldPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& field = out.field;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

    for (int cell : kCellSizes) save(field / ("block_" + std::to_string(cell) + ".png"), fieldBlock(cell));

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
    save(field / "button_pause.png", buttonFrames(48, 48, kPanelEdge, kAccent, withIcon(pauseIcon)));
    save(field / "button_store.png", buttonFrames(48, 48, kGold, kAccent, withIcon(storeIcon)));

    // The hint count's digits, in the face that main opened (null when it could not).
    Image hint(1, 1);
    if (!out.face || !hintButtonStrip(out.face, hint)) {
        std::fprintf(stderr, "imagegen: cannot render the hint count with %s\n", kBoldFace);
        out.ok = false;
    } else {
        save(field / "hint_button.png", hint);
    }
}

}  // namespace imagegen
