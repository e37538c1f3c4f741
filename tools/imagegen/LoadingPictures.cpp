// The loading screen (loading/): its backdrop, the game's name, the waiting animation and the two
// splashes (the engine's, and a solved puzzle), written in the puzzle's own cells.
#include "Families.h"

#include <string>
#include <vector>

#include "Draw.h"

namespace imagegen {

namespace {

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

}  // namespace

void writeLoadingPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& loading = out.loading;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

    save(loading / "loading_background.png", loadingBackground());
    save(loading / "loading_logo.png", loadingLogo());
    save(loading / "loading_spinner.png", loadingSpinner());
    save(loading / "splash_engine.png", engineSplash());
    save(loading / "splash_game.png", gameSplash());
}

}  // namespace imagegen
