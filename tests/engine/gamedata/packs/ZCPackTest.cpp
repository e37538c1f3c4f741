/*
 * Checks a single pack as load builds it from a folder: its level files in sorted order are paired
 * with the cards of main/pages.xml, and main/pack.xml gives the pack's own size and properties.
 * Tests of one pack use the fixture's member through loadPack; tests that walk a table load a
 * fresh pack in a new folder for each case. Stars and openness live in the property maps, which
 * tests change directly before asking the pack for totals or unlocking. The last test runs a
 * failing load in a child process, since it ends the program.
 */
#include "engine/gamedata/packs/ZCPack.h"

#include <gtest/gtest.h>

#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "tests/engine/gamedata/packs/PackFolders.h"

namespace {

namespace fs = std::filesystem;
using packfix::PackFolderTest;
using packfix::PackSpec;
using packfix::writeText;

std::string textOf(const ZCPagesItem* item, const char* key) { return item->properties.find(key)->text; }
int intOf(const ZCPagesItem* item, const char* key) { return item->properties.find(key)->intValue; }

class PackTest : public PackFolderTest {
protected:
    // Writes the files first, since load reads them. Category 0 makes a regular pack and 1 a
    // tutorial.
    ZCPack& loadPack(const PackSpec& spec, int category = 0) {
        writePack(spec);
        pack.load(spec.folder, nullptr, category, "pack.xml");
        return pack;
    }
    ZCPack pack;
};

TEST_F(PackTest, PairsTheSortedLevelFilesWithThePageItems) {
    loadPack({"pack1", {"b.c.xml", "a.xml"}});
    ASSERT_EQ(pack.levelCount(), 2);
    const ZCLevel* a = pack.level(0);
    const ZCLevel* b = pack.level(1);
    EXPECT_EQ(textOf(a, "name"), "pack1.a");
    // A level's name ends at the file's first dot, so b.c.xml becomes b, while its path keeps the
    // whole file name after the group and a space.
    EXPECT_EQ(textOf(b, "name"), "pack1.b");
    EXPECT_EQ(textOf(a, "path"), "pack1 a.xml");
    EXPECT_EQ(textOf(b, "path"), "pack1 b.c.xml");
    EXPECT_EQ(intOf(a, "number"), 1);
    EXPECT_EQ(intOf(b, "number"), 2);
    // The level keys of the pages file give way to the defaults; other keys stay.
    EXPECT_EQ(intOf(a, "score"), 0);
    EXPECT_EQ(textOf(a, "extra"), "x");
    EXPECT_FLOAT_EQ(a->properties.find("time")->floatValue, 9999.0f);
    EXPECT_EQ(a->width, 100);
    EXPECT_EQ(a->height, 80);
    EXPECT_EQ(a->index(), 0);
    EXPECT_EQ(b->index(), 1);
    EXPECT_EQ(a->transform.parent, &pack.levels.transform);
    EXPECT_EQ(pack.levels.cols, 3);
    EXPECT_EQ(pack.levels.pageCount, 1);
    // The pack itself: its folder, its item file's size, and the references it mounted.
    EXPECT_EQ(textOf(&pack, "name"), "pack1");
    EXPECT_EQ(pack.width, 300);
    EXPECT_NE(repository.find("pack1 a.xml"), nullptr);
    EXPECT_NE(repository.find("pack1/main pages.xml"), nullptr);
}

TEST_F(PackTest, UnpairedFilesAndItems) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        int items;
        std::vector<std::string> names;
        std::vector<int> numbers;
    };
    const Case cases[] = {
        {"more items than files", {"x.xml", "y.xml"}, 3, {"p.x", "p.y", "empty"}, {1, 2, 0}},
        {"more files than items", {"x.xml", "y.xml", "z.xml"}, 2, {"p.x", "p.y"}, {1, 2}},
        {"any extension, or none", {"n", "m.dat"}, 2, {"p.m", "p.n"}, {1, 2}},
        {"no items", {"x.xml"}, 0, {}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder per case: the repository keeps what it read of an unloaded group.
        const std::string folder = "p" + std::to_string(++n);
        ZCPack fresh;
        writePack({folder, c.files, c.items});
        fresh.load(folder, nullptr, 0, "pack.xml");
        // The cards decide the number of levels: 3 cards over 2 files give 3 levels, 2 cards over
        // 3 files leave z.xml out. The check is fatal because the loop indexes the expected names
        // by level.
        ASSERT_EQ(fresh.levelCount(), static_cast<int>(c.names.size()));
        for (int i = 0; i < fresh.levelCount(); ++i) {
            // The table's leading p stands for the case's folder: with p1, "p.x" becomes "p1.x". A
            // card without a file keeps the plain name "empty" and number 0.
            const std::string expected = c.names[i] == "empty" ? "empty" : folder + c.names[i].substr(1);
            EXPECT_EQ(textOf(fresh.level(i), "name"), expected);
            EXPECT_EQ(intOf(fresh.level(i), "number"), c.numbers[i]);
        }
        fresh.unloadResources();
    }
}

