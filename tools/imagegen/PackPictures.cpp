// The packs' pictures: each pack's background behind its levels (<pack>/image/background.png),
// faint cells in the pack's colour, and the pack and level lists' cards, locks, markers, stars,
// counts and covers (gui/).
#include "Families.h"

#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Draw.h"

namespace imagegen {

namespace {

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

}  // namespace

void writePackPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& gui = out.gui;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

    std::error_code ec;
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
        const fs::path folder = out.resources / pack.folder / "image";
        fs::create_directories(folder, ec);
        save(folder / "background.png", packBackground(pack.tint, ++number));
    }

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
}

}  // namespace imagegen
