// The configuration's start-up: the edition game.xml names, the language and its strings, the
// content mounted below data/share, and what each missing or broken file does.
#include "game/app/config/gcConfig.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "tests/game/app/config/ConfigFixture.h"

namespace {

using cfgtest::gameXml;

// Three entries; the second sets no "inapp" and no "platform" of its own.
const char* const kThreeEditions = R"(<editions>
  <edition><param key="type" value="pc"/><param key="platform" value="O"/><param key="inapp" value="pc inapp.xml"/>
           <param key="gameplay" value="data/share/main/other gameplay_pc.xml"/></edition>
  <!-- a comment between entries -->
  <edition><param key="type" value="mac"/><param key="gameplay" value="data/share/main/other gameplay_mac.xml"/></edition>
  <edition><param key="type" value="PC"/><param key="platform" value="I"/></edition>
</editions>)";

class ConfigLoad : public cfgtest::ConfigTest {
protected:
    void writeThreeEditions() {
        write("data/share/main/other/editions.xml", kThreeEditions);
        write("data/share/main/other/gameplay_pc.xml", "<g><param key=\"settings\" value=\"pc settings\"/></g>");
        write("data/share/main/other/gameplay_mac.xml", "<g><param key=\"settings\" value=\"mac settings\"/></g>");
    }
    std::string edition(const char* key) const { return config->editionText(key); }
    std::string gameplay(const char* key) const {
        const ZCProperty* property = config->gameplayMap.find(key);
        return property ? property->text : "(missing)";
    }
};

}  // namespace

TEST_F(ConfigLoad, GameXmlPicksItsEditionAndTheEditionsGameplayFile) {
    struct Case {
        const char* edition;
        bool matched;
        const char* type;  // the edition map's "type" after the scan
        const char* platform;
        const char* inapp;
    } cases[] = {
        {"pc", true, "pc", "O", "pc inapp.xml"},
        // Entries before the match lend it every key it does not set itself.
        {"mac", true, "mac", "O", "pc inapp.xml"},
        {"PC", true, "PC", "I", "pc inapp.xml"},
        // Letter case counts; without a match the map holds what every entry set.
        {"Pc", false, "PC", "I", "pc inapp.xml"},
        {"pc ", false, "PC", "I", "pc inapp.xml"},
    };
    pugi::xml_document editions;
    ASSERT_TRUE(editions.load_string(kThreeEditions));
    for (const Case& c : cases) {
        ZCPropertyMap map;
        EXPECT_EQ(gcConfig::scanEditions(editions.document_element(), c.edition, map), c.matched) << c.edition;
        EXPECT_EQ(map.find("type")->text, c.type) << c.edition;
        EXPECT_EQ(map.find("platform")->text, c.platform) << c.edition;
        EXPECT_EQ(map.find("inapp")->text, c.inapp) << c.edition;
    }

    // Through the files: the chosen entry's gameplay file fills the gameplay map.
    writeThreeEditions();
    write("game.xml", gameXml("en", "mac"));
    ASSERT_TRUE(config->load());
    EXPECT_EQ(edition(gcConfig::EDITION_TYPE), "mac");
    EXPECT_EQ(gameplay(gcConfig::GAMEPLAY_SETTINGS), "mac settings");
    EXPECT_EQ(config->platformCode(), 1);
    EXPECT_FALSE(config->isMobilePlatform());
    EXPECT_EQ(config->editionInt(gcConfig::EDITION_HEART), 0);  // not set: 0
    EXPECT_EQ(edition(gcConfig::EDITION_AD), "");
}

TEST_F(ConfigLoad, AnEditionThatNoEntryNamesFailsTheLoadAndSaysSo) {
    writeThreeEditions();
    write("game.xml", gameXml("en", "linux"));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(config->load());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("has no edition \"linux\""), std::string::npos) << said;
    // The gameplay file the entries named last is read all the same.
    EXPECT_EQ(gameplay(gcConfig::GAMEPLAY_SETTINGS), "mac settings");
    EXPECT_EQ(gEarTile, nullptr);  // the load stopped before the screen bars
}

TEST_F(ConfigLoad, WithoutDataXmlTheLoadFailsAndSaysSo) {
    struct Case {
        const char* name;
        const char* data;  // null: no data.xml
    } cases[] = {{"missing", nullptr}, {"broken", "<data><ear>"}};
    for (const Case& c : cases) {
        if (c.data)
            write("data/data.xml", c.data);
        else
            remove("data/data.xml");
        gcConfig fresh;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(fresh.load()) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("data data.xml"), std::string::npos) << c.name << ": " << said;
        fresh.shutdown();
    }
}

TEST_F(ConfigLoad, LoadsEverythingTheGameReadsNext) {
    ASSERT_TRUE(config->load());
    EXPECT_EQ(config->gApp->stringTable.lookupWide("windowname_txt_premium"), L"English");
    EXPECT_EQ(config->gApp->languageManager.currentLanguage, "en");
    ASSERT_NE(gEarTile, nullptr);
    ASSERT_NE(gEarLine, nullptr);
    EXPECT_TRUE(gEarTile->hasRealTexture());
    EXPECT_EQ(gEarTile->mesh().texture->width, 32);
    EXPECT_EQ(gEarLine->mesh().texture->width, 2);
    EXPECT_EQ(gEarTile->mesh().flags & ZEM::RF_ADDRESS_MASK, static_cast<std::uint32_t>(ZEM::RF_ADDRESS_MASK));
    EXPECT_EQ(gameText(gcConfig::KEY_FULLSCREEN), "0");
    // The repository answers the files below data/share by group.
    EXPECT_NE(repository.findGroup("data/share/main/other"), nullptr);
    EXPECT_NE(repository.findGroup("data/share/image/gui"), nullptr);

    // The exit takes it all down again.
    config->shutdown();
    EXPECT_EQ(config->gApp, nullptr);
    EXPECT_EQ(gEarTile, nullptr);
    EXPECT_TRUE(repository.groups.empty());
    EXPECT_TRUE(repository.mainEntries.empty());
}

