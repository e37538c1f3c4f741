// The game's own content for profiles and packs: the player template every new player copies,
// and the pack folders as the pack registry loads them from the shipped Resources.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <deque>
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

// The shipped pack folders loaded by the pack registry, as the game loads them at start-up.
class ShippedPacks : public ::testing::Test {
protected:
    void SetUp() override {
        fs::current_path(ztest::sourceDir());
        const bool first = gFolders == nullptr;
        ZCFolders& folders = ZCFolders::instance();
        if (!first) folders.build();
        gRepository = &repository;
        ASSERT_EQ(registry.load(nullptr, "pack.xml"), 1);
    }
    void TearDown() override {
        registry.unload();
        collectResources();
        gRepository = nullptr;
    }
    std::deque<ZCPack>& regular() { return registry.category(ZCPackRegistry::CATEGORY_PACK); }
    std::deque<ZCPack>& tutorial() { return registry.category(ZCPackRegistry::CATEGORY_TUTORIAL); }
    static int value(const ZCPagesItem& item, const char* key) { return item.properties.find(key)->intValue; }

    ZCRepository repository;
    ZCPackRegistry registry;
};

TEST_F(ShippedPacks, EveryPackPairsEachLevelFileWithAPageItem) {
    EXPECT_GE(regular().size(), 5u);
    EXPECT_GE(tutorial().size(), 1u);
    for (const auto& [category, packs] : registry.categories) {
        for (const ZCPack& pack : packs) {
            const std::string folder = pack.properties.find("name")->text;
            SCOPED_TRACE(folder);
            const std::size_t files = listFiles(ZCFolders::instance().resourceFolder() + folder).size();
            EXPECT_GE(files, category == ZCPackRegistry::CATEGORY_TUTORIAL ? 3u : 4u);
            EXPECT_LE(files, 9u);
            EXPECT_EQ(files, pack.levels.items.size());
            for (int i = 0; i < pack.levelCount(); ++i) {
                const std::string path = pack.level(i)->properties.find("path")->text;
                EXPECT_EQ(value(*pack.level(i), "number"), i + 1) << path;
                pugi::xml_document* level = acquireXml(path);
                ASSERT_NE(level, nullptr) << path;
                EXPECT_TRUE(level->document_element().child("settings")) << path;
                EXPECT_TRUE(level->document_element().child("gElements")) << path;
                releaseXml(level);
            }
            // The background behind the pack's levels is one of its own pictures.
            const ZCProperty* background = pack.properties.find("background");
            ASSERT_NE(background, nullptr);
            EXPECT_EQ(background->text, folder + "/image background.png");
            EXPECT_TRUE(fs::is_regular_file(ztest::sourceDir() / "Resources" / folder / "image" / "background.png"));
        }
    }
}

TEST_F(ShippedPacks, ANewPlayerPlaysTheFirstPackAtOnceAndEveryTutorialLevel) {
    const gcPlayer newPlayer(shippedTemplate());
    registry.applyProgress(&newPlayer);
    // The first regular pack opens without stars or money; the template opens its first level.
    const ZCPack& first = regular().front();
    EXPECT_EQ(value(first, "condition_to_pass"), 0);
    EXPECT_EQ(value(first, "price"), 0);
    EXPECT_EQ(value(first, "is_lock"), 0);
    EXPECT_EQ(value(first, "is_open"), 1);
    EXPECT_EQ(value(*first.firstLevel(), "is_open"), 1);
    // Every other regular pack and level is closed, and those packs are locked.
    int open = 0;
    for (const ZCPack& pack : regular()) {
        for (int i = 0; i < pack.levelCount(); ++i) open += value(*pack.level(i), "is_open");
        if (&pack != &first) {
            EXPECT_EQ(value(pack, "is_open"), 0) << pack.properties.find("name")->text;
            EXPECT_EQ(value(pack, "is_lock"), 1) << pack.properties.find("name")->text;
        }
    }
    EXPECT_EQ(open, 1);
    for (const ZCPack& pack : tutorial()) {
        EXPECT_EQ(value(pack, "is_open"), 1);
        for (int i = 0; i < pack.levelCount(); ++i) EXPECT_EQ(value(*pack.level(i), "is_open"), 1);
    }
}

// The regular packs open one after another as stars are won: two stars a level (one mistake in
// each) over the packs before a pack open it, and do not yet open the pack after it; before
// that a locked pack can be bought.
TEST_F(ShippedPacks, TheRegularPacksOpenInTurnAsStarsAreWon) {
    const gcPlayer newPlayer(shippedTemplate());
    registry.applyProgress(&newPlayer);
    for (std::size_t next = 1; next < regular().size(); ++next) {
        ZCPack& pack = regular()[next];
        SCOPED_TRACE(pack.properties.find("name")->text);
        EXPECT_GT(value(pack, "condition_to_pass"), value(regular()[next - 1], "condition_to_pass"));
        EXPECT_GT(value(pack, "price"), 0);
        ZCPack& played = regular()[next - 1];
        for (int i = 0; i < played.levelCount(); ++i) played.level(i)->properties.setUInt("stars", 2);
        const int stars = registry.totalStars();
        if (next + 1 < regular().size()) {
            EXPECT_FALSE(regular()[next + 1].tryUnlock(stars)) << stars << " stars";
        }
        EXPECT_TRUE(pack.tryUnlock(stars)) << stars << " stars";
        EXPECT_EQ(value(pack, "is_open"), 1);
        EXPECT_EQ(value(*pack.firstLevel(), "is_open"), 1);
    }
}

}  // namespace
