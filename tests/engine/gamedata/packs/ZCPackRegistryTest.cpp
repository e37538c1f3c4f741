/*
 * Runs the pack registry over real pack folders. The fixture writes four packs and two entries
 * that are not packs; a test loads them, lays a ZCPlayer's progress over the loaded packs with
 * applyProgress, changes level or pack properties, and copies them back with storeProgress. The
 * live packs hold one player's progress at a time, so the order of apply and store decides whose
 * values are kept. Category 0 holds the regular packs and category 1 the tutorials.
 */
#include "engine/gamedata/packs/ZCPackRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/app/gLoadingStop.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gamedata/profiles/ZCPlayerManager.h"
#include "tests/engine/gamedata/packs/PackFolders.h"

namespace {

namespace fs = std::filesystem;
using packfix::PackFolderTest;
using packfix::writeText;

// The key must be present: find answers null for an absent one, and the result is dereferenced at
// once.
std::string textOf(const ZCPagesItem* item, const char* key) { return item->properties.find(key)->text; }
int intOf(const ZCPagesItem* item, const char* key) { return item->properties.find(key)->intValue; }

std::vector<std::string> namesOf(const std::deque<ZCPack>& packs) {
    std::vector<std::string> names;
    for (const ZCPack& pack : packs) names.push_back(textOf(&pack, "name"));
    return names;
}

class RegistryTest : public PackFolderTest {
protected:
    void SetUp() override {
        PackFolderTest::SetUp();
        // Written out of order: the registry's order is the sorted listing.
        writePack({"pack_2", {"level1.xml", "level2.xml"}, -1, "<param key=\"condition_to_pass\" value=\"3\"/>"});
        writePack({"tutorial_1", {"step_a.xml", "step_b.xml"}});
        writePack({"pack_1", {"level1.xml", "level2.xml", "level3.xml"}});
        // The name only starts with "pack", without an underscore, and that is enough to count as
        // a pack; its lock is set so that a player's entry has something to override.
        writePack({"packaging", {"level1.xml"}, -1, "<param key=\"is_lock\" value=\"1\"/>"});
        writePack({"Pack_3", {"level1.xml"}});          // capital P: not a pack
        writeText(resources / "data" / "strings.xml", "<x/>");  // not a pack either
    }
    // load answers 1 when it runs and 0 when the packs are already there. A failed ASSERT leaves
    // only this helper, and the calling test goes on.
    void loadAll() { ASSERT_EQ(registry.load(nullptr, "pack.xml"), 1); }

