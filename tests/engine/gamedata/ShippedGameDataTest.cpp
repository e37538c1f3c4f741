// The game's own store, trophies, in-app products and leaderboard files: they load, say what the
// game expects of them, and every text they name stands in the English string table.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <set>
#include <string>

#include "engine/core/text/ZCStringTable.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/leaderboard/ZCLeaderboardIds.h"
#include "engine/gamedata/store/ZCStoreCatalogue.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "tests/support/TestPaths.h"

namespace {

// Loads the game's own resource files through the engine's loaders and compares the resulting
// objects with tables of expected names, values and ids. Before each test, SetUp fills a string
// table from the English workbook. A test then parses a data file with open(), hands the document
// or its root element to a loader and walks what came out. Names and descriptions found there go
// through translated(), which ties the data files to the string table. Editing a data file can
// therefore fail these tests without any change to the code.
class ShippedGameData : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test looks
        // up texts in a table that was never filled.
        ASSERT_TRUE(strings.load_file(resource("data/en/strings.xml").c_str()));
        // child() takes the first element of that name and gives a null node when there is none,
        // so a workbook with another layout hands load() a null node instead of crashing in this
        // chain.
        table.load(strings.child("Workbook").child("Worksheet").child("Table").child("Row"));
    }
    // The path comes back by value. Callers use its c_str() within the same expression, while the
    // temporary string still lives.
    static std::string resource(const std::string& relative) {
        return (ztest::sourceDir() / "Resources" / relative).string();
    }
    // ASSERT_TRUE needs a function returning void, which is why the document is filled through a
    // reference. A failure leaves only this function: the calling test is marked as failed but
    // runs on with an empty document.
    void open(pugi::xml_document& document, const char* file) {
        ASSERT_TRUE(document.load_file(resource(std::string("data/share/main/other/") + file).c_str())) << file;
    }
    // The string table has a text of its own for `key` (a key without one shows itself).
    bool translated(const std::string& key) const { return table.lookup(key.c_str()) != key; }

    // Declared before the table and so destroyed after it, which keeps the parsed rows alive for
    // as long as the table filled from them.
    pugi::xml_document strings;
    ZCStringTable table;
};

// Writes the same number into each value member so that one table column can serve all types, and
// `type` records which member is meant. For example 0.96 gives true, 0.96f, 0 and 0. Keep v at
// zero or above, since converting -1 or less to unsigned is undefined.
ZS_TROPHY_VALUE offered(ZS_TROPHY_VALUE::Type type, double v) {
    ZS_TROPHY_VALUE value;  // the game leaves the name empty
    value.boolValue = v != 0;
    value.floatValue = float(v);
    value.intValue = int(v);
    value.uintValue = unsigned(v);
    value.type = type;
    return value;
}

}  // namespace

TEST_F(ShippedGameData, TrophiesTheGameTestsEachWithOneUnnamedCondition) {
    pugi::xml_document document;
    open(document, "trophies.xml");
    ZCTrophyList list;
    list.loadDocument(document);
    const std::set<std::string> known = {
        // one per regular pack, by its folder name
        "achievements_txt_pack_1_name",      "achievements_txt_pack_2_name",     "achievements_txt_pack_3_name",
        "achievements_txt_pack_4_name",      "achievements_txt_pack_5_name",
        "achievements_txt_training01_name",  "achievements_txt_hints01_no_name", "achievements_txt_noerrors01_name",
        "achievements_txt_hints01_name",     "achievements_txt_intime01_name",   "achievements_txt_lives01_buy_name",
        "achievements_txt_stars01_name",     "achievements_txt_stars02_name",    "achievements_txt_stars03_name",
        "achievements_txt_currency01_name",  "achievements_txt_currency02_name", "achievements_txt_currency03_name",
        "achievements_txt_alltrophies_name"};
    // Equal counts alone would let a misspelt name hide a missing one. Together with the
    // known-name and find() checks in the loop, they prove that the file holds exactly these 18
    // names.
    ASSERT_EQ(list.trophies.size(), known.size());
    std::set<std::string> ids;
    for (const auto& trophy : list.trophies) {
        EXPECT_EQ(known.count(trophy->name), 1u) << trophy->name;
        // If a name stood in the list twice, find() could return only one of the two objects, and
        // the comparison would fail for the other.
        EXPECT_EQ(list.find(trophy->name), trophy.get()) << trophy->name << " twice";
        // Fatal because the next line reads conditions[0].
        ASSERT_EQ(trophy->conditions.size(), 1u) << trophy->name;
        EXPECT_EQ(trophy->conditions[0].target.name, "") << trophy->name;
        EXPECT_GT(trophy->bonus, 0) << trophy->name;
        // insert() reports false in `second` when the id is already in the set, so two trophies
        // sharing an id fail here.
        EXPECT_TRUE(ids.insert(trophy->gc_id).second) << trophy->gc_id;
        EXPECT_TRUE(translated(trophy->name)) << trophy->name;
        EXPECT_TRUE(translated(trophy->desc)) << trophy->desc;
        EXPECT_NE(trophy->openImage.textureName(), trophy->closedImage.textureName()) << trophy->name;
    }

    // The values the game offers, against what the descriptions promise; a new profile earns none.
    struct Case {
        const char* name;
        ZS_TROPHY_VALUE::Type type;
        // `before` must leave the trophy unearned and `reached` must earn it: hints01_name is
        // refused at 9 and granted at 10. For intime01 the smaller value is the better one, so
        // 9999 is refused and 59.5 granted.
        double before, reached;
    } cases[] = {
        {"achievements_txt_pack_1_name", ZS_TROPHY_VALUE::TYPE_FLOAT, 0.96f, 1},
        {"achievements_txt_training01_name", ZS_TROPHY_VALUE::TYPE_BOOL, 0, 1},
        {"achievements_txt_hints01_no_name", ZS_TROPHY_VALUE::TYPE_UINT, 4, 5},
        {"achievements_txt_noerrors01_name", ZS_TROPHY_VALUE::TYPE_UINT, 0, 7},
        {"achievements_txt_hints01_name", ZS_TROPHY_VALUE::TYPE_UINT, 9, 10},
        {"achievements_txt_intime01_name", ZS_TROPHY_VALUE::TYPE_FLOAT, 9999, 59.5},  // 9999: no level yet
        {"achievements_txt_lives01_buy_name", ZS_TROPHY_VALUE::TYPE_INT, 5, 6},
        {"achievements_txt_stars01_name", ZS_TROPHY_VALUE::TYPE_UINT, 4, 5},
        {"achievements_txt_stars03_name", ZS_TROPHY_VALUE::TYPE_UINT, 29, 30},
        {"achievements_txt_currency01_name", ZS_TROPHY_VALUE::TYPE_UINT, 0, 500},
        {"achievements_txt_currency03_name", ZS_TROPHY_VALUE::TYPE_UINT, 4999, 5000},
        {"achievements_txt_alltrophies_name", ZS_TROPHY_VALUE::TYPE_BOOL, 0, 1},
    };
    // All updates act on the one list, so the refused value has to be offered while the trophy is
    // still unearned. Twelve trophies are tried this way; packs 2 to 5, stars02 and currency02 are
    // covered by the loop above alone.
    for (const Case& c : cases) {
        EXPECT_FALSE(list.update(c.name, offered(c.type, c.before))) << c.name;
        EXPECT_TRUE(list.update(c.name, offered(c.type, c.reached))) << c.name;
    }
}

