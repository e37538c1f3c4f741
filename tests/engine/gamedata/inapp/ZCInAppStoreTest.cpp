// The in-app store: products from the in-app products file, the application key handed to the
// back-end, and the test back-end's answers: every product priced 0 as "TEST", and a purchase
// that succeeds 2.0 s of frame time after it was asked for.
#include "engine/gamedata/inapp/ZCInAppStore.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/inapp/InAppApplicationKey.h"
#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_TEST.h"

namespace {

// Writes down every notification in order.
struct RecordingDelegate : ZEM::ZC_IGP_DELEGATE {
    // Each notification adds one entry, so the length and order of the log show how many calls
    // came and in which sequence.
    void onProductsUpdated() override { log.push_back("updated"); }
    void onPurchaseStarted() override { log.push_back("started"); }
    // A null product is written as "none". The test back-end ends a purchase that way, which gives
    // "finished none ok".
    void onPurchaseFinished(ZCInAppProduct* product, bool success) override {
        log.push_back(std::string("finished ") + (product ? product->name : "none") + (success ? " ok" : " failed"));
    }
    void onPurchaseSucceeded(ZCInAppProduct* product) override {
        log.push_back(std::string("succeeded ") + (product ? product->name : "none"));
    }
    std::vector<std::string> log;
};

// A back-end that keeps the key it was started with and can refuse to start.
struct KeyBackEnd : ZEM::ZC_IGP_WRAPPER_I {
    // Passes everything to the base first, then keeps the key and handle for the test to read. The
    // result is `accept` whatever the base returned, so false plays a back-end that does not
    // start.
    bool init(const std::string& key, void* handle, ZCInAppStore* s) override {
        ZC_IGP_WRAPPER_I::init(key, handle, s);
        seenKey = key;
        seenHandle = handle;
        return accept;
    }
    // Sets no prices and only counts the requests: one is expected after a successful init, none
    // after a refused one.
    void requestProducts() override { ++priced; }
    void extraAction() override {}
    void purchase(const std::string&) override {}
    void drawOverlay() override {}
    void update() override {}
    std::string seenKey;
    void* seenHandle = nullptr;
    bool accept = true;
    int priced = 0;
};

// Six of the seven elements are items and become products 0 to 5 in file order, which the tests
// use as indexes. The note is skipped, the bare item becomes product 4 with empty texts, and
// product 5 repeats the name of product 0 under another id.
const char* const kProducts = R"(<inapp>
    <item name="second_chance" product_id="com.example.nonogram.second_chance" type="consumable"/>
    <item name="pack_animals" product_id="com.example.nonogram.pack_animals" type="Non-consumable"/>
    <note name="ignored" product_id="x" type="c"/>
    <item name="life_refill" product_id="com.example.nonogram.life_refill" type="Consumable"/>
    <item name="odd" product_id="com.example.nonogram.odd" type="subscription"/>
    <item/>
    <item name="second_chance" product_id="com.example.nonogram.second_chance_2" type="c"/>
  </inapp>)";

// Parses kProducts afresh for each test, while each test builds the store it needs and chooses its
// back-end and delegate.
class InAppStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(document.load_string(kProducts)); }
    // The frame time is global, so the value left by runFrames() would otherwise carry over into
    // the next test.
    void TearDown() override { gAppCallbacks.frameDelta = 0; }
    // Runs the back-end's update for `seconds` in frames of 0.25 s (exact in binary).
    void runFrames(ZCInAppStore& store, float seconds) {
        gAppCallbacks.frameDelta = 0.25f;
        // Four updates make a second: 1.75 s runs 7 frames and 2.0 s runs 8. Pass multiples of
        // 0.25, since int() drops the rest and 1.9 s would also run only 7.
        for (int i = 0; i < int(seconds * 4); ++i) store.backEnd->update();
    }
    pugi::xml_document document;
};

}  // namespace

