// The content generators are reproducible: a fresh run writes exactly the committed files.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so callers check that both files exist before they compare contents.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `fresh` exists below `committed` with the same bytes; with `exclusive`, the
// committed folder also holds nothing that the run no longer writes.
void expectSameTree(const fs::path& fresh, const fs::path& committed, bool exclusive) {
    // Counts the regular files of the fresh tree. Without the check after the loop, a generator
    // that wrote nothing would pass, because the loop would have nothing to compare.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        // The path below the root is what pairs the two trees: fresh/a/b.png gives a/b.png, which
        // is then looked up as committed/a/b.png.
        const fs::path rel = fs::relative(entry.path(), fresh);
        ++files;
        // A fatal assertion in a helper returns from the helper only. The first uncommitted file
        // ends this comparison, including the reverse pass, while the calling test carries on.
        ASSERT_TRUE(fs::exists(committed / rel)) << rel << " is generated but not committed";
        // The comparison is wrapped in EXPECT_TRUE because EXPECT_EQ would print both files'
        // contents on a mismatch, and these include PNG data.
        EXPECT_TRUE(readAll(entry.path()) == readAll(committed / rel)) << rel << " differs";
    }
    EXPECT_GT(files, 0);
    if (!exclusive) return;
    // The reverse pass looks at names only, since the bytes of every file present on both sides
    // were compared above.
    for (const auto& entry : fs::recursive_directory_iterator(committed)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(fs::exists(fresh / fs::relative(entry.path(), committed)))
            << entry.path() << " is committed but no longer generated";
    }
}

}  // namespace

TEST(GeneratedContent, FontGeneratorReproducesCommittedFonts) {
    const fs::path out = ztest::freshTempDir("fontgen");
    const fs::path tool = ztest::binaryDir() / "tools" / "fontgen" / "fontgen";
    ASSERT_TRUE(fs::exists(tool));
    // The inner quotes keep paths with spaces in one piece for the shell. fontgen prints a line
    // per face on success, which is discarded; its error messages go to stderr and stay visible.
    ASSERT_EQ(std::system(("\"" + tool.string() + "\" \"" + out.string() + "\" > /dev/null").c_str()), 0);
    // The whole folder belongs to the generator, including fonts.xml and the licence text, so a
    // stray committed file fails too.
    expectSameTree(out, ztest::sourceDir() / "Resources" / "data" / "share" / "font", true);
}

TEST(GeneratedContent, ImageGeneratorReproducesCommittedImages) {
    const fs::path out = ztest::freshTempDir("imagegen");
    const fs::path tool = ztest::binaryDir() / "tools" / "imagegen" / "imagegen";
    ASSERT_TRUE(fs::exists(tool));
    ASSERT_EQ(std::system(("\"" + tool.string() + "\" \"" + out.string() + "\"").c_str()), 0);
    // Not exclusive: the shared image folder may hold files that this generator does not write.
    expectSameTree(out / "data" / "share" / "image",
                   ztest::sourceDir() / "Resources" / "data" / "share" / "image", false);
    // The packs' pictures: the generator writes every file of each pack's image folder.
    int packs = 0;
    for (const auto& folder : fs::directory_iterator(out)) {
        // The shared images were compared above; every other entry of the output is taken for a
        // pack folder.
        if (folder.path().filename() == "data") continue;
        ++packs;
        expectSameTree(folder.path() / "image", ztest::sourceDir() / "Resources" / folder.path().filename() / "image", true);
    }
    // The loop visits only what the run produced, so a run that dropped packs would otherwise pass
    // unnoticed.
    EXPECT_GE(packs, 6);
}

TEST(GeneratedContent, LevelGeneratorReproducesCommittedLevels) {
    const fs::path out = ztest::freshTempDir("levelgen");
    const fs::path tool = ztest::binaryDir() / "tools" / "levelgen" / "levelgen";
    ASSERT_TRUE(fs::exists(tool));
    const fs::path pictures = ztest::sourceDir() / "tools" / "levelgen" / "pictures";
    const fs::path font = ztest::sourceDir() / "Resources" / "data" / "share" / "font" / "numbers.xml";
    ASSERT_EQ(std::system(("\"" + tool.string() + "\" \"" + pictures.string() + "\" \"" + out.string() + "\" \"" +
                           font.string() + "\"")
                              .c_str()),
              0);
    // Pack folders hold more than levels (their pages and images), so only the levels are
    // compared; every file directly in a shipped pack folder is a level the generator writes.
    int packs = 0;
    for (const auto& folder : fs::directory_iterator(out)) {
        const fs::path committed = ztest::sourceDir() / "Resources" / folder.path().filename();
        // The messages of the helper name files relative to the pack, and those can be the same in
        // several packs. The trace adds the pack's folder name to each failure.
        SCOPED_TRACE(folder.path().filename().string());
        ++packs;
        expectSameTree(folder.path(), committed, false);
        // This replaces the exclusive pass. The iterator does not descend, so files in subfolders
        // such as image are left out.
        for (const auto& entry : fs::directory_iterator(committed))
            if (entry.is_regular_file()) {
                EXPECT_TRUE(fs::exists(folder.path() / entry.path().filename())) << entry.path() << " is not generated";
            }
    }
    EXPECT_GE(packs, 6);
}

