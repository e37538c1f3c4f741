// imagegen: draws the game's first pictures and the engine tests' reference pictures.
//
//   imagegen RESOURCES_DIR   writes below RESOURCES_DIR/data/share/image/{gui,field,fx,test,trophy,shop,loading}
//                            and RESOURCES_DIR/<pack>/image/background.png
//
// gui:  the nine-part panel frame (panel_*.png), buttons, cell marks and animation strips
//       (a sparkle and a spinning coin) of the game's screens, the mouse cursor, the screen
//       bars' tile and edge, the shade over the screen during a purchase, and the widgets'
//       strips: five-frame buttons and check box, the switch's track and knob, the progress
//       bar and the slider's track and thumb, the line box's field, the list box's panels (three
//       rows, and the profile list's five), bar and row, the line slider's thirteen frames, the
//       pager's dots and buttons, the white square that window backgrounds tint, the sidebar's
//       icon buttons, the hearts and money bars' chip, heart, star and coin, the finish window's
//       stars, star pictures and results card, and one-picture panels of the bars and level
//       windows, all in the palette of the design notes;
// field: the puzzle field's block backgrounds (block_<cell>.png, one per cell size of the
//       levels), and what the gameplay files draw around them: the cells' opening animations
//       with the two selection marks, the clue strips' paper, line tiles and crossed-clue
//       marker, the highlight, the mistakes panel's mark, lock and slots, the money counter's
//       coin, and the on-field controls
//       (hint button with its count badges, pause and store buttons, the reset-selection icon,
//       the marking tool switch);
// trophy: a medal per trophy, earned (*_open.png) and not yet earned (*_closed.png);
// shop: the pictures of the shop's items;
// loading: the loading screen's backdrop, the game's name, the waiting animation and the two
//       splashes (the engine's, and a solved puzzle), written in the puzzle's own cells;
// packs: each pack's background behind its levels, faint cells in the pack's colour;
// fx:   particle textures, white with soft alpha so that the vertex colour tints them;
// test: pictures with flat, distinct colours whose pixels the engine's drawing tests check
//       (a quadrant swatch, a nine-part frame, numbered animation grids).
//
// Each family is one source file (Families.h), drawing with one small toolkit (Draw.h: shapes,
// colours, mixing, strips, writing) into Image (Image.h).
//
// Everything is computed from integers and fixed formulas, and stb_image_write encodes it the
// same way every time, so every run writes the same bytes. The hint count's digits are rendered
// by FreeType from the installed DejaVu Sans Bold, as tools/fontgen renders the fonts.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Draw.h"
#include "Families.h"

int main(int argc, char** argv) {
    using namespace imagegen;
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagegen RESOURCES_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path root = fs::path(argv[1]) / "data" / "share" / "image";
    const fs::path gui = root / "gui", field = root / "field", fx = root / "fx", test = root / "test";
    const fs::path trophy = root / "trophy", shop = root / "shop", loading = root / "loading";
    std::error_code ec;
    for (const fs::path& p : {gui, field, fx, test, trophy, shop, loading}) fs::create_directories(p, ec);

    Output out;
    out.resources = argv[1];
    out.gui = gui, out.field = field, out.fx = fx, out.test = test;
    out.trophy = trophy, out.shop = shop, out.loading = loading;
    // The face of the digits drawn into pictures; the families that need it fail without it.
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kBoldFace, 0, &out.face) != 0) out.face = nullptr;

    writeTestPictures(out);
    writeParticlePictures(out);
    writeGuiPictures(out);
    writeFieldPictures(out);
    writeGuiHelpPictures(out);
    writeTrophyPictures(out);
    writeShopPictures(out);
    writeLoadingPictures(out);
    writePackPictures(out);

    if (out.face) FT_Done_Face(out.face);
    if (library) FT_Done_FreeType(library);
    return out.ok ? 0 : 1;
}
