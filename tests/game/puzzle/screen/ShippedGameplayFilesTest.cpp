// The game's own gameplay "settings" and "effects" files, as the edition names them: every
// picture, font and text they name exists, and they keep the rules play relies on (the hint
// loops, the sweep plays once, there is money and there are free hints).
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

// Loads the edition's own gameplay documents and checks them against the pictures, fonts and
// strings on disk. SetUp() makes the source folder current, points the engine's globals at this
// fixture's repository and loads the picture groups. Tests then fetch a document by its key in the
// gameplay map with file() and look references up with expectResource(). Documents handed out by
// file() stay acquired until TearDown(), so their nodes can be used throughout a test body.
class ShippedGameplayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        fs::current_path(ztest::sourceDir());
        // gFolders must be read before instance() is called, so that the flag tells whether it was
        // set before this test. If it was, the folders are built again, now with the source folder
        // as the current one.
        const bool first = gFolders == nullptr;
        ZCFolders& folders = ZCFolders::instance();
        if (!first) folders.build();
        gRepository = &repository;
        // The edition's gameplay map names the files.
        ASSERT_TRUE(gameplay.load_file((ztest::sourceDir() / "Resources/data/share/main/other/gameplay.xml").c_str()));
        for (const char* group : {"data/share/main/gameplay", "data/share/image/gui", "data/share/image/shop",
                                  "data/share/image/fx", "data/share/image/field"})
            ASSERT_EQ(repository.loadGroup(group), 1) << group;
    }
    void TearDown() override {
        // There is one release for each acquire in file(). gRepository is cleared as well, because
        // it points at a member that dies with the fixture.
        for (pugi::xml_document* d : held) releaseXml(d);
        gRepository = nullptr;
        fs::current_path(previous);
    }
    // The document the edition's gameplay map names under `key`.
    pugi::xml_node file(const char* key) {
        for (pugi::xml_node param : gameplay.document_element().children("param"))
            if (std::string(param.attribute("key").value()) == key) {
                pugi::xml_document* document = acquireXml(param.attribute("value").value());
                // A document that fails to load leaves the loop and ends in the same failure as a
                // missing key. The empty node returned then is harmless to read: pugixml gives
                // empty children and attributes for it, so the test goes on to report failures
                // instead of crashing.
                if (!document) break;
                held.push_back(document);
                return document->document_element();
            }
        ADD_FAILURE() << "no gameplay file " << key;
        return pugi::xml_node();
    }
    void expectResource(const std::string& reference) {
        // A non-fatal check, so one run lists all the missing resources a test meets.
        EXPECT_NE(repository.find(reference), nullptr) << reference;
    }

    fs::path previous;
    ZCRepository repository;
    pugi::xml_document gameplay;
    std::vector<pugi::xml_document*> held;
};

TEST_F(ShippedGameplayFiles, SettingsGiveMoneyAndFreeHints) {
    const pugi::xml_node settings = file("settings");
    EXPECT_GT(parseInt(settings.attribute("sunime_one").value()), 0);
    EXPECT_GT(parseInt(settings.attribute("sunime_bonus").value()), 0);
    EXPECT_GT(parseInt(settings.attribute("max_hints").value()), 0);
}

TEST_F(ShippedGameplayFiles, EffectsNameWhatThePuzzlePlaysAndItExists) {
    const pugi::xml_node effects = file("effects");
    std::map<std::string, pugi::xml_node> animations;
    for (pugi::xml_node a : effects.child("animations").children()) {
        // A later entry with the same name replaces the earlier one in the map, but the texture of
        // both is checked.
        animations[a.attribute("name").value()] = a;
        expectResource(a.attribute("TEXTURE").value());
    }
    for (const char* name : {"square", "cross", "hint", "money", "end_level"})
        EXPECT_EQ(animations.count(name), 1u) << name;
    // The landing burst is drawn only while the hint plays; the sweep plays once on each cell.
    EXPECT_TRUE(animations["hint"].child("ANIMATION").attribute("loop").as_bool(true));
    // A missing loop attribute counts as true here, so the sweep has to state false explicitly,
    // while the hint passes without the attribute.
    EXPECT_FALSE(animations["end_level"].child("ANIMATION").attribute("loop").as_bool(true));

    const pugi::xml_node timing = effects.child("settings");
    // The -1 start values make a missing param fail the checks above zero below.
    float openDelay = -1.0f, sweep = -1.0f;
    for (pugi::xml_node param : timing.children("param")) {
        const std::string key = param.attribute("key").value();
        if (key == "open_delay") openDelay = param.attribute("value").as_float();
        if (key == "end_level_time") sweep = param.attribute("value").as_float();
    }
    // The upper bound of 0.2 gives at most 25 x 0.2 = 5 seconds for the longest row considered.
    EXPECT_GT(openDelay, 0.0f);
    EXPECT_LT(openDelay, 0.2f);  // a row of 25 cells opens within a few seconds
    EXPECT_GT(sweep, 0.0f);

    const pugi::xml_node fly = effects.child("hint_fly");
    EXPECT_GT(fly.attribute("speed").as_float(), 0.0f);
    for (const char* emitter : {"particles_finish", "particles_follow"}) {
        // Fatal, so a missing emitter is reported by name before its texture is read.
        ASSERT_TRUE(fly.child(emitter)) << emitter;
        expectResource(fly.child(emitter).attribute("texture").value());
    }
    const pugi::xml_node bonus = effects.child("bonus_effect");
    expectResource(bonus.child("particles_follow").attribute("texture").value());

    // The fonts the effects use are in the fonts list, the bonus text in the strings.
    pugi::xml_document fonts, strings;
    ASSERT_TRUE(fonts.load_file((ztest::sourceDir() / "Resources/data/share/font/fonts.xml").c_str()));
    std::set<std::string> names;
    for (pugi::xml_node f : fonts.document_element().children("font")) names.insert(f.attribute("name").value());
    EXPECT_EQ(names.count(effects.child("font_selected").attribute("fntName").value()), 1u);
    EXPECT_EQ(names.count(bonus.child("font").attribute("fntName").value()), 1u);
    ASSERT_TRUE(strings.load_file((ztest::sourceDir() / "Resources/data/en/strings.xml").c_str()));
    ZCStringTable table;
    // The columns are chosen before load() goes through the rows, starting from the first Row of
    // the sheet.
    table.keyColumn = 1;
    table.valueColumn = 2;
    table.load(strings.child("Workbook").child("Worksheet").child("Table").child("Row"));
    // The effect's text value is a string key, not the text itself. The string found must keep the
    // %i, where the amount is put in.
    EXPECT_EQ(table.lookupWide(bonus.child("font").child("text").attribute("value").value()), L"+%i");
}

TEST_F(ShippedGameplayFiles, EveryPacksBackgroundExists) {
    ZCPackRegistry registry;
    ASSERT_EQ(registry.load(nullptr, "pack.xml"), 1);
    for (const auto& [category, packs] : registry.categories)
        for (const ZCPack& pack : packs) {
            const ZCProperty* background = pack.property("background");
            // Fatal because the next line dereferences the property. The pack's name is looked up
            // just when the check fails, since the streamed message isn't evaluated otherwise.
            ASSERT_NE(background, nullptr) << pack.properties.find("name")->text;
            expectResource(background->text);
        }
    registry.unload();
}

}  // namespace
