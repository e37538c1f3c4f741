// The store catalogue: entries and their properties from the store file, nested entries, and
// which entry is offered to a player who owns a given number of an item.
#include "engine/gamedata/store/ZCStoreCatalogue.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources/ZCRepository.h"
#include "tests/engine/graphics/DrawablesFixture.h"

namespace {

struct Catalogue {
    explicit Catalogue(const char* xml) {
        EXPECT_TRUE(document.load_string(xml)) << xml;
        catalogue.load(document.document_element());
    }
    // The offer's annotation, which the tests use to tell entries of one name apart; "-" for none.
    std::string offer(const std::string& name, int owned) const {
        const ZCStoreItem* item = catalogue.findOffer(name, owned);
        return item ? item->find("annotation")->text : "-";
    }
    pugi::xml_document document;
    ZCStoreCatalogue catalogue;
};

}  // namespace

TEST(ZCStoreCatalogue, EntryPropertiesFromTheirAttributes) {
    Catalogue c(R"(<store><item name="life" price="150" annotation="shop_life_desc" image="data/share/image/shop heart.png"
                      InAppKey="life_6" value="6" endless="0"/><item/></store>)");
    ASSERT_EQ(c.catalogue.items.size(), 2u);
    const ZCStoreItem& full = *c.catalogue.items[0];
    EXPECT_EQ(full.find("name")->text, "life");
    EXPECT_EQ(full.find("price")->text, "150");
    EXPECT_EQ(full.find("price")->intValue, 150);  // number forms come from the text
    EXPECT_EQ(full.find("annotation")->text, "shop_life_desc");
    EXPECT_EQ(full.find("image")->text, "data/share/image/shop heart.png");
    EXPECT_EQ(full.find("inapp")->text, "life_6");
    EXPECT_EQ(full.find("InAppKey"), nullptr);
    EXPECT_EQ(full.value(), 6);
    EXPECT_FALSE(full.endless());
    // Absent attributes: empty texts, numbers 0, not endless.
    const ZCStoreItem& empty = *c.catalogue.items[1];
    for (const char* key : {"name", "price", "annotation", "image", "inapp", "value"}) {
        ASSERT_NE(empty.find(key), nullptr) << key;
        EXPECT_EQ(empty.find(key)->text, "") << key;
    }
    EXPECT_EQ(empty.value(), 0);
    EXPECT_FALSE(empty.endless());
}

TEST(ZCStoreCatalogue, EndlessByTheFirstCharacter) {
    struct Case {
        const char* text;
        bool endless;
    } cases[] = {{"1", true},     {"true", true}, {"True", true},  {"yes", true}, {"Y", true},
                 {"0", false},    {"", false},    {"false", false}, {"no", false}, {" 1", false},
                 {"2", false}};
    for (const Case& t : cases) {
        const std::string xml = std::string("<store><item name=\"a\" endless=\"") + t.text + "\"/></store>";
        Catalogue c(xml.c_str());
        ASSERT_EQ(c.catalogue.items.size(), 1u);
        EXPECT_EQ(c.catalogue.items[0]->endless(), t.endless) << '"' << t.text << '"';
    }
}

TEST(ZCStoreCatalogue, EntriesStartAtTheFirstItemAndTakeEverySiblingAfterIt) {
    struct Case {
        const char* xml;
        std::size_t entries;
    } cases[] = {
        {"<store/>", 0},
        {"<store>text only</store>", 0},
        {"<store><foo/><bar/></store>", 0},  // no "item": nothing
        {"<store><foo name='x'/><item name='a'/><foo name='b'/><other name='c'/></store>", 3},
        {"<store><item/>loose text<!-- note --><item/></store>", 2},
    };
    for (const Case& t : cases) {
        Catalogue c(t.xml);
        EXPECT_EQ(c.catalogue.items.size(), t.entries) << t.xml;
    }
    Catalogue c("<store><foo name='x'/><item name='a'/><foo name='b' annotation='B' value='1'/></store>");
    EXPECT_EQ(c.offer("b", 0), "B");  // a sibling named "foo" after the first item is an entry
    EXPECT_EQ(c.offer("x", 0), "-");  // one before it is not
}