TEST(GeneratedContent, LevelGeneratorRefusesPicturesTheGameCouldNotPlayWell) {
    const fs::path tool = ztest::binaryDir() / "tools" / "levelgen" / "levelgen";
    std::string tooLarge;
    // Thirty rows of thirty filled cells: at 24 pixels a cell, the field alone would be 30 * 24 =
    // 720 pixels on each side. The string must stay unchanged after this, because the table below
    // keeps its c_str() pointer.
    for (int r = 0; r < 30; ++r) tooLarge += std::string(30, '#') + "\n";
    // Apart from the two cases about the grid's shape, the sides are multiples of five, so that
    // the named fault is the one that counts. For example, the ten-clue picture is 20 x 5 and the
    // seven-clue one is 5 x 15.
    const struct {
        const char* what;
        const char* picture;
    } cases[] = {
        {"rows of different lengths", "#####\n####\n#####\n#####\n#####\n"},
        {"not whole blocks", "####\n####\n####\n####\n"},
        {"no filled cell", ".....\n.....\n.....\n.....\n.....\n"},
        {"an unknown line", "colour red\n#####\n#####\n#####\n#####\n#####\n"},
        {"a cell size (the grid chooses it)", "cell 40\n#####\n#####\n#####\n#####\n#####\n"},
        {"ten clues in a row: wider than its strip", "#.#.#.#.#.#.#.#.#.#.\n"
                                                    "....................\n....................\n....................\n....................\n"},
        {"two two-digit clues side by side", "##########.##########....\n"
                                             ".........................\n.........................\n.........................\n.........................\n"},
        {"seven clues in a column", "#....\n.....\n#....\n.....\n#....\n.....\n#....\n.....\n#....\n.....\n#....\n.....\n#....\n.....\n.....\n"},
        {"a 30 x 30 grid: too large for the screen at 24-pixel cells", tooLarge.c_str()},
        {"room below that leaves the field no room", "room_below 600\n#####\n#####\n#####\n#####\n#####\n"},
        {"a negative room below", "room_below -8\n#####\n#####\n#####\n#####\n#####\n"},
    };
    for (const auto& c : cases) {
        // Each picture gets a run of its own, so one refusal cannot hide that another picture was
        // accepted. The output folder must not hold a level.xml from an earlier case, or the last
        // check would fail wrongly.
        const fs::path in = ztest::freshTempDir("levelgen-bad"), out = ztest::freshTempDir("levelgen-bad-out");
        fs::create_directories(in / "pack_9");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the tool reads it.
        std::ofstream(in / "pack_9" / "level.txt") << c.picture;
        EXPECT_NE(std::system(("\"" + tool.string() + "\" \"" + in.string() + "\" \"" + out.string() + "\" 2> /dev/null").c_str()), 0)
            << c.what;
        // A refusal must also leave no level behind, not just return a failing status.
        EXPECT_FALSE(fs::exists(out / "pack_9" / "level.xml")) << c.what;
    }
}

// The numbers of neighbouring columns are measured in the clue font's own digits: a 25-column
// picture whose neighbouring columns both read "10" is taken with the shipped font (4 pixels
// between them on 24-pixel cells) and refused with digits 2 pixels wider.
TEST(GeneratedContent, LevelGeneratorRefusesNeighbouringColumnNumbersCloserThanFourPixels) {
    const fs::path tool = ztest::binaryDir() / "tools" / "levelgen" / "levelgen";
    const fs::path shipped = ztest::sourceDir() / "Resources" / "data" / "share" / "font" / "numbers.xml";
    std::string picture;
    // Ten rows of 25 cells with the first two filled: columns one and two each hold a run of ten
    // and so read "10", while the other 23 columns are empty.
    for (int r = 0; r < 10; ++r) picture += std::string("##") + std::string(23, '.') + "\n";
    const fs::path in = ztest::freshTempDir("levelgen-gap");
    fs::create_directories(in / "pack_9");
    std::ofstream(in / "pack_9" / "level.txt") << picture;
    // The same font with every digit's ink and advance 2 pixels wider.
    pugi::xml_document font;
    ASSERT_TRUE(font.load_file(shipped.string().c_str()));
    // Both attributes have to grow. In "10" the first digit's advance and the last digit's ink add
    // 2 pixels each, so the number becomes 4 pixels wider, as much as the whole gap. Only the copy
    // in memory changes, not the shipped font.
    for (pugi::xml_node c : font.child("font").child("chars").children("char"))
        for (const char* a : {"width", "xadvance"}) c.attribute(a).set_value(c.attribute(a).as_int() + 2);
    const fs::path wide = in / "wide_numbers.xml";
    ASSERT_TRUE(font.save_file(wide.string().c_str()));
    // Both runs read the same picture and differ only in the font, so a different outcome can come
    // only from the digit widths.
    const auto run = [&](const fs::path& clueFont, const fs::path& out) {
        return std::system(("\"" + tool.string() + "\" \"" + in.string() + "\" \"" + out.string() + "\" \"" +
                            clueFont.string() + "\" 2> /dev/null")
                               .c_str());
    };
    // Separate output folders keep the level written by the accepted run out of the check on the
    // refused one.
    const fs::path taken = ztest::freshTempDir("levelgen-gap-out"), refused = ztest::freshTempDir("levelgen-gap-wide");
    // The accepted run is the control: it shows that the picture itself is valid, so the refusal
    // below is due to the wider digits.
    EXPECT_EQ(run(shipped, taken), 0);
    EXPECT_TRUE(fs::exists(taken / "pack_9" / "level.xml"));
    EXPECT_NE(run(wide, refused), 0);
    EXPECT_FALSE(fs::exists(refused / "pack_9" / "level.xml"));
}
