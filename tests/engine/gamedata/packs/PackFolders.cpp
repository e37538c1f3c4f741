/*
 * Gives each test a Resources tree of its own on disk and installs the fixture's repository as
 * gRepository, so packs are read from real files. SetUp has to run first, since writePack writes
 * below the resources path it sets.
 */
#include "tests/engine/gamedata/packs/PackFolders.h"

#include <fstream>

#include "engine/core/resources/ZCFolders.h"
#include "tests/support/TestPaths.h"

namespace packfix {

void writeText(const fs::path& path, const std::string& text) {
    // An ofstream makes no folders and would drop the text without a word.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void PackFolderTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path root = ztest::freshTempDir(std::string(info->test_suite_name()) + "-" + info->name());
    resources = root / "Resources";
    fs::create_directories(resources);
    fs::current_path(root);
    // The first use builds the folders from the current directory; later tests build them again.
    const bool first = gFolders == nullptr;
    ZCFolders& folders = ZCFolders::instance();
    if (!first) folders.build();  // Resources becomes the current directory
    gRepository = &repository;
}

void PackFolderTest::TearDown() {
    // Collects while gRepository still points at this fixture's repository, which is destroyed
    // after the test.
    collectResources();
    gRepository = nullptr;
}

void PackFolderTest::writePack(const PackSpec& spec) {
    const fs::path folder = resources / spec.folder;
    for (const std::string& file : spec.levelFiles) writeText(folder / file, "<level/>");
    writeText(folder / "main" / "pack.xml",
              "<pack size=\"300 200\"><property>" + spec.itemProperties + "</property></pack>");
    // Only a negative count means one card per level file; 0 writes an empty pages element.
    const int items = spec.pageItems < 0 ? static_cast<int>(spec.levelFiles.size()) : spec.pageItems;
    std::string pages = "<pages cols=\"3\" rows=\"2\">";
    for (int i = 0; i < items; ++i)
        pages += "<level size=\"100 80\"><property><param key=\"score\" value=\"7\"/>"
                 "<param key=\"extra\" value=\"x\"/></property></level>";
    writeText(folder / "main" / "pages.xml", pages + "</pages>");
}

}  // namespace packfix