TEST(ZCStoreCatalogue, NestedEntriesToAnyDepth) {
    Catalogue c(R"(<store><item name="pack" annotation="P" value="1">
                     <note/><item name="inner" annotation="I" value="1"><x name="deep" annotation="D" value="1"/>
                     <item name="deepest" annotation="E" value="1"/></item></item></store>)");
    ASSERT_EQ(c.catalogue.items.size(), 1u);
    const ZCStoreItem& pack = *c.catalogue.items[0];
    ASSERT_EQ(pack.subItems.size(), 1u);
    EXPECT_EQ(pack.subItems[0]->subItems.size(), 1u);  // "x" stands before the first item
    EXPECT_EQ(c.offer("inner", 0), "I");
    EXPECT_EQ(c.offer("deepest", 0), "E");
    EXPECT_EQ(c.offer("deep", 0), "-");
}

TEST(ZCStoreCatalogue, OffersTheFirstEntryThePlayerMayStillBuy) {
    Catalogue c(R"(<store>
        <item name="life" annotation="first" value="1"/>
        <item name="life" annotation="second" value="5"/>
        <item name="refill_hint" annotation="hints" value="1" endless="1"/>
        <item name="error" annotation="error" value="abc"/>
        <item name="Life" annotation="capital" value="9"/>
        <item name="parent" annotation="parent" value="2"><item name="parent" annotation="child" value="4"/>
          <item name="other" annotation="other child" value="1"/></item>
      </store>)");
    struct Case {
        const char* name;
        int owned;
        const char* offer;
    } cases[] = {
        {"life", 0, "first"},     {"life", 1, "second"},   {"life", 4, "second"},  {"life", 5, "-"},
        {"life", 50, "-"},        {"life", -3, "first"},
        {"refill_hint", 0, "hints"}, {"refill_hint", 1000, "hints"},  // endless: always
        {"error", 0, "-"},        // a value that is no number is never offered
        {"Life", 5, "capital"},   {"LIFE", 0, "-"},        // names compare exactly
        {"parent", 1, "parent"},  {"parent", 2, "child"},  // a sub-entry only once the parent is not offered
        {"parent", 4, "-"},
        // Another item's entry is never offered, however few of that item the player owns.
        {"other", 0, "other child"}, {"shield", 0, "-"},   {"", 0, "-"},
    };
    for (const Case& t : cases) EXPECT_EQ(c.offer(t.name, t.owned), t.offer) << t.name << " owning " << t.owned;
}

TEST(ZCStoreCatalogue, EmptyCatalogueOffersNothing) {
    ZCStoreCatalogue catalogue;
    EXPECT_EQ(catalogue.findOffer("life", 0), nullptr);
}

namespace {

// A store file whose one chain of items is `depth` levels deep.
std::string nestedStore(int depth) {
    std::string xml = "<store>";
    for (int i = 0; i < depth; ++i) xml += "<item name=\"n\" value=\"1\">";
    for (int i = 0; i < depth; ++i) xml += "</item>";
    return xml + "</store>";
}

int depthOf(const std::vector<std::unique_ptr<ZCStoreItem>>& items) {
    int deepest = 0;
    for (const auto& item : items) deepest = std::max(deepest, 1 + depthOf(item->subItems));
    return deepest;
}

class StoreFileTest : public ::testing::Test, protected dtest::ResourcesCopy {
protected:
    void SetUp() override { setUp({}); }
    void TearDown() override { tearDown(); }
};

}  // namespace

// A store file nested without end would exhaust the loading thread's stack: items are read 64
// levels deep, and the file is named once on stderr when it goes deeper.
TEST_F(StoreFileTest, NestingIsReadToLevel64AndDeeperFilesAreNamedOnce) {
    const struct {
        int depth;
        int read;
        bool complete;
    } cases[] = {{1, 1, true}, {64, 64, true}, {65, 64, false}, {100000, 64, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        write("data/share/main/other/store.xml", nestedStore(c.depth));
        ASSERT_EQ(loadResources("data/share/main/other"), 1);
        pugi::xml_document* document = acquireXml("data/share/main/other store.xml");
        ASSERT_NE(document, nullptr);
        ZCStoreCatalogue catalogue;
        testing::internal::CaptureStderr();
        const bool complete = catalogue.load(document->document_element());
        const std::string said = testing::internal::GetCapturedStderr();
        releaseXml(document);
        EXPECT_EQ(complete, c.complete);
        EXPECT_EQ(depthOf(catalogue.items), c.read);
        if (c.complete) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(said, "Resources/data/share/main/other/store.xml: store items nested deeper than 64 levels; the "
                            "deeper ones are left out\n");
        }
        // The deepest item read still answers for its name.
        EXPECT_NE(catalogue.findOffer("n", 0), nullptr);
        collectResources();
        unloadResources("data/share/main/other");
    }
}