// Checks the properties of each item first, then asks for the next step at a given owned amount.
// Owning 5, 6 or 7 of "life" brings the offer of 6, 7 or 8, and owning 8 brings none.
TEST_F(ShippedGameData, StoreSellsHintsHeartsAndMistakesInSteps) {
    pugi::xml_document document;
    open(document, "store.xml");
    ZCStoreCatalogue catalogue;
    catalogue.load(document.document_element());
    // An empty catalogue would let the loop below pass without checking anything.
    ASSERT_FALSE(catalogue.items.empty());
    for (const auto& item : catalogue.items) {
        const std::string& name = item->name();
        EXPECT_TRUE(translated(name)) << name;  // the shop item's title
        EXPECT_TRUE(translated(item->find("annotation")->text)) << name;
        EXPECT_GT(item->find("price")->intValue, 0) << name;
        EXPECT_FALSE(item->find("image")->text.empty()) << name;
    }
    struct Case {
        const char* name;
        int owned;
        int offeredValue;  // 0: nothing offered
    } cases[] = {
        {"refill_hint", 0, 1}, {"refill_hint", 1, 1},  {"life_refill", 9, -1},
        {"life", 5, 6},        {"life", 6, 7},          {"life", 7, 8},  {"life", 8, 0},
        {"error", 3, 4},       {"error", 4, 5},         {"error", 5, 0},
    };
    for (const Case& c : cases) {
        const ZCStoreItem* offer = catalogue.findOffer(c.name, c.owned);
        // Only 0 can stand for "no offer", because -1 is a real value that life_refill is expected
        // to have.
        if (c.offeredValue == 0) {
            EXPECT_EQ(offer, nullptr) << c.name << " owning " << c.owned;
            continue;
        }
        ASSERT_NE(offer, nullptr) << c.name << " owning " << c.owned;
        EXPECT_EQ(offer->value(), c.offeredValue) << c.name << " owning " << c.owned;
    }
}

TEST_F(ShippedGameData, EveryInAppKeyOfTheStoreIsAProduct) {
    pugi::xml_document storeFile, productsFile;
    open(storeFile, "store.xml");
    open(productsFile, "inapp.xml");
    ZCStoreCatalogue catalogue;
    catalogue.load(storeFile.document_element());
    ZCInAppStore store;
    // Loading with the store's own back-end in place is what makes the products available, as the
    // loop below expects; without a back-end they stay unavailable.
    ASSERT_TRUE(store.load(productsFile.document_element(), "", nullptr));
    EXPECT_FALSE(productsFile.document_element().attribute("app_key"));  // the key is a build setting
    EXPECT_NE(store.findByName("second_chance"), nullptr);
    std::set<std::string> ids;
    for (const ZCInAppProduct& product : store.products) {
        EXPECT_NE(product.type, ZCInAppProduct::TYPE_OTHER) << product.name;
        EXPECT_TRUE(ids.insert(product.productId).second) << product.productId;
        EXPECT_TRUE(product.available) << product.name;
    }
    for (const auto& item : catalogue.items) {
        const std::string& key = item->find("inapp")->text;
        // An empty text ties the item to no product. Looking it up would search for a product
        // whose name is empty.
        if (!key.empty()) {
            EXPECT_NE(store.findByName(key), nullptr) << key;
        }
    }
}

TEST_F(ShippedGameData, LeaderboardIdsLoad) {
    pugi::xml_document document;
    open(document, "leaderboard.xml");
    ZCLeaderboardIds boards;
    boards.loadRoot(document.document_element());
    // The file must give three ids, of which only "stars" is compared by value.
    EXPECT_EQ(boards.ids.size(), 3u);
    EXPECT_EQ(boards.idFor("stars"), "org.nonogram.stars");
}
