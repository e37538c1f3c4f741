// The pictures of the shop's items (shop/).
#include "Families.h"

#include "Draw.h"
#include "Emblems.h"

namespace imagegen {

namespace {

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

}  // namespace

void writeShopPictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& shop = out.shop;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

    save(shop / "hint.png", shopIcon(Emblem::Bulb, {242, 201, 76, 255}));
    save(shop / "life.png", shopIcon(Emblem::Heart, {224, 87, 107, 255}));
    save(shop / "error.png", shopIcon(Emblem::Shield, {95, 145, 215, 255}));
    save(shop / "life_refill.png", shopIcon(Emblem::HeartPlus, {224, 87, 107, 255}));
}

}  // namespace imagegen
