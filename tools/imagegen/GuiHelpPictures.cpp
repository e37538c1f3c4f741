// The pictures of the options, the help pages and the tutorial steps (gui/).
#include "Families.h"

#include <string>

#include "Draw.h"

namespace imagegen {

namespace {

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

}  // namespace

void writeGuiHelpPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& gui = out.gui;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

    // The help page on clues writes its numbers in the hint count's face.
    Image clues(1, 1);
    if (out.face && helpCluesPicture(out.face, clues))
        save(gui / "help_clues.png", clues);
    else
        out.ok = false;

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
}

}  // namespace imagegen