// A card without its level file is told on stderr, naming the file where the files form a
// numbered series, else the pack's pages file; the pairing stays (the later levels move up).
TEST_F(PackTest, MissingLevelFilesAreToldOneLineEach) {
    const struct {
        const char* what;
        std::vector<std::string> files;
        int items;
        const char* said;
    } cases[] = {
        {"one of a series", {"level01.xml", "level03.xml"}, 3,
         "Resources/q1/level02.xml: level file missing; the pack's later levels move up one place\n"},
        {"two of a series", {"level1.xml"}, 3,
         "Resources/q2/level2.xml: level file missing; the pack's later levels move up one place\n"
         "Resources/q2/level3.xml: level file missing; the pack's later levels move up one place\n"},
        {"no series", {"a.xml"}, 2,
         "Resources/q3/main/pages.xml: 2 level cards but only 1 level files in Resources/q3; the last cards have "
         "no level\n"},
        {"none missing", {"level01.xml", "level02.xml"}, 2, ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected messages contain q1 to q3, so the table's order matters: a case put in
        // between shifts the folder names of those after it.
        const std::string folder = "q" + std::to_string(++n);
        ZCPack fresh;
        writePack({folder, c.files, c.items});
        testing::internal::CaptureStderr();
        fresh.load(folder, nullptr, 0, "pack.xml");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.said);
        // All cards remain as levels. With level01 and level03 on 3 cards, level03 moves to the
        // second card and the third has no file.
        EXPECT_EQ(fresh.levelCount(), c.items);
        EXPECT_EQ(textOf(fresh.level(0), "path"), folder + " " + c.files[0]);
        fresh.unloadResources();
    }
}

TEST_F(PackTest, RegularLevelsStartClosedTutorialLevelsOpen) {
    writePack({"pack1", {"a.xml", "b.xml"}});
    writePack({"tutorial1", {"a.xml", "b.xml"}});
    // Both packs have the same level files and cards, so the difference in openness comes from the
    // category passed to load, not from their contents.
    ZCPack regular, tutorial;
    regular.load("pack1", nullptr, 0, "pack.xml");
    tutorial.load("tutorial1", nullptr, 1, "pack.xml");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(intOf(regular.level(i), "is_open"), 0);
        EXPECT_EQ(intOf(tutorial.level(i), "is_open"), 1);
    }
    EXPECT_EQ(regular.category, 0);
    EXPECT_EQ(tutorial.category, 1);
}

TEST_F(PackTest, TheItemFileCanRenameThePackAndUnloadingFollowsTheName) {
    writePack({"pack1", {"a.xml"}, -1,
               "<param key=\"name\" value=\"renamed\"/><param key=\"price\" value=\"5\"/>"
               "<param key=\"background\" value=\"pack1/image bg.png\"/>"});
    writeText(resources / "pack1" / "image" / "bg.png", "IMG");
    pack.load("pack1", nullptr, 0, "pack.xml");
    EXPECT_EQ(textOf(&pack, "name"), "renamed");
    EXPECT_EQ(intOf(&pack, "price"), 5);
    EXPECT_EQ(textOf(&pack, "background"), "pack1/image bg.png");
    EXPECT_EQ(textOf(pack.level(0), "name"), "pack1.a");  // levels keep the folder's name
    ASSERT_NE(repository.findGroup("pack1/image"), nullptr);
    pack.unloadResources();
    EXPECT_NE(repository.findGroup("pack1/image"), nullptr);  // "renamed/image" was unloaded instead
}

