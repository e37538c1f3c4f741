// fontgen: renders the game's bitmap fonts from DejaVu Sans (and its condensed cut) with FreeType.
//
// For every face in the table below it writes a page texture NAME.png (white glyphs, coverage
// in alpha, on transparent) and a BMFont-style description NAME.xml (root "font" with "info",
// "common", "pages", "chars" and "kernings"), then the fonts list fonts.xml that the font
// registry reads, and the DejaVu licence text beside them.
//
//   fontgen OUT_DIR      (the game's copy lives in Resources/data/share/font)
//
// The output depends only on the installed DejaVu fonts and FreeType: every run writes the
// same bytes, so the generated files are committed and a test compares a fresh run with them.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";
const char* const kLicenceSource = "/usr/share/doc/fonts-dejavu-core/copyright";
const char* const kGroup = "data/share/font";
const bool kWriteKerning = false;

struct FaceRecipe {
    const char* name;   // registry name and file stem
    const char* file;   // TTF below kFontDir
    int pixelSize;
    int atlasWidth;
};

// small: list rows and hints; medium: labels and buttons; large: headings; numbers: the clue
// numbers beside the field, condensed and small enough that two-digit clues in neighbouring
// 24-pixel columns stand apart; title: screen titles.
const FaceRecipe kFaces[] = {
    {"small", "DejaVuSans.ttf", 14, 256},
    {"medium", "DejaVuSans.ttf", 20, 256},
    {"large", "DejaVuSans-Bold.ttf", 32, 512},
    {"numbers", "DejaVuSansCondensed-Bold.ttf", 16, 256},
    {"title", "DejaVuSans-Bold.ttf", 48, 512},
};

struct Glyph {
    unsigned id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<uint8_t> coverage;  // width * height
};

// Printable ASCII (it includes '?', the fallback glyph, and '|') and the Latin-1 range.
std::vector<unsigned> characterSet() {
    std::vector<unsigned> codes;
    for (unsigned c = 32; c <= 126; ++c) codes.push_back(c);
    for (unsigned c = 160; c <= 255; ++c) codes.push_back(c);
    return codes;
}

int roundUpPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