TEST_F(InAppStoreTest, ProductsFromItemChildrenWithTheirTypes) {
    ZCInAppStore store;
    store.backEnd.reset();  // without a back-end nothing is priced
    EXPECT_TRUE(store.load(document.child("inapp"), "", nullptr));
    struct Case {
        const char* name;
        const char* productId;
        ZCInAppProduct::Type type;
    } cases[] = {
        {"second_chance", "com.example.nonogram.second_chance", ZCInAppProduct::TYPE_CONSUMABLE},
        {"pack_animals", "com.example.nonogram.pack_animals", ZCInAppProduct::TYPE_NON_CONSUMABLE},
        {"life_refill", "com.example.nonogram.life_refill", ZCInAppProduct::TYPE_CONSUMABLE},
        {"odd", "com.example.nonogram.odd", ZCInAppProduct::TYPE_OTHER},
        {"", "", ZCInAppProduct::TYPE_OTHER},
        {"second_chance", "com.example.nonogram.second_chance_2", ZCInAppProduct::TYPE_CONSUMABLE},
    };
    // Fatal because the loop reads store.products at the index of each case.
    ASSERT_EQ(store.products.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ZCInAppProduct& p = store.products[i];
        EXPECT_EQ(p.name, cases[i].name) << i;
        EXPECT_EQ(p.productId, cases[i].productId) << i;
        EXPECT_EQ(p.type, cases[i].type) << i;
        EXPECT_FALSE(p.available) << i;
        EXPECT_EQ(p.displayPrice, "") << i;
        EXPECT_EQ(p.priceText, "") << i;
        EXPECT_EQ(p.price, 0.0) << i;
    }
    // Look-ups are exact and take the first match.
    EXPECT_EQ(store.findByName("second_chance"), &store.products[0]);
    EXPECT_EQ(store.findByName("Second_chance"), nullptr);
    // The second "second_chance" can be reached only by its product id, because a search by name
    // stops at product 0.
    EXPECT_EQ(store.findByProductId("com.example.nonogram.second_chance_2"), &store.products[5]);
    // This text is the beginning of two stored ids, yet a partial match does not count.
    EXPECT_EQ(store.findByProductId("com.example.nonogram.second"), nullptr);
    // An empty name is an ordinary key here and finds the item without attributes.
    EXPECT_EQ(store.findByName(""), &store.products[4]);
}

// Only the first character decides, in either case: "cake" counts as consumable, while the leading
// space turns " consumable" into TYPE_OTHER.
TEST_F(InAppStoreTest, TypeByTheFirstLetter) {
    struct Case {
        const char* text;
        ZCInAppProduct::Type type;
    } cases[] = {{"consumable", ZCInAppProduct::TYPE_CONSUMABLE},   {"C", ZCInAppProduct::TYPE_CONSUMABLE},
                 {"cake", ZCInAppProduct::TYPE_CONSUMABLE},         {"non", ZCInAppProduct::TYPE_NON_CONSUMABLE},
                 {"N", ZCInAppProduct::TYPE_NON_CONSUMABLE},        {"", ZCInAppProduct::TYPE_OTHER},
                 {" consumable", ZCInAppProduct::TYPE_OTHER},       {"other", ZCInAppProduct::TYPE_OTHER}};
    for (const Case& c : cases) EXPECT_EQ(ZCInAppProduct::typeFromText(c.text), c.type) << '"' << c.text << '"';
}

TEST_F(InAppStoreTest, TheTestBackEndPricesEveryProductAtZero) {
    ZCInAppStore store;
    RecordingDelegate early;
    // load() also starts the back-end and asks it for prices, so the products are already priced
    // when the loop reads them.
    EXPECT_TRUE(store.load(document.child("inapp"), inAppApplicationKey(), nullptr));
    for (const ZCInAppProduct& p : store.products) {
        EXPECT_TRUE(p.available) << p.name;
        EXPECT_EQ(p.displayPrice, "TEST") << p.name;
        EXPECT_EQ(p.priceText, "0") << p.name;
        EXPECT_EQ(p.price, 0.0) << p.name;
    }
    // The delegate is set after loading, so the first pricing told nobody; later ones tell it.
    store.delegate = &early;
    store.backEnd->requestProducts();
    EXPECT_EQ(early.log, (std::vector<std::string>{"updated"}));
}

// A present app_key attribute wins even when it is empty; the key passed by the caller serves only
// when the attribute is absent.
TEST_F(InAppStoreTest, ApplicationKeyFromTheFileOrTheBuild) {
    struct Case {
        const char* root;
        const char* expected;
    } cases[] = {
        {"<inapp/>", "from the build"},
        {"<inapp app_key=\"from the file\"/>", "from the file"},
        {"<inapp app_key=\"\"/>", ""},  // present without a value: empty
    };
    for (const Case& c : cases) {
        pugi::xml_document root;
        ASSERT_TRUE(root.load_string(c.root));
        ZCInAppStore store;
        auto* backEnd = new KeyBackEnd;
        // The store owns the back-end from here on. The plain pointer is only for reading what was
        // recorded while the store lives.
        store.backEnd.reset(backEnd);
        // Only the address matters: it has to reach the back-end unchanged.
        int handle = 0;
        EXPECT_TRUE(store.load(root.first_child(), "from the build", &handle));
        EXPECT_EQ(backEnd->seenKey, c.expected) << c.root;
        EXPECT_EQ(backEnd->seenHandle, &handle);
        EXPECT_EQ(backEnd->store, &store);
        EXPECT_EQ(backEnd->priced, 1);
    }
    // A back-end that does not start is not asked for prices, and the load says so.
    ZCInAppStore store;
    auto* refusing = new KeyBackEnd;
    refusing->accept = false;
    store.backEnd.reset(refusing);
    EXPECT_FALSE(store.load(document.child("inapp"), "", nullptr));
    EXPECT_EQ(refusing->priced, 0);
    EXPECT_EQ(store.products.size(), 6u);  // the products are read all the same
}

