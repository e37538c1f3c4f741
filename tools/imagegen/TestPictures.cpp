// The engine tests' reference pictures (test/): flat, distinct colours whose pixels the drawing
// tests check.
#include "Families.h"

#include <string>

#include "Draw.h"

namespace imagegen {

namespace {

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

}  // namespace

void writeTestPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& test = out.test;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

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
}

}  // namespace imagegen
