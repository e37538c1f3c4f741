// The content generators are reproducible: a fresh run writes exactly the committed files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below `fresh` exists below `committed` with the same bytes; with `exclusive`, the
// committed folder also holds nothing that the run no longer writes.
void expectSameTree(const fs::path& fresh, const fs::path& committed, bool exclusive) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), fresh);
        ++files;
        ASSERT_TRUE(fs::exists(committed / rel)) << rel << " is generated but not committed";
        EXPECT_TRUE(readAll(entry.path()) == readAll(committed / rel)) << rel << " differs";
    }
    EXPECT_GT(files, 0);
    if (!exclusive) return;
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
    ASSERT_EQ(std::system(("\"" + tool.string() + "\" \"" + out.string() + "\" > /dev/null").c_str()), 0);
    expectSameTree(out, ztest::sourceDir() / "Resources" / "data" / "share" / "font", true);
}

TEST(GeneratedContent, ImageGeneratorReproducesCommittedImages) {
    const fs::path out = ztest::freshTempDir("imagegen");
    const fs::path tool = ztest::binaryDir() / "tools" / "imagegen" / "imagegen";
    ASSERT_TRUE(fs::exists(tool));
    ASSERT_EQ(std::system(("\"" + tool.string() + "\" \"" + out.string() + "\"").c_str()), 0);
    expectSameTree(out / "data" / "share" / "image",
                   ztest::sourceDir() / "Resources" / "data" / "share" / "image", false);
}