TEST_F(PackTest, UnloadingUnmountsEveryGroupOfThePack) {
    writeText(resources / "pack1" / "tutorial" / "a" / "step1.xml", "<step/>");
    writeText(resources / "pack1" / "image" / "bg.png", "IMG");
    loadPack({"pack1", {"a.xml"}});
    const char* const groups[] = {"pack1", "pack1/main", "pack1/image", "pack1/tutorial/a"};
    // Checked first, because a group never mounted would also pass the null test after unloading.
    for (const char* group : groups) ASSERT_NE(repository.findGroup(group), nullptr) << group;
    pack.unloadResources();
    // Groups whose documents were read go once collection has freed them; all are let go.
    for (const char* group : groups) {
        const ZCResourceGroup* mounted = repository.findGroup(group);
        EXPECT_TRUE(mounted == nullptr || mounted->unloadRequested) << group;
    }
}

TEST_F(PackTest, TutorialStepsComeInListingOrder) {
    writeText(resources / "pack1" / "tutorial" / "a" / "step2.xml", "<step/>");
    writeText(resources / "pack1" / "tutorial" / "a" / "step10.xml", "<step/>");
    writeText(resources / "pack1" / "tutorial" / "a" / "step1.xml", "<step/>");
    fs::create_directories(resources / "pack1" / "tutorial" / "b");  // empty: no tutorial
    // The tutorial folder is matched by the level's name: a.xml finds tutorial/a, b.xml an empty
    // folder and c.xml none, and the last two give the same empty result.
    loadPack({"pack1", {"a.xml", "b.xml", "c.xml"}});
    const ZCLevel* a = pack.level(0);
    EXPECT_EQ(a->tutorialGroup, "pack1/tutorial/a");
    // The listing is sorted as text, so step10 comes before step2; steps meant to run past nine
    // need leading zeros.
    EXPECT_EQ(a->tutorialFiles, (std::deque<std::string>{"pack1/tutorial/a step1.xml", "pack1/tutorial/a step10.xml",
                                                          "pack1/tutorial/a step2.xml"}));
    EXPECT_NE(repository.find("pack1/tutorial/a step1.xml"), nullptr);
    for (int i : {1, 2}) {
        EXPECT_TRUE(pack.level(i)->tutorialGroup.empty());
        EXPECT_TRUE(pack.level(i)->tutorialFiles.empty());
    }
}

TEST_F(PackTest, ProgressAndTotals) {
    loadPack({"pack1", {"a.xml", "b.xml", "c.xml", "d.xml"}});
    EXPECT_FLOAT_EQ(pack.progress(), 0.0f);
    pack.level(1)->properties.setUInt("stars", 3);
    // Progress is the share of levels with at least one star, whatever their number: 1 of 4 gives
    // 0.25, 2 of 4 give 0.5. Three stars count no more than one here, while only three make a
    // level perfect.
    EXPECT_FLOAT_EQ(pack.progress(), 0.25f);
    pack.level(3)->properties.setUInt("stars", 1);
    EXPECT_FLOAT_EQ(pack.progress(), 0.5f);
    EXPECT_EQ(pack.totalStars(), 4);
    EXPECT_EQ(pack.perfectLevelCount(), 1);
}

TEST_F(PackTest, APackWithoutLevelsAnswersTheEmptyLevel) {
    loadPack({"pack1", {}, 0});
    EXPECT_EQ(pack.levelCount(), 0);
    // Without levels the share would be 0 divided by 0, so the result must be a plain 0.
    EXPECT_FLOAT_EQ(pack.progress(), 0.0f);
    EXPECT_EQ(pack.firstLevel(), &gEmptyLevel);
    EXPECT_EQ(pack.nextLevel(), &gEmptyLevel);
    EXPECT_EQ(pack.levelByName("pack1.a"), &gEmptyLevel);
    EXPECT_TRUE(pack.tryUnlock(0));
    EXPECT_EQ(intOf(&pack, "is_open"), 1);
    EXPECT_EQ(intOf(&gEmptyLevel, "is_open"), 0);  // the shared empty level is left alone
}

TEST_F(PackTest, NextLevelFollowsTheCurrentLevelsNumber) {
    loadPack({"pack1", {"a.xml", "b.xml", "c.xml"}});
    EXPECT_EQ(pack.firstLevel(), pack.level(0));
    // The current level a has number 1, so the next is the one numbered 2; after c, number 3,
    // there is none and gEmptyLevel is the answer, so callers get no null.
    pack.currentLevel = pack.level(0);
    EXPECT_EQ(pack.nextLevel(), pack.level(1));
    pack.currentLevel = pack.level(2);
    EXPECT_EQ(pack.nextLevel(), &gEmptyLevel);
    EXPECT_EQ(pack.levelByName("pack1.b"), pack.level(1));
    EXPECT_EQ(pack.levelByName("pack1.B"), &gEmptyLevel);
}

