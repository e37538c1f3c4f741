#pragma once
// Where the picture families write (the folders below RESOURCES_DIR/data/share/image, made by
// main, and RESOURCES_DIR itself for the packs' own folders), the bold face of the digits drawn
// into pictures, and whether every picture so far was written.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "Image.h"

namespace imagegen {

struct Output {
    std::filesystem::path resources;
    std::filesystem::path gui, field, fx, test, trophy, shop, loading;
    // DejaVu Sans Bold (kBoldFace), opened by main; null when it could not be.
    FT_Face face = nullptr;
    bool ok = true;

    // Writes `img` to `path`; a picture that cannot be written leaves `ok` false.
    void save(const std::filesystem::path& path, const Image& img) { ok = img.save(path) && ok; }
};

}  // namespace imagegen
