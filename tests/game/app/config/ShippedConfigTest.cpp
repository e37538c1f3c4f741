// The game's own configuration: game.xml, its edition, the gameplay file and data.xml load as
// the game loads them, every edition switch is set, and every file they name that the game has
// so far resolves.
#include "game/app/config/gcConfig.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "game/app/config/gcAppContext.h"
#include "tests/game/app/config/ConfigFixture.h"
#include "tests/support/TestPaths.h"

namespace {

class ShippedConfig : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        ztest::RecordingRendererTest::SetUp();
        userData = ztest::freshTempDir("shipped-config-user");
        ASSERT_TRUE(scope.enter(ztest::sourceDir(), userData, repository, 1920, 1080));
        ASSERT_TRUE(config.load());
    }
    void TearDown() override {
        config.shutdown();
        scope.leave();
        ztest::RecordingRendererTest::TearDown();
    }
    bool resolves(const std::string& reference) {
        pugi::xml_document* document = acquireXml(reference);
        releaseXml(document);
        return document != nullptr;
    }

    std::string userData;
    ZCRepository repository;
    gcConfig config;
    cfgtest::StartScope scope;
};

}  // namespace

TEST_F(ShippedConfig, TheDesktopEditionSetsEverySwitch) {
    EXPECT_EQ(config.editionText(gcConfig::EDITION_TYPE), "pc");
    EXPECT_EQ(config.platformCode(), 1);
    EXPECT_FALSE(config.isMobilePlatform());
    // Each key in the entry itself, so that an entry put before it one day lends it nothing.
    pugi::xml_document editions;
    ASSERT_TRUE(editions.load_file((ztest::sourceDir() / "Resources/data/share/main/other/editions.xml").c_str()));
    ZCPropertyMap own;
    own.load(editions.document_element().first_child());
    for (const char* key :
         {gcConfig::EDITION_TYPE, gcConfig::EDITION_GAMEPLAY, gcConfig::EDITION_PLATFORM, gcConfig::EDITION_URL_FILE,
          gcConfig::EDITION_EXE_FILE, gcConfig::EDITION_RUN_IF_URL_LOST, gcConfig::EDITION_RUN_IF_EXE_LOST,
          gcConfig::EDITION_PLAYER, gcConfig::EDITION_PACK_ITEM, gcConfig::EDITION_TROPHIES, gcConfig::EDITION_STORE,
          gcConfig::EDITION_INAPP, gcConfig::EDITION_AD, gcConfig::EDITION_LEADERBOARD, gcConfig::EDITION_SCENES,
          gcConfig::EDITION_TUTORIAL_POSTFIX, gcConfig::EDITION_FREE, gcConfig::EDITION_GAMEPLAY_AD,
          gcConfig::EDITION_HEART, gcConfig::EDITION_DEFAULT_PLAYER, gcConfig::EDITION_PACK_LOGIC_STARS,
          gcConfig::EDITION_UNLOCK_PACK_IMMEDIATELY})
        EXPECT_NE(own.find(key), nullptr) << key;
    EXPECT_EQ(own.entries().size(), 22u);
    // No companion files: nothing to check at the start, nothing opened at the exit.
    EXPECT_EQ(config.editionText(gcConfig::EDITION_URL_FILE), "");
    EXPECT_EQ(config.editionText(gcConfig::EDITION_EXE_FILE), "");
    EXPECT_EQ(config.editionText(gcConfig::EDITION_AD), "");
    // The shop sells items for the game's money, not in-app products.
    EXPECT_EQ(config.editionText(gcConfig::EDITION_INAPP), "");
    EXPECT_EQ(config.editionInt(gcConfig::EDITION_HEART), 1);
    EXPECT_EQ(config.editionInt(gcConfig::EDITION_FREE), 0);
    EXPECT_EQ(config.editionText(gcConfig::EDITION_TUTORIAL_POSTFIX).front(), '_');
}

TEST_F(ShippedConfig, TheFilesTheEditionNamesResolve) {
    for (const char* key : {gcConfig::EDITION_PLAYER, gcConfig::EDITION_TROPHIES, gcConfig::EDITION_STORE,
                            gcConfig::EDITION_LEADERBOARD})
        EXPECT_TRUE(resolves(config.editionText(key))) << key << ": " << config.editionText(key);
    EXPECT_TRUE(resolves("data/share/main/other gCursor.xml"));
    EXPECT_FALSE(config.editionText(gcConfig::EDITION_SCENES).empty());
    // The gameplay file names the puzzle's nine settings files, each in the puzzle's group.
    for (const char* key : {gcConfig::GAMEPLAY_SETTINGS, gcConfig::GAMEPLAY_EFFECTS, gcConfig::GAMEPLAY_NUMBERS,
                            gcConfig::GAMEPLAY_AMBIENT, gcConfig::GAMEPLAY_CHECK_MODE, gcConfig::GAMEPLAY_HINT_BUTTON,
                            gcConfig::GAMEPLAY_PAUSE_BUTTON, gcConfig::GAMEPLAY_RESET_SELECTION,
                            gcConfig::GAMEPLAY_STORE_BUTTON}) {
        const ZCProperty* file = config.gameplayMap.find(key);
        ASSERT_NE(file, nullptr) << key;
        EXPECT_EQ(file->text.rfind("data/share/main/gameplay ", 0), 0u) << key << ": " << file->text;
    }
}

TEST_F(ShippedConfig, GameXmlAndDataXmlGiveWhatTheStartNeeds) {
    EXPECT_EQ(config.gApp->languageManager.currentLanguage, "en");
    EXPECT_EQ(config.gApp->stringTable.lookupWide("windowname_txt_premium"), L"Nonogram");
    EXPECT_EQ(config.getUserFolder(), userData + "/Zemvo/Nonogram/");
    EXPECT_EQ(config.gameMap.find(gcConfig::KEY_FULLSCREEN)->intValue, 0);  // windowed on a large desktop
    EXPECT_EQ(gAppState->fullScreen, 0);
    ASSERT_NE(gEarTile, nullptr);
    ASSERT_NE(gEarLine, nullptr);
    EXPECT_TRUE(gEarTile->hasRealTexture());
    EXPECT_TRUE(gEarLine->hasRealTexture());
    // The in-app edition draws its purchase overlay from data.xml.
    pugi::xml_document* data = acquireXml("data data.xml");
    ASSERT_NE(data, nullptr);
    const pugi::xml_node purchase = data->document_element().child("purchase");
    for (const char* part : {"animation", "background"}) {
        const std::string picture = purchase.child(part).child_value("FILE");
        ZCResource* entry = repository.find(picture);
        EXPECT_NE(entry, nullptr) << part << ": " << picture;
    }
    EXPECT_TRUE(purchase.child("animation").child("ANIMATION"));
    releaseXml(data);
}