// Seven frames bring the purchase to 1.75 s and leave it waiting. The eighth reaches 2.0 s and
// sends both notifications, "succeeded" before "finished".
TEST_F(InAppStoreTest, APurchaseSucceedsTwoSecondsAfterItWasAskedFor) {
    ZCInAppStore store;
    ASSERT_TRUE(store.load(document.child("inapp"), "", nullptr));
    RecordingDelegate game;
    store.delegate = &game;
    auto* backEnd = dynamic_cast<ZEM::ZC_IGP_WRAPPER_TEST*>(store.backEnd.get());
    ASSERT_NE(backEnd, nullptr);

    backEnd->purchase("com.example.nonogram.pack_animals");
    EXPECT_EQ(game.log, (std::vector<std::string>{"started"}));
    // The pending purchase points into the store's own product list, where index 1 is
    // pack_animals, and becomes null once the purchase is over.
    EXPECT_EQ(backEnd->pending(), &store.products[1]);
    runFrames(store, 1.75f);
    EXPECT_EQ(game.log.size(), 1u);
    runFrames(store, 0.25f);
    EXPECT_EQ(game.log,
              (std::vector<std::string>{"started", "succeeded pack_animals", "finished none ok"}));
    EXPECT_EQ(backEnd->pending(), nullptr);
    // Nothing further arrives, and the back-end can sell again.
    runFrames(store, 3.0f);
    EXPECT_EQ(game.log.size(), 3u);
    backEnd->purchase("com.example.nonogram.second_chance_2");
    runFrames(store, 2.0f);
    EXPECT_EQ(game.log.back(), "finished none ok");
    // Entries 0 to 2 belong to the first purchase and entry 3 is the second "started", so the
    // success is entry 4. It reads second_chance because product 5 carries that name.
    EXPECT_EQ(game.log[4], "succeeded second_chance");
}

// Waiting time grows by the frame time at each update, not by the number of updates: 100 empty
// frames leave only "started", and eight frames of 0.25 s then complete the log of three.
TEST_F(InAppStoreTest, APurchaseRunsOnlyWhileTheGameUpdates) {
    ZCInAppStore store;
    ASSERT_TRUE(store.load(document.child("inapp"), "", nullptr));
    RecordingDelegate game;
    store.delegate = &game;
    store.backEnd->purchase("com.example.nonogram.life_refill");
    gAppCallbacks.frameDelta = 0.0f;  // frames without time do not bring it closer
    for (int i = 0; i < 100; ++i) store.backEnd->update();
    EXPECT_EQ(game.log.size(), 1u);
    runFrames(store, 2.0f);
    EXPECT_EQ(game.log.size(), 3u);
}

TEST_F(InAppStoreTest, UnknownProductOrNoDelegateSendsNothing) {
    ZCInAppStore store;
    ASSERT_TRUE(store.load(document.child("inapp"), "", nullptr));
    RecordingDelegate game;
    store.delegate = &game;
    // Tries an id that is not listed, the mere beginning of the listed ids, a product's name in
    // place of its id, and a listed id in capitals.
    for (const char* id : {"com.example.nonogram.unknown", "com.example.nonogram", "second_chance", "COM.EXAMPLE.NONOGRAM.ODD"})
        store.backEnd->purchase(id);
    // Runs past the two seconds a purchase takes, so one that had been accepted would have
    // reported by now.
    runFrames(store, 3.0f);
    EXPECT_TRUE(game.log.empty());

    // Without a delegate a known product starts nothing either.
    store.delegate = nullptr;
    store.backEnd->purchase("com.example.nonogram.odd");
    runFrames(store, 3.0f);
    // Setting the delegate again and running on shows that the purchase was dropped: one still
    // waiting for a listener would report now.
    store.delegate = &game;
    runFrames(store, 3.0f);
    EXPECT_TRUE(game.log.empty());
}

TEST_F(InAppStoreTest, TheProcessStoreHasTheTestBackEnd) {
    // No load() comes first, so the back-end is in place as soon as the store exists.
    EXPECT_NE(dynamic_cast<ZEM::ZC_IGP_WRAPPER_TEST*>(ZCInAppStore::instance().backEnd.get()), nullptr);
    EXPECT_EQ(&ZCInAppStore::instance(), &ZCInAppStore::instance());
}