bool renderFace(FT_Library library, const FaceRecipe& recipe, const std::string& outDir) {
    FT_Face face = nullptr;
    std::string ttf = std::string(kFontDir) + recipe.file;
    if (FT_New_Face(library, ttf.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "fontgen: cannot open %s\n", ttf.c_str());
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(recipe.pixelSize));
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int lineHeight = static_cast<int>((face->size->metrics.height + 63) >> 6);

    std::vector<Glyph> glyphs;
    for (unsigned code : characterSet()) {
        if (FT_Get_Char_Index(face, code) == 0) continue;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        Glyph g;
        g.id = code;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.xoffset = slot->bitmap_left;
        g.yoffset = ascender - slot->bitmap_top;
        g.xadvance = static_cast<int>((slot->advance.x + 32) >> 6);
        g.coverage.resize(static_cast<size_t>(g.width) * g.height);
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col)
                g.coverage[static_cast<size_t>(row) * g.width + col] =
                    bm.buffer[row * bm.pitch + col];
        glyphs.push_back(std::move(g));
    }

    // Shelf packing in code-point order with one pixel of space around every glyph, so that
    // linear filtering never picks up a neighbour.
    int penX = 1, penY = 1, shelf = 0;
    for (Glyph& g : glyphs) {
        if (g.width == 0 || g.height == 0) continue;
        if (penX + g.width + 1 > recipe.atlasWidth) {
            penX = 1;
            penY += shelf + 1;
            shelf = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + 1;
        shelf = std::max(shelf, g.height);
    }
    const int atlasHeight = roundUpPowerOfTwo(penY + shelf + 1);

    std::vector<uint8_t> rgba(static_cast<size_t>(recipe.atlasWidth) * atlasHeight * 4, 0);
    for (const Glyph& g : glyphs) {
        for (int row = 0; row < g.height; ++row)
            for (int col = 0; col < g.width; ++col) {
                const uint8_t a = g.coverage[static_cast<size_t>(row) * g.width + col];
                if (a == 0) continue;
                uint8_t* p = &rgba[(static_cast<size_t>(g.y + row) * recipe.atlasWidth + g.x + col) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = a;
            }
    }
    const std::string png = std::string(recipe.name) + ".png";
    if (!stbi_write_png((outDir + "/" + png).c_str(), recipe.atlasWidth, atlasHeight, 4, rgba.data(),
                        recipe.atlasWidth * 4)) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", png.c_str());
        FT_Done_Face(face);
        return false;
    }

    // No kerning pairs are written: the game's fonts move only the kerned glyph by a pair's
    // amount and place the next one by the advances alone, so a glyph pulled towards its
    // neighbour would leave a wider gap after it ("To o"). The advances alone space evenly.
    std::vector<std::string> kernings;
    if (kWriteKerning && FT_HAS_KERNING(face)) {
        for (const Glyph& left : glyphs)
            for (const Glyph& right : glyphs) {
                FT_Vector k{};
                if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left.id),
                                   FT_Get_Char_Index(face, right.id), FT_KERNING_DEFAULT, &k) != 0)
                    continue;
                const long amount = k.x >= 0 ? (k.x + 32) / 64 : -((-k.x + 32) / 64);
                if (amount == 0) continue;
                std::ostringstream line;
                line << "    <kerning first=\"" << left.id << "\" second=\"" << right.id
                     << "\" amount=\"" << amount << "\"/>\n";
                kernings.push_back(line.str());
            }
    }

    std::ostringstream xml;
    const std::string family = face->family_name ? face->family_name : "";
    const std::string style = face->style_name ? face->style_name : "";
    const bool bold = style.find("Bold") != std::string::npos;
    xml << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<font>\n"
        << "  <info face=\"" << xmlEscape(family) << "\" size=\"" << recipe.pixelSize << "\" bold=\""
        << (bold ? 1 : 0) << "\" italic=\"0\" charset=\"\" unicode=\"1\" stretchH=\"100\" smooth=\"1\""
        << " aa=\"1\" padding=\"0,0,0,0\" spacing=\"1,1\"/>\n"
        << "  <common lineHeight=\"" << lineHeight << "\" base=\"" << ascender << "\" scaleW=\""
        << recipe.atlasWidth << "\" scaleH=\"" << atlasHeight << "\" pages=\"1\" packed=\"0\"/>\n"
        << "  <pages>\n    <page id=\"0\" file=\"" << png << "\"/>\n  </pages>\n"
        << "  <chars count=\"" << glyphs.size() << "\">\n";
    for (const Glyph& g : glyphs)
        xml << "    <char id=\"" << g.id << "\" x=\"" << g.x << "\" y=\"" << g.y << "\" width=\""
            << g.width << "\" height=\"" << g.height << "\" xoffset=\"" << g.xoffset
            << "\" yoffset=\"" << g.yoffset << "\" xadvance=\"" << g.xadvance
            << "\" page=\"0\" chnl=\"15\"/>\n";
    xml << "  </chars>\n";
    xml << "  <kernings count=\"" << kernings.size() << "\">\n";
    for (const std::string& k : kernings) xml << k;
    xml << "  </kernings>\n</font>\n";
    FT_Done_Face(face);

    if (!writeText(outDir + "/" + recipe.name + ".xml", xml.str())) {
        std::fprintf(stderr, "fontgen: cannot write %s.xml\n", recipe.name);
        return false;
    }
    std::printf("fontgen: %s %dpx, %zu glyphs, %zu kerning pairs, page %dx%d\n", recipe.name,
                recipe.pixelSize, glyphs.size(), kernings.size(), recipe.atlasWidth, atlasHeight);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fontgen OUT_DIR\n");
        return 2;
    }
    const std::string outDir = argv[1];
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "fontgen: FreeType did not start\n");
        return 1;
    }
    bool ok = true;
    std::ostringstream list;
    list << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<fonts>\n";
    for (const FaceRecipe& recipe : kFaces) {
        ok = renderFace(library, recipe, outDir) && ok;
        list << "  <font name=\"" << recipe.name << "\" texture=\"" << kGroup << " " << recipe.name
             << ".png\" xml=\"" << kGroup << " " << recipe.name << ".xml\"/>\n";
    }
    list << "</fonts>\n";
    FT_Done_FreeType(library);
    ok = writeText(outDir + "/fonts.xml", list.str()) && ok;

    std::ifstream licence(kLicenceSource, std::ios::binary);
    std::ostringstream licenceText;
    licenceText << "The fonts in this folder are rendered from the DejaVu fonts (DejaVu Sans, DejaVu Sans\n"
                   "Bold and DejaVu Sans Condensed Bold). Their licence follows, as Debian's\n"
                   "fonts-dejavu-core ships it.\n\n"
                << licence.rdbuf();
    if (!licence) {
        std::fprintf(stderr, "fontgen: cannot read %s\n", kLicenceSource);
        ok = false;
    }
    ok = writeText(outDir + "/DejaVu-LICENSE.txt", licenceText.str()) && ok;
    return ok ? 0 : 1;
}