TEST_F(PackTest, UnlockingNeedsTheStarCondition) {
    struct Case {
        const char* condition;
        int stars;
        bool unlocks;
    };
    const Case cases[] = {
        {"3", 2, false}, {"3", 3, true}, {"3", 10, true}, {"0", 0, true},
        {"-1", 1000, false},  // compared as unsigned: a negative condition never unlocks
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " with " + std::to_string(c.stars));
        const std::string folder = "pack" + std::to_string(++n);
        ZCPack fresh;
        writePack({folder, {"a.xml", "b.xml"}, -1,
                   std::string("<param key=\"condition_to_pass\" value=\"") + c.condition + "\"/>"});
        fresh.load(folder, nullptr, 0, "pack.xml");
        // A total equal to the condition is enough: 3 against 3 unlocks, 2 does not. For "-1" the
        // condition turns into the largest unsigned value, which 1000 stars do not reach. Success
        // opens the pack and its first level, b.xml stays closed, and a refusal leaves all of them
        // closed.
        EXPECT_EQ(fresh.tryUnlock(c.stars), c.unlocks);
        EXPECT_EQ(intOf(&fresh, "is_open"), c.unlocks ? 1 : 0);
        EXPECT_EQ(intOf(fresh.level(0), "is_open"), c.unlocks ? 1 : 0);
        EXPECT_EQ(intOf(fresh.level(1), "is_open"), 0);
        fresh.unloadResources();
    }
}

TEST_F(PackTest, DottedKeysReachTheLevels) {
    loadPack({"pack1", {"a.xml"}});
    pack.level(0)->properties.setUInt("stars", 2);
    // The part after the last dot is the key and the rest names the level: "pack1.a.stars" asks
    // pack1.a for stars. Without a dot the pack's own properties answer.
    ASSERT_NE(pack.property("pack1.a.stars"), nullptr);
    EXPECT_EQ(pack.property("pack1.a.stars")->intValue, 2);
    EXPECT_EQ(pack.property("is_lock"), pack.properties.find("is_lock"));
    // An unknown level answers with gEmptyLevel's property, not null; null means that the key is
    // absent.
    EXPECT_EQ(pack.property("pack1.zzz.stars"), gEmptyLevel.properties.find("stars"));
    EXPECT_EQ(pack.property("pack1.a.nothing"), nullptr);
    EXPECT_EQ(pack.property("nothing"), nullptr);
}

TEST_F(PackTest, ReloadPutsBackThePropertiesAsLoaded) {
    loadPack({"pack1", {"a.xml"}, -1, "<param key=\"is_lock\" value=\"1\"/>"});
    pack.properties.setString("is_lock", "0");
    // A changed key and a new one: the reload puts back the whole loaded map, so the new key has
    // to vanish too.
    pack.properties.setString("added", "1");
    EXPECT_EQ(pack.handleMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr), 1);
    EXPECT_EQ(intOf(&pack, "is_lock"), 1);
    EXPECT_EQ(pack.properties.find("added"), nullptr);
}

using PackFolderDeathTest = PackTest;

TEST_F(PackFolderDeathTest, AMissingDescriptionIsFatal) {
    struct Case {
        const char* missing;
        const char* reference;
    };
    for (const Case& c : {Case{"pages.xml", "Resources/pack1/main/pages\\.xml"}, Case{"pack.xml", "Resources/pack1/main/pack\\.xml"}}) {
        SCOPED_TRACE(c.missing);
        // Starts each round from a complete pack, so that only the file removed below is absent.
        fs::remove_all(resources / "pack1");
        writePack({"pack1", {"a.xml"}});
        fs::remove(resources / "pack1" / "main" / c.missing);
        // The statement runs in a child process, which exits with 255 and names the file on
        // stderr; the test itself goes on to the next case. The references are regular
        // expressions, hence their escaped dots.
        EXPECT_EXIT(
            {
                ZCPack doomed;
                doomed.load("pack1", nullptr, 0, "pack.xml");
            },
            ::testing::ExitedWithCode(255), c.reference);
    }
}

}  // namespace