TEST_F(ConfigLoad, LanguageFolderOfGameXmlGivesTheStrings) {
    struct Case {
        const char* lang;
        const char* extraFolder;  // another language folder, or null
        const char* dataStrings;  // strings.xml directly in data/, or null
        const wchar_t* caption;
    } cases[] = {
        {"en", "fr", nullptr, L"English"},
        {"fr", "fr", nullptr, L"Français"},
        // A language without a folder of its own finds the strings.xml the repository has.
        {"de", nullptr, "Data", L"Data"},
        {"", nullptr, "Data", L"Data"},
    };
    for (const Case& c : cases) {
        if (c.extraFolder) write(std::string("data/") + c.extraFolder + "/strings.xml", cfgtest::stringsWith("Français"));
        if (c.dataStrings)
            write("data/strings.xml", cfgtest::stringsWith(c.dataStrings));
        else
            remove("data/strings.xml");
        write("game.xml", gameXml(c.lang, "pc"));
        gcConfig fresh;
        ASSERT_TRUE(fresh.load()) << c.lang;
        EXPECT_EQ(fresh.gApp->stringTable.lookupWide("windowname_txt_premium"), c.caption) << c.lang;
        fresh.shutdown();
        collectResources();
    }
}

TEST_F(ConfigLoad, ContentBelowDataShareMountsDeepestFirst) {
    write("data/share/b/c.txt", "c");
    write("data/share/b/d/e.txt", "e");
    write("data/share/a.txt", "a");
    const std::string zip = (base / "Resources/data/share/z.zip").string();
    const std::string staged = (base / "zip-stage").string();
    write("../zip-stage/inside.txt", "zipped");
    ASSERT_EQ(std::system(("cd '" + staged + "' && zip -q -X '" + zip + "' inside.txt").c_str()), 0);
    // Only these below data/share: the defaults' folders go for this test.
    std::filesystem::remove_all(base / "Resources/data/share/main");
    std::filesystem::remove_all(base / "Resources/data/share/image");

    config->mountDataFolders();
    const std::vector<std::string> expected = {"data/share/b/d/e.txt", "data/share/b/c.txt", "data/share/b/d",
                                               "data/share/a.txt",     "data/share/z.zip",   "data/share/b"};
    EXPECT_EQ(gDataFolders, expected);
    // Folders and archives answer by group; plain files do not mount.
    ZCResource* e = repository.find("data/share/b/d e.txt");
    ASSERT_NE(e, nullptr);
    ZCResource* inside = repository.find("data/share/z.zip inside.txt");
    ASSERT_NE(inside, nullptr);
    EXPECT_NE(repository.findGroup("data/share/b"), nullptr);
    EXPECT_EQ(repository.findGroup("data/share/a.txt"), nullptr);
    EXPECT_EQ(repository.findGroup("data/share"), nullptr);  // its own files are not readable
}

// A missing or unreadable file that the start cannot do without ends the process with -1 (255 on
// Linux) after a box captioned with the file's place (in English: no string table is read yet).
TEST_F(ConfigLoad, EachFileTheStartNeedsIsFatalWhenMissingOrBroken) {
    struct Case {
        const char* what;
        const char* file;      // below Resources
        const char* contents;  // null: removed
        const char* caption;   // the box's caption as stderr shows it
    } cases[] = {
        {"no game.xml", "game.xml", nullptr, "Resources/game\\.xml"},
        {"broken game.xml", "game.xml", "<game><param key=\"lang\" value=\"en\"/>", "Resources/game\\.xml"},
        {"no editions.xml", "data/share/main/other/editions.xml", nullptr,
         "Resources/data/share/main/other/editions\\.xml"},
        {"broken editions.xml", "data/share/main/other/editions.xml", "<editions><edition>",
         "Resources/data/share/main/other/editions\\.xml"},
        {"no gameplay file", "data/share/main/other/gameplay.xml", nullptr,
         "Resources/data/share/main/other/gameplay\\.xml"},
        {"no edition at all", "data/share/main/other/editions.xml", "<editions/>",
         "the file the setting \"edition\\.gameplay\" names"},
        {"a language without strings", "game.xml", nullptr, "Resources/data/de/strings\\.xml"},
        {"broken strings", "data/en/strings.xml", "<Workbook><Worksheet>", "Resources/data/en/strings\\.xml"},
    };
    for (const Case& c : cases) {
        writeDefaultContent();
        if (std::string(c.what) == "a language without strings") {
            write("game.xml", gameXml("de", "pc"));
        } else if (c.contents) {
            write(c.file, c.contents);
        } else {
            remove(c.file);
        }
        EXPECT_EXIT(config->load(), ::testing::ExitedWithCode(255),
                    std::string("(^|\n)") + c.caption + ": The game could not load ")
            << c.what;
    }
}
