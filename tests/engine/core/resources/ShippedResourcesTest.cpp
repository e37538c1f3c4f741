// The game's own Resources folder as the repository sees it: mounted the way the game mounts it
// at start-up, every fixed reference and every reference inside the shipped files resolves, and
// no name breaks the reference grammar.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCLanguageManager.h"
#include "platform/PlatformFiles.h"
#include "tests/engine/core/ContentFixtures.h"
#include "tests/support/TestPaths.h"

using namespace contentfix;

namespace {

// Below `path`: its files, then its sub-folders, each as `path` + "/" + name; every folder's
// own descendants stand before the folder's entries, as the game lists "data/share".
void listDataFolders(const std::string& path, std::vector<std::string>& out) {
    std::vector<std::string> entries;
    for (const std::string& name : plat::listFolder(path, plat::ListMode::Files, "*")) entries.push_back(path + "/" + name);
    for (const std::string& name : plat::listFolder(path, plat::ListMode::Folders, "*"))
        entries.push_back(path + "/" + name);
    for (const std::string& entry : entries)
        if (plat::isFolder(entry)) listDataFolders(entry, out);
    out.insert(out.end(), entries.begin(), entries.end());
}

int entriesNamed(const ZCRepository& repository, const std::string& name) {
    int count = repository.mainEntries.count(name) ? 1 : 0;
    for (const ZCResourceGroup* group : repository.groups) count += group->find(name) ? 1 : 0;
    return count;
}

}  // namespace

TEST(ShippedResources, MountedAsTheGameMountsThemEveryReferenceResolves) {
    const fs::path resources = ztest::sourceDir() / "Resources";
    // References split at spaces, so no file or folder name may hold one.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources))
        EXPECT_EQ(entry.path().filename().string().find(' '), std::string::npos) << entry.path();

    fs::current_path(ztest::sourceDir());
    buildFoldersHere();
    ZCRepository repository;
    gRepository = &repository;
    loadResources("");
    loadResources("data");
    std::vector<std::string> dataFolders;
    listDataFolders("data/share", dataFolders);
    for (const std::string& name : dataFolders) loadResources(name.c_str());
    {
        ZCLanguageManager language;
        language.folderPrefix = "data/";
        language.defaultLanguage = language.fallbackLanguage = "en";
        ASSERT_NE(language.select(language.defaultLanguage), nullptr);
        // Looked up by its name alone: it must stand in the language folder only.
        EXPECT_EQ(entriesNamed(repository, "strings.xml"), 1);
        EXPECT_EQ(repository.find("strings.xml"), repository.find("data/en strings.xml"));

        // The fixed references the game reads, and the references inside them.
        struct Reference {
            const char* file;
            const char* element;
            std::vector<const char*> attributes;
        } references[] = {
            {"data/share/main/other sound.xml", "snd", {"path"}},
            {"data/share/font fonts.xml", "font", {"texture", "xml"}},
            {"data/share/main/other store.xml", "item", {"image"}},
            {"data/share/main/other trophies.xml", "trophy", {"image_open", "image_close"}},
        };
        for (const Reference& r : references) {
            pugi::xml_document* document = acquireXml(r.file);
            ASSERT_NE(document, nullptr) << r.file;
            int seen = 0;
            for (pugi::xpath_node node : document->select_nodes((std::string("//") + r.element).c_str()))
                for (const char* attribute : r.attributes) {
                    std::string inner = node.node().attribute(attribute).value();
                    EXPECT_NE(repository.find(inner), nullptr) << r.file << ": " << inner;
                    ++seen;
                }
            EXPECT_GT(seen, 0) << r.file;
            releaseXml(document);
        }
        // The cursor file names its picture in an element's text.
        pugi::xml_document* cursor = acquireXml("data/share/main/other gCursor.xml");
        ASSERT_NE(cursor, nullptr);
        EXPECT_NE(repository.find(cursor->document_element().child("file").text().get()), nullptr);
        releaseXml(cursor);
    }
    collectResources();
    for (const std::string& name : dataFolders) unloadResources(name.c_str());
    unloadResources("data");
    unloadResources("");
    EXPECT_TRUE(repository.groups.empty());
    gRepository = nullptr;
}
