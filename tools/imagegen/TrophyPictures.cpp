// The trophies' medals (trophy/): one per trophy, earned (*_open.png) and not yet earned
// (*_closed.png), and one per regular pack.
#include "Families.h"

#include <string>

#include "Draw.h"
#include "Emblems.h"

namespace imagegen {

namespace {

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

}  // namespace

void writeTrophyPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& trophy = out.trophy;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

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

    // One medal per regular pack.
    for (int pack = 1; pack <= 5; ++pack) {
        const std::string name = "pack_" + std::to_string(pack);
        save(trophy / (name + "_open.png"), packMedal(pack, true));
        save(trophy / (name + "_closed.png"), packMedal(pack, false));
    }
}

}  // namespace imagegen
