// The game's own content for profiles and packs: the player template every new player copies,
// and the pack folders as the pack registry loads them from the shipped Resources.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "game/app/player/gcPlayer.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

gcPlayer shippedTemplate() {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file((ztest::sourceDir() / "Resources/data/share/main/other/player.xml").c_str()));
    gcPlayer player;
    player.loadXml(document.document_element());
    return player;
}

TEST(ShippedContent, ThePlayerTemplateGivesWhatPlayRelies) {
    const gcPlayer player = shippedTemplate();
    // Volumes are gains on the 0 to 1 scale; a missing one would mean silence.
    EXPECT_GT(player.soundVolume, 0.0f);
    EXPECT_LE(player.soundVolume, 1.0f);
    EXPECT_GT(player.musicVolume, 0.0f);
    EXPECT_LE(player.musicVolume, 1.0f);
    EXPECT_TRUE(player.gameCursor);
    EXPECT_FALSE(player.passedTutorial);
    // Mistakes allowed (0 would lose at the first wrong cell), free hints, hearts.
    EXPECT_GT(player.itemCount("error"), 0);
    EXPECT_GT(player.itemCount("hint_start"), 0);
    EXPECT_GT(player.itemCount("life"), 0);
    EXPECT_EQ(player.health.count, player.itemCount("life"));
    EXPECT_GT(player.health.period, 0);  // 0 would refill at once
    EXPECT_TRUE(player.health.pending.empty());
    EXPECT_EQ(player.statistic.find("money")->intValue, 0);
    gcPlayer newPlayer(player);
    EXPECT_EQ(newPlayer.health.maximum(), player.itemCount("life"));
    EXPECT_FALSE(newPlayer.health.refresh());
}

TEST(ShippedContent, EveryPackPairsEachLevelFileWithAPageItem) {
    fs::current_path(ztest::sourceDir());
    const bool first = gFolders == nullptr;
    ZCFolders& folders = ZCFolders::instance();
    if (!first) folders.build();
    ZCRepository repository;
    gRepository = &repository;
    ZCPackRegistry registry;
    ASSERT_EQ(registry.load(nullptr, "pack.xml"), 1);
    ASSERT_FALSE(registry.category(ZCPackRegistry::CATEGORY_PACK).empty());
    for (const auto& [category, packs] : registry.categories) {
        for (const ZCPack& pack : packs) {
            const std::string folder = pack.properties.find("name")->text;
            SCOPED_TRACE(folder);
            const std::size_t files = listFiles(folders.resourceFolder() + folder).size();
            // Level files arrive with the puzzle's content: until then a pack may have none.
            if (files > 0) {
                EXPECT_EQ(files, pack.levels.items.size());
            }
            for (int i = 0; i < pack.levelCount() && i < static_cast<int>(files); ++i) {
                const std::string path = pack.level(i)->properties.find("path")->text;
                pugi::xml_document* level = acquireXml(path);
                ASSERT_NE(level, nullptr) << path;
                EXPECT_TRUE(level->document_element().child("settings")) << path;
                EXPECT_TRUE(level->document_element().child("gElements")) << path;
                releaseXml(level);
            }
            // The first regular pack opens without stars or money.
            if (category == ZCPackRegistry::CATEGORY_PACK && &pack == &packs.front()) {
                EXPECT_EQ(pack.properties.find("condition_to_pass")->intValue, 0);
                EXPECT_EQ(pack.properties.find("price")->intValue, 0);
            }
        }
    }
    // A new player, a copy of the template, finds the first pack and its first level open and
    // everything else of the regular packs closed.
    const ZCPack& firstPack = registry.category(ZCPackRegistry::CATEGORY_PACK).front();
    if (listFiles(folders.resourceFolder() + firstPack.properties.find("name")->text).size() > 0) {
        const gcPlayer newPlayer(shippedTemplate());
        registry.applyProgress(&newPlayer);
        EXPECT_EQ(firstPack.properties.find("is_open")->intValue, 1);
        EXPECT_EQ(firstPack.firstLevel()->properties.find("is_open")->intValue, 1);
        int open = 0;
        for (const ZCPack& pack : registry.category(ZCPackRegistry::CATEGORY_PACK))
            for (int i = 0; i < pack.levelCount(); ++i) open += pack.level(i)->properties.find("is_open")->intValue;
        EXPECT_EQ(open, 1);
    }
    registry.unload();
    collectResources();
    gRepository = nullptr;
}

}  // namespace