    ZCPackRegistry registry;
};

TEST_F(RegistryTest, FindsThePackFoldersBySortedNameAndPrefix) {
    // A pack put into a zip archive is not a folder: the registry does not take it.
    const fs::path stage = resources.parent_path() / "stage";
    writeText(stage / "pack_zip" / "level1.xml", "<level/>");
    // The stage folder lies beside Resources, so its unpacked pack_zip is not listed there.
    // Changing into it first makes the archive's entries start at pack_zip. The status is 0 only
    // when both commands succeed, so the test needs a zip program on the machine.
    ASSERT_EQ(std::system(("cd '" + stage.string() + "' && zip -q -r '" + (resources / "pack_zip.zip").string() +
                           "' pack_zip")
                              .c_str()),
              0);
    loadAll();
    EXPECT_EQ(namesOf(registry.category(ZCPackRegistry::CATEGORY_PACK)),
              (std::vector<std::string>{"pack_1", "pack_2", "packaging"}));
    EXPECT_EQ(namesOf(registry.category(ZCPackRegistry::CATEGORY_TUTORIAL)), (std::vector<std::string>{"tutorial_1"}));
    const std::deque<ZCPack>& packs = registry.category(ZCPackRegistry::CATEGORY_PACK);
    // Numbers count from 1 in sorted order: pack_1 is 1, pack_2 is 2, packaging is 3. The tutorial
    // category starts again at 1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(intOf(&packs[i], "number"), i + 1);
    EXPECT_EQ(intOf(&registry.category(ZCPackRegistry::CATEGORY_TUTORIAL)[0], "number"), 1);
    EXPECT_EQ(registry.category(ZCPackRegistry::CATEGORY_TUTORIAL)[0].category, 1);
    // A second load while loaded answers 0 and leaves three packs, not six.
    EXPECT_EQ(registry.load(nullptr, "pack.xml"), 0);
    EXPECT_EQ(registry.category(ZCPackRegistry::CATEGORY_PACK).size(), 3u);
}

// A close request while the content loads: the pack being read is the last one read.
TEST_F(RegistryTest, AStopRequestEndsTheLoadingBeforeTheNextPack) {
    gLoadingStop = true;
    loadAll();
    // The flag is global: left set, it would also cut short the loading in later tests.
    gLoadingStop = false;
    EXPECT_TRUE(registry.category(ZCPackRegistry::CATEGORY_PACK).empty());
    EXPECT_TRUE(registry.category(ZCPackRegistry::CATEGORY_TUTORIAL).empty());
}

// A pack's place in its category is part of the pack as loaded: putting a player's progress
// over the packs keeps it.
TEST_F(RegistryTest, PackNumbersOutlastAppliedProgress) {
    loadAll();
    ZCPlayer player;
    registry.applyProgress(&player);
    registry.applyProgress(&player);
    const std::deque<ZCPack>& packs = registry.category(ZCPackRegistry::CATEGORY_PACK);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(intOf(&packs[i], "number"), i + 1) << textOf(&packs[i], "name");
    EXPECT_EQ(intOf(&registry.category(ZCPackRegistry::CATEGORY_TUTORIAL)[0], "number"), 1);
}

TEST_F(RegistryTest, ANewPlayerSeesRegularLevelsClosedAndTutorialLevelsOpen) {
    loadAll();
    // The newcomer has no entries, so the values checked below are those each category gives its
    // levels on loading.
    ZCPlayer newcomer;
    registry.applyProgress(&newcomer);
    for (const ZCPack& pack : registry.category(ZCPackRegistry::CATEGORY_PACK)) {
        EXPECT_EQ(intOf(&pack, "is_open"), 0) << textOf(&pack, "name");
        for (int i = 0; i < pack.levelCount(); ++i) EXPECT_EQ(intOf(pack.level(i), "is_open"), 0);
    }
    const ZCPack& tutorial = registry.category(ZCPackRegistry::CATEGORY_TUTORIAL)[0];
    EXPECT_EQ(intOf(&tutorial, "is_open"), 1);
    for (int i = 0; i < tutorial.levelCount(); ++i) EXPECT_EQ(intOf(tutorial.level(i), "is_open"), 1);
}

TEST_F(RegistryTest, AppliesAPlayersProgressOverThePacksAsLoaded) {
    loadAll();
    ZCPlayer player;
    ZCPropertyMap level;
    level.setBool("is_open", true);
    level.setUInt("stars", 2);
    level.setUInt("score", 150);
    level.setFloat("time", 41.5f);
    // The key is the pack's name, a dot and the level file's name without its extension, so this
    // reaches level2.xml, which is level(1).
    player.setLevelProperties("pack_1.level2", level);
    ZCPropertyMap closed;
    closed.setBool("is_open", false);
    // step_b starts open like the other tutorial level; a stored false has to win over that.
    player.setLevelProperties("tutorial_1.step_b", closed);
    ZCPropertyMap unlocked;
    unlocked.setBool("is_lock", false);
    player.setPackProperties("packaging", unlocked);

    ZCPack* pack1 = registry.findPack("pack_1", ZCPackRegistry::CATEGORY_PACK);
    pack1->properties.setString("is_open", "1");  // left over from another player
    for (int round = 0; round < 2; ++round) {  // applying twice gives the same result
        SCOPED_TRACE(round);
        registry.applyProgress(&player);
        const ZCLevel* l2 = pack1->level(1);
        EXPECT_EQ(intOf(l2, "is_open"), 1);
        EXPECT_EQ(intOf(l2, "stars"), 2);
        EXPECT_EQ(intOf(l2, "score"), 150);
        EXPECT_FLOAT_EQ(l2->properties.find("time")->floatValue, 41.5f);
        EXPECT_EQ(intOf(pack1->level(0), "is_open"), 0);
        EXPECT_EQ(intOf(pack1, "is_open"), 1);
        EXPECT_EQ(intOf(registry.findPack("pack_2", 0), "is_open"), 0);
        EXPECT_EQ(intOf(registry.findPack("packaging", 0), "is_lock"), 0);
        const ZCPack* tutorial = registry.findPack("tutorial_1", ZCPackRegistry::CATEGORY_TUTORIAL);
        EXPECT_EQ(intOf(tutorial->level(0), "is_open"), 1);
        EXPECT_EQ(intOf(tutorial->level(1), "is_open"), 0);
    }
    // Another player without entries: everything back to the loaded state.
    ZCPlayer other;
    registry.applyProgress(&other);
    // level2 drops from 2 stars to 0 and packaging returns to the lock from its pack.xml, so
    // nothing of the first player is left in these values.
    EXPECT_EQ(intOf(pack1->level(1), "stars"), 0);
    EXPECT_EQ(intOf(registry.findPack("packaging", 0), "is_lock"), 1);
}

// A player's best times stay that player's: after a restart or a switch of players the next
// save writes each player's own time, never 9999 or another player's.
TEST_F(RegistryTest, BestTimesMoveWithTheirPlayer) {
    loadAll();
    ZCPlayer anna, bob;
    registry.applyProgress(&anna);
    ZCLevel* level = registry.findPack("pack_1", 0)->level(0);
    level->properties.setFloat("time", 33.0f);
    // Storing comes before the switch: until then 33 exists only in the live level, and applying
    // bob's progress replaces it with the default 9999.
    registry.storeProgress(&anna);
    registry.applyProgress(&bob);
    EXPECT_FLOAT_EQ(level->properties.find("time")->floatValue, 9999.0f);
    registry.storeProgress(&bob);
    EXPECT_FLOAT_EQ(bob.levelProperties.at("pack_1.level1").find("time")->floatValue, 9999.0f);
    registry.applyProgress(&anna);
    EXPECT_FLOAT_EQ(level->properties.find("time")->floatValue, 33.0f);
    registry.storeProgress(&anna);
    EXPECT_FLOAT_EQ(anna.levelProperties.at("pack_1.level1").find("time")->floatValue, 33.0f);
}

TEST_F(RegistryTest, StoringWritesEveryPackAndLevelIntoPlayersXml) {
    loadAll();
    const std::string folder = (resources.parent_path() / "user").string() + "/";
    ZCPlayerManager manager;
    // The result is ignored, since a folder without players.xml answers false. The call is still
    // needed: save refuses to write before the players were loaded.
    manager.loadPlayers(folder);
    auto* player = new ZCPlayer;
    player->name = L"Anna";
    manager.players.push_back(player);
    registry.applyProgress(player);
    registry.findPack("pack_1", 0)->level(0)->properties.setUInt("stars", 3);
    registry.storeProgress(player);
    registry.storeProgress(nullptr);  // no player: nothing
    EXPECT_EQ(player->packProperties.size(), 4u);
    // Levels of pack_1, pack_2, packaging and tutorial_1: 3 + 2 + 1 + 2 = 8. Each level gets an
    // entry, also those the player never touched.
    EXPECT_EQ(player->levelProperties.size(), 3u + 2u + 1u + 2u);
    for (const auto& [name, values] : player->levelProperties) {
        SCOPED_TRACE(name);
        // Exactly these four keys are stored, so a level's name, path, number and other loaded
        // keys stay out of the player's data.
        EXPECT_EQ(values.entries().size(), 4u);
        for (const char* key : {"is_open", "stars", "score", "time"}) EXPECT_NE(values.find(key), nullptr) << key;
    }
    for (const auto& [name, values] : player->packProperties) {
        // A pack stores its lock alone; is_open is not among the stored values.
        EXPECT_EQ(values.entries().size(), 1u) << name;
        EXPECT_NE(values.find("is_lock"), nullptr) << name;
    }
    ASSERT_TRUE(manager.save(folder));
    std::ifstream in(folder + "players.xml");
    std::stringstream text;
    text << in.rdbuf();
    // The keys are expected in alphabetical order, with stars 3 from the change above and the
    // untouched time as 9999 without decimals. A change to the key order or the tab indentation
    // breaks this match.
    EXPECT_NE(text.str().find("<level name=\"pack_1.level1\">\n"
                              "\t\t\t\t<param key=\"is_open\" value=\"0\" />\n"
                              "\t\t\t\t<param key=\"score\" value=\"0\" />\n"
                              "\t\t\t\t<param key=\"stars\" value=\"3\" />\n"
                              "\t\t\t\t<param key=\"time\" value=\"9999\" />\n"),
              std::string::npos)
        << text.str();
    EXPECT_NE(text.str().find("<pack name=\"packaging\">\n\t\t\t\t<param key=\"is_lock\" value=\"1\" />"),
              std::string::npos);
}

TEST_F(RegistryTest, SelectingALevelByName) {
    loadAll();
    registry.selectLevel("pack_1.level3");
    ASSERT_EQ(registry.currentPack, registry.findPack("pack_1", 0));
    EXPECT_EQ(registry.currentPack->currentLevel, registry.currentPack->level(2));
    registry.selectLevel("tutorial_1.step_a");
    ASSERT_EQ(registry.currentPack, registry.findPack("tutorial_1", 1));
    EXPECT_EQ(textOf(registry.currentPack->currentLevel, "name"), "tutorial_1.step_a");
    // An unknown level still selects its pack, with the shared gEmptyLevel as current level in
    // place of null; an unknown pack clears currentPack to null.
    registry.selectLevel("pack_2.level9");
    ASSERT_EQ(registry.currentPack, registry.findPack("pack_2", 0));
    EXPECT_EQ(registry.currentPack->currentLevel, &gEmptyLevel);
    registry.selectLevel("nopack.level1");
    EXPECT_EQ(registry.currentPack, nullptr);
}

TEST_F(RegistryTest, TheNextPackInTheCategory) {
    loadAll();
    EXPECT_FALSE(registry.hasNextPack());  // no current pack
    EXPECT_EQ(registry.nextPack(), &gEmptyPack);
    registry.selectLevel("pack_1.level1");
    EXPECT_TRUE(registry.hasNextPack());
    EXPECT_EQ(registry.nextPack(), registry.findPack("pack_2", 0));
    // packaging is the last of its category. The search does not go on into the tutorials, and
    // nextPack answers gEmptyPack instead of null.
    registry.selectLevel("packaging.level1");
    EXPECT_FALSE(registry.hasNextPack());
    EXPECT_EQ(registry.nextPack(), &gEmptyPack);
    registry.selectLevel("tutorial_1.step_a");
    EXPECT_FALSE(registry.hasNextPack());
}

// What a won level does with these pieces: by order, the next level opens, and after the last
// level the next pack and its first level; by stars, every regular pack whose condition the
// total meets.
TEST_F(RegistryTest, UnlockingByOrderAndByStars) {
    loadAll();
    ZCPlayer player;
    registry.applyProgress(&player);
    registry.selectLevel("pack_1.level1");
    ZCPack* pack1 = registry.currentPack;
    // pack_1 sets no condition_to_pass, so a total of 0 stars is enough. Unlocking opens the pack
    // and its first level only.
    pack1->tryUnlock(registry.totalStars());
    EXPECT_EQ(intOf(pack1, "is_open"), 1);
    EXPECT_EQ(intOf(pack1->firstLevel(), "is_open"), 1);
    pack1->nextLevel()->properties.setBool("is_open", true);
    EXPECT_EQ(intOf(pack1->level(1), "is_open"), 1);
    EXPECT_EQ(intOf(pack1->level(2), "is_open"), 0);

    registry.selectLevel("pack_1.level3");
    ASSERT_TRUE(registry.hasNextPack());
    ZCPack* pack2 = registry.nextPack();
    pack2->properties.setBool("is_open", true);
    pack2->firstLevel()->properties.setBool("is_open", true);
    EXPECT_EQ(intOf(registry.findPack("pack_2", 0)->level(0), "is_open"), 1);

    // pack_2 needs 3 stars; tutorial stars never count.
    registry.applyProgress(&player);
    registry.findPack("tutorial_1", 1)->level(0)->properties.setUInt("stars", 3);
    EXPECT_EQ(registry.totalStars(), 0);
    EXPECT_FALSE(registry.findPack("pack_2", 0)->tryUnlock(registry.totalStars()));
    pack1->level(0)->properties.setUInt("stars", 2);
    pack1->level(1)->properties.setUInt("stars", 1);
    // 2 + 1 meets the condition of 3 exactly, so the limit itself is enough. The tutorial's 3
    // stars are left out here and also from the perfect levels, which are those with 3 stars.
    EXPECT_EQ(registry.totalStars(), 3);
    EXPECT_EQ(registry.perfectLevelCount(), 0);
    EXPECT_TRUE(registry.findPack("pack_2", 0)->tryUnlock(registry.totalStars()));
    EXPECT_EQ(intOf(registry.findPack("pack_2", 0)->level(0), "is_open"), 1);
    pack1->level(2)->properties.setUInt("stars", 3);
    EXPECT_EQ(registry.perfectLevelCount(), 1);
}

TEST_F(RegistryTest, LookupsAndUnloading) {
    EXPECT_FALSE(registry.unload());
    loadAll();
    EXPECT_EQ(registry.findPack("pack_1", 1), nullptr);
    EXPECT_EQ(registry.findPack("pack_1", 7), nullptr);
    EXPECT_EQ(registry.categories.count(7), 0u);
    // findPack above leaves the map alone, while getPack adds an empty entry for an unknown
    // category.
    EXPECT_EQ(registry.getPack("pack_1", 7), nullptr);
    EXPECT_EQ(registry.categories.count(7), 1u);
    registry.selectLevel("pack_1.level1");
    EXPECT_TRUE(registry.unload());
    EXPECT_FALSE(registry.loaded);
    // unload destroys the packs, so currentPack has to be cleared or it would point at a freed
    // one.
    EXPECT_EQ(registry.currentPack, nullptr);
    EXPECT_TRUE(registry.categories.empty());
    EXPECT_TRUE(registry.category(ZCPackRegistry::CATEGORY_PACK).empty());
    EXPECT_EQ(registry.totalStars(), 0);
}

}  // namespace
