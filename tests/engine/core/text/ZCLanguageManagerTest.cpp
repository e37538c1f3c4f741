/*
 * Runs the language manager against a small tree of strings.xml files written for each fixture
 * test, and once against the game's own resources. The fixture tests select a language and then
 * look in two places: at the caption read through a string table from the returned document, and
 * at the repository, whose groups and reference counts show what is mounted and held. One language
 * is kept at a time, so changing it must release the old folder, and unload must leave no group
 * behind.
 */
#include "engine/core/text/ZCLanguageManager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/text/ZCStringTable.h"
#include "tests/engine/core/resources/RepositoryFixture.h"
#include "tests/support/TestPaths.h"

using namespace contentfix;

namespace {

std::string stringsXml(const std::string& caption) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Workbook><Worksheet><Table><Row><Cell><Data>"
           "windowname_txt_premium</Data></Cell><Cell><Data>" +
           caption + "</Data></Cell></Row></Table></Worksheet></Workbook>";
}

// A null document gets a text of its own, so a failed select shows up as "(none)" in a comparison.
// A document lacking the key would yield the key itself, because lookup answers an unknown key
// that way.
std::string caption(pugi::xml_document* document) {
    if (!document) return "(none)";
    ZCStringTable table;
    table.load(document->child("Workbook").child("Worksheet").child("Table").child("Row"));
    return table.lookup("windowname_txt_premium");
}

class LanguageManagerTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        writeFile(resources / "data/en/strings.xml", stringsXml("English"));
        writeFile(resources / "data/de/strings.xml", stringsXml("Deutsch"));
        writeFile(resources / "data/broken/strings.xml", "<Workbook><Worksheet>");
        manager.folderPrefix = "data/";
        manager.defaultLanguage = "de";
        manager.fallbackLanguage = "en";
    }
    void TearDown() override {
        // A test may end with a language still selected, so the manager gives up its strings and
        // folder while the base fixture's repository still stands.
        manager.unload();
        RepositoryTest::TearDown();
    }
    ZCLanguageManager manager;
};

}  // namespace

TEST_F(LanguageManagerTest, SelectMountsTheLanguageAndHoldsItsStrings) {
    pugi::xml_document* english = manager.select("en");
    EXPECT_EQ(caption(english), "English");
    EXPECT_EQ(manager.currentLanguage, "en");
    ASSERT_NE(repository.findGroup("data/en"), nullptr);
    // A resource is named by its folder, a space and the file name. The single reference counted
    // below is the manager's.
    ZCResource* entry = repository.find("data/en strings.xml");
    EXPECT_EQ(entry->refCount, 1);

    // The same language again: nothing unmounted or mounted, the same document.
    ZCResourceGroup* group = repository.findGroup("data/en");
    EXPECT_EQ(manager.select("en"), english);
    EXPECT_EQ(repository.findGroup("data/en"), group);
    EXPECT_EQ(entry->refCount, 1);

    // Another language: the old folder goes, the new one's strings come.
    EXPECT_EQ(caption(manager.select("de")), "Deutsch");
    EXPECT_EQ(repository.findGroup("data/en"), nullptr);
    EXPECT_EQ(repository.groups.size(), 1u);

    // Empty means the default language.
    EXPECT_EQ(caption(manager.select("")), "Deutsch");
}

TEST_F(LanguageManagerTest, MissingLanguagesFallBackToDefaultThenFallback) {
    // There is no folder for "fr", so the default "de" is mounted; currentLanguage names what was
    // loaded, not what was asked for.
    EXPECT_EQ(caption(manager.select("fr")), "Deutsch");
    EXPECT_EQ(manager.currentLanguage, "de");
    manager.unload();
    // Now the default has no folder either: "fr" and "xx" both fail and the fallback "en" answers.
    manager.defaultLanguage = "xx";
    EXPECT_EQ(caption(manager.select("fr")), "English");
    EXPECT_EQ(manager.currentLanguage, "en");
    manager.unload();
    EXPECT_TRUE(repository.groups.empty());
    EXPECT_TRUE(manager.currentLanguage.empty());
    EXPECT_EQ(manager.strings, nullptr);

    // No language folder at all: nothing mounted, and no strings among what is mounted.
    manager.fallbackLanguage = "yy";
    EXPECT_FALSE(manager.load("fr"));
    EXPECT_EQ(manager.select("fr"), nullptr);
    EXPECT_TRUE(repository.groups.empty());
    // Language folders are matched in letter case.
    EXPECT_FALSE(manager.tryLanguage("EN"));
    EXPECT_EQ(manager.languageFolder("en"), "data/en");
}

TEST_F(LanguageManagerTest, StringsThatDoNotParseGiveNull) {
    // The folder exists, so no other language is tried: currentLanguage becomes "broken" although
    // the document is null. Callers have to test the pointer, not the language name.
    EXPECT_EQ(manager.select("broken"), nullptr);
    EXPECT_EQ(manager.currentLanguage, "broken");
    manager.unload();
    EXPECT_EQ(repository.findGroup("data/broken"), nullptr);
}

TEST_F(LanguageManagerTest, UnloadGivesTheDocumentBackForCollection) {
    pugi::xml_document* english = manager.select("en");
    ASSERT_NE(english, nullptr);
    ZCResource* entry = repository.find("data/en strings.xml");
    // The manager's reference must keep the document through a collection, so the pointer stays
    // the same.
    collectResources();
    EXPECT_EQ(entry->data, english);
    manager.unload();
    EXPECT_EQ(repository.findGroup("data/en"), nullptr);  // collected, then unmounted
}

TEST(ShippedStrings, EnglishStringsLoadFromTheGamesResources) {
    fs::current_path(ztest::sourceDir());
    buildFoldersHere();
    ZCRepository repository;
    gRepository = &repository;
    {
        // No unload is called in this scope: the manager's destructor has to unmount the folder,
        // as the check on the groups afterwards expects, and gRepository stays set until then.
        ZCLanguageManager manager;
        manager.folderPrefix = "data/";
        manager.defaultLanguage = manager.fallbackLanguage = "en";
        pugi::xml_document* strings = manager.select(manager.defaultLanguage);
        ASSERT_NE(strings, nullptr);
        ZCStringTable table;
        table.load(strings->child("Workbook").child("Worksheet").child("Table").child("Row"));
        EXPECT_STREQ(table.lookup("key"), "text");
        // An unknown key comes back unchanged, so a different answer proves that the entry exists.
        EXPECT_STRNE(table.lookup("windowname_txt_premium"), "windowname_txt_premium");
        for (const ZCStringTable::Entry& entry : table.entries) EXPECT_NE(entry.value, "Value not loaded") << entry.key;
    }
    EXPECT_TRUE(repository.groups.empty());
    gRepository = nullptr;
}
