/*
 * Keeps the pixels row by row in one array and changes them in two ways: fillRect and at overwrite
 * a pixel, alpha included, while fillShape measures coverage and hands it to blend, which
 * composites over what is there. Later shapes thus cover earlier ones, so drawing order matters.
 * save packs the result into a PNG.
 */
#pragma once
// A picture of straight-alpha RGBA pixels that the generators draw into and write as PNG.
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace imagegen {

struct Rgba {
    uint8_t r, g, b, a;
};

class Image {
public:
    Image(int w, int h, Rgba fill = {0, 0, 0, 0}) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // Needs x in 0..width-1 and y in 0..height-1; fillRect and blend clip before calling it.
    Rgba& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    // x1 and y1 are exclusive, so an empty or reversed range draws nothing.
    void fillRect(int x0, int y0, int x1, int y1, Rgba c) {
        for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) at(x, y) = c;
    }
    // Blends `c` over the pixel with the given coverage (0..1), straight alpha.
    void blend(int x, int y, Rgba c, double coverage) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
        Rgba& d = at(x, y);
        const double sa = c.a / 255.0 * std::min(1.0, coverage);
        const double da = d.a / 255.0;
        const double oa = sa + da * (1 - sa);
        // With both sides fully transparent, mix would divide by zero.
        if (oa <= 0) return;
        auto mix = [&](uint8_t s, uint8_t t) {
            // Dividing by oa undoes the alpha weighting: opaque c at coverage 0.5 over a clear
            // pixel keeps its full colour and gets alpha 128.
            return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
        };
        d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
    }
    // Any shape given as an inside test, antialiased by 4x4 supersampling.
    template <class Inside>
    void fillShape(Rgba c, Inside inside) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                int hits = 0;
                // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis.
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0)) ++hits;
                blend(x, y, c, hits / 16.0);
            }
    }
    bool save(const std::filesystem::path& path) const {
        std::vector<uint8_t> bytes;
        bytes.reserve(px_.size() * 4);
        for (const Rgba& p : px_) bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
        const bool ok = stbi_write_png(path.string().c_str(), w_, h_, 4, bytes.data(), w_ * 4) != 0;
        if (!ok) std::fprintf(stderr, "imagegen: cannot write %s\n", path.string().c_str());
        return ok;
    }

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

}  // namespace imagegen
