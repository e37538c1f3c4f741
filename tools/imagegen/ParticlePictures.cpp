// The particle textures (fx/): white with soft alpha, so that the vertex colour tints them.
#include "Families.h"

#include "Draw.h"

namespace imagegen {

namespace {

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

}  // namespace

void writeParticlePictures(Output& out) {
    namespace fs = std::filesystem;
    const fs::path& fx = out.fx;
    auto save = [&](const fs::path& path, const Image& img) { out.save(path, img); };

    save(fx / "particle_soft.png", softDisc(32));
    save(fx / "particle_dot.png", softDisc(8));
    save(fx / "particle_spark.png", spark(16));
}

}  // namespace imagegen
