/*
 * Checks the folder set-up, the making and listing of folders, and the zip helpers, on real
 * temporary folders. buildFoldersHere() starts from the process's current directory, moves it into
 * Resources and publishes the result in gFolders. A test that calls it therefore chooses the
 * current directory first. The listing helpers append to the vector they are given and report
 * failure by adding nothing.
 */
#include "engine/core/resources/ZCFolders.h"

#include <gtest/gtest.h>

#include "engine/core/resources/LastError.h"
#include "engine/core/resources/ZipArchive.h"
#include "platform/PlatformFiles.h"
#include "tests/engine/core/ContentFixtures.h"
#include "tests/support/TestPaths.h"

using namespace contentfix;

TEST(ZCFolders, MissingResourcesFolderIsCreatedAndBecomesTheCurrentDirectory) {
    fs::path root = ztest::freshTempDir("folders-missing");
    fs::current_path(root);
    ZCFolders& folders = buildFoldersHere();
    // The temporary folder may be reached through a link, so the expected paths are built from its
    // resolved form.
    std::string expected = fs::canonical(root).generic_string();
    EXPECT_EQ(folders.baseFolder(), expected + "/");
    EXPECT_EQ(folders.resourceFolder(), expected + "/Resources/");
    EXPECT_EQ(folders.currentFolder(), folders.resourceFolder());
    EXPECT_TRUE(fs::is_directory(root / "Resources"));
    // The platform gives the directory without a closing slash, while the paths of ZCFolders end
    // in one.
    EXPECT_EQ(plat::currentDir() + "/", folders.resourceFolder());
    EXPECT_EQ(gFolders, &folders);
}

TEST(ZCFolders, ResourcesFolderThatCannotBeMadeIsRecordedAsLastError) {
    // A current directory that was removed under the process: nothing can be made in it.
    fs::path root = ztest::freshTempDir("folders-gone");
    fs::current_path(root);
    fs::remove_all(root);
    // A different text beforehand, so the check below proves that this call wrote the message.
    gLastError = "Created with Zemvo2";
    buildFoldersHere();
    EXPECT_EQ(gLastError, "Cant create \"Resources\"directory");
    // The process must not stay in a removed directory, where later tests could not resolve
    // relative paths.
    fs::current_path(ztest::binaryDir());
}

TEST(ZCFolders, CreateFolderPathMakesEveryMissingParent) {
    fs::path root = ztest::freshTempDir("folders-create");
    EXPECT_TRUE(createFolderPath((root / "a/b/c").string()));
    EXPECT_TRUE(fs::is_directory(root / "a/b/c"));
    EXPECT_TRUE(createFolderPath((root / "a/b/c/").string()));  // exists already
    // Backslashes separate folders as slashes do, so this makes d and then d/e.
    std::string backslashed = root.string() + "\\d\\e";
    EXPECT_TRUE(createFolderPath(backslashed));
    EXPECT_TRUE(fs::is_directory(root / "d/e"));
    writeFile(root / "file", "x");
    EXPECT_FALSE(createFolderPath((root / "file/sub").string()));
    EXPECT_FALSE(createFolderPath(""));
}

TEST(ZCFolders, ListFolderByModeAndExtensionInSortedOrder) {
    fs::path root = ztest::freshTempDir("folders-list");
    for (const char* name : {"b.xml", "a.png", "C.xml", "noext"}) writeFile(root / name, "x");
    for (const char* name : {"zeta", "alpha"}) fs::create_directories(root / name);
    std::string folder = root.string();
    struct Case {
        // 0 lists files and 1 lists folders; the other values tried, 2 and -1, list nothing.
        int mode;
        std::string extension;
        // Sorted by character code, so the capital in "C.xml" stands before "a.png".
        std::vector<std::string> expected;
    } cases[] = {
        {0, "*", {"C.xml", "a.png", "b.xml", "noext"}},
        {0, "xml", {"C.xml", "b.xml"}},
        {1, "*", {"alpha", "zeta"}},
        {2, "*", {}},
        {-1, "*", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        listFolder(names, folder, c.mode, c.extension);
        EXPECT_EQ(names, c.expected) << "mode " << c.mode << " extension " << c.extension;
    }
    EXPECT_EQ(listFiles(folder), cases[0].expected);
    std::vector<std::string> appended = {"kept"};
    listFolder(appended, folder, 1, "*");
    EXPECT_EQ(appended, (std::vector<std::string>{"kept", "alpha", "zeta"}));
}

TEST(ZipArchive, SniffFileTypeByFirstBytes) {
    fs::path root = ztest::freshTempDir("sniff");
    makeZip(root / "real.zip", {{"a.txt", "hello"}});
    writeFile(root / "empty", "");
    writeFile(root / "pk3", std::string("PK\3"));
    writeFile(root / "pk-newline", std::string("PK\n\3"));
    writeFile(root / "text.zip", "not a zip at all");
    writeFile(root / "pk", std::string("PK"));
    struct Case {
        std::string name;
        // The first bytes as a little-endian number: "PK\3" gives 0x50 + 0x4B * 256 + 3 * 65536 =
        // 215888, which is not the zip signature. An existing file of another sort gives 0, a
        // missing one -1.
        int expected;
    } cases[] = {{"real.zip", ZIP_SIGNATURE}, {"empty", 0}, {"pk3", 215888}, {"pk-newline", 0},
                 {"text.zip", 0},            {"pk", 0},    {"missing", -1}};
    for (const Case& c : cases) EXPECT_EQ(sniffFileType((root / c.name).string()), c.expected) << c.name;
}

TEST(ZipArchive, ListZipEntriesInArchiveOrder) {
    fs::path root = ztest::freshTempDir("zip-list");
    makeZip(root / "g.zip", {{"b.txt", "b"}, {"a.txt", "a"}, {"sub/deep/c.xml", "<c/>"}});
    std::vector<std::string> names;
    listZipEntries((root / "g.zip").string(), names);
    // The archive's own order, unsorted, with each member's folders kept in its name.
    EXPECT_EQ(names, (std::vector<std::string>{"b.txt", "a.txt", "sub/deep/c.xml"}));
    std::vector<std::string> none;
    // Starts like a zip but has no directory to list, so the first bytes alone do not make an
    // archive.
    writeFile(root / "junk.zip", std::string("PK\3\4 broken"));
    listZipEntries((root / "junk.zip").string(), none);
    listZipEntries((root / "missing.zip").string(), none);
    EXPECT_TRUE(none.empty());
}
