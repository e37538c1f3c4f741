// The shop as a player meets it: the shipped "Shop" window and list over the shipped store,
// bought from with the mouse in the money edition (payment, the item, the next offer, the
// hearts of a heart item), the buy buttons' rules, the events and commands around showing it,
// the in-app edition's purchase request, and the offer wall.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/events/GEEvent.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/inapp/ZC_IGP_WRAPPER_TEST.h"
#include "engine/gamedata/trophies/G_TROPHY.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "game/screens/shop/buyStoreItem.h"
#include "game/screens/shop/gcPagesItem_Shop.h"
#include "game/screens/shop/gcWindow_Offerwall.h"
#include "game/screens/shop/gcWindow_Shop.h"
#include "tests/game/screens/ShopAndTrophyScene.h"

namespace {

// Where the cards of the shipped list stand: one column of four, 112 pixels apart.
constexpr int kBuyX = 512 + 224;
constexpr int kRowY[] = {384 - 8 - 168, 384 - 8 - 56, 384 - 8 + 56, 384 - 8 + 168};
enum Row { HINTS = 0, REFILL = 1, HEART = 2, MISTAKE = 3 };

struct EventCounter : ZEM::gListener {
    int showing = 0, shown = 0, closed = 0;
    EventCounter() {
        registerHandler(EVENT_SHOP_SHOWING, this, +[](void* self) { ++static_cast<EventCounter*>(self)->showing; });
        registerHandler(EVENT_SHOP_SHOWN, this, +[](void* self) { ++static_cast<EventCounter*>(self)->shown; });
        registerHandler(EVENT_SHOP_CLOSED, this, +[](void* self) { ++static_cast<EventCounter*>(self)->closed; });
    }
};

class ShopTest : public shoptest::ScreenScene {
protected:
    void SetUp() override {
        ScreenScene::SetUp();
        ASSERT_NE(manager->loadWindow(std::string("data/share/windows ") + shopFile()), nullptr);
        loadWindows({"offerwall.xml"});
        shop = dynamic_cast<gcWindow_Shop*>(manager->findLoaded("Shop"));
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->pages.items.size(), 4u);
    }
    gcPagesItem_Shop* item(Row row) const { return static_cast<gcPagesItem_Shop*>(shop->pages.items[row]); }
    ZEM::ZC_GUI_BUTTON5* buyButton(Row row) const {
        return static_cast<ZEM::ZC_GUI_BUTTON5*>(item(row)->gui->root->findById(gcPagesItem_Shop::BUY_ID));
    }
    std::wstring label(ZEM::ZC_GUI_CONTAINER* gui, int id) const {
        auto* found = static_cast<ZEM::ZC_GUI_WLABEL*>(gui->root->findById(id));
        return found ? found->text : L"(none)";
    }
    int money(const gcPlayer& player) const { return player.statistic.find("money")->intValue; }
    void buy(Row row) { click(kBuyX, kRowY[row]); }

    // The shipped editions' shop, which has no way to the offer wall.
    virtual const char* shopFile() const { return "shop.xml"; }

    gcWindow_Shop* shop = nullptr;
};

// The shop of an edition with an ad network, with its button to the offer wall.
class ShopWithOfferwallTest : public ShopTest {
protected:
    const char* shopFile() const override { return "shop_offerwall.xml"; }
};

TEST_F(ShopTest, ShowsEveryTypesOfferWithItsPriceAndTheMoney) {
    gcPlayer* player = addPlayer(420);
    player->health.count = 3;  // two hearts refilling
    player->health.pending = {gcHealth::wallClock(), gcHealth::wallClock() + 1200};
    player->health.refresh();
    openShown("Shop");
    moveTo(700, 700);
    step();
    drawAndKeep("shop-money-edition.png");
    EXPECT_EQ(label(shop->gui, gcWindow_Shop::MONEY_ID), L"420");
    const struct {
        Row row;
        const wchar_t* title;
        const wchar_t* description;
        const wchar_t* price;
        int frame;
    } rows[] = {
        {HINTS, L"Hints", L"Four more hints for the level you are playing.", L"60", 4},  // outside a level
        {REFILL, L"Refill hearts", L"All your hearts back at once, no waiting.", L"120", 0},
        {HEART, L"Extra heart", L"Keep up to 6 hearts.", L"300", 0},
        {MISTAKE, L"Extra mistake", L"Make up to 4 mistakes in a level.", L"250", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(label(item(r.row)->gui, gcPagesItem_Shop::TITLE_ID), r.title);
        EXPECT_EQ(label(item(r.row)->gui, gcPagesItem_Shop::DESCRIPTION_ID), r.description);
        EXPECT_EQ(label(item(r.row)->gui, gcPagesItem_Shop::PRICE_ID), r.price);
        EXPECT_EQ(buyButton(r.row)->state, r.frame);
        EXPECT_EQ(item(r.row)->state, gcPagesItem_Shop::STATE_READY);
    }
    // The money in gold beside the title, the cards sunk into the panel.
    EXPECT_TRUE(ztest::nearColour(pixel(512 - 320 + 8, kRowY[HEART]), shoptest::kBackdrop, 24));
}

TEST_F(ShopTest, BuyingForMoneyPaysGivesTheItemAndMovesToTheNextOffer) {
    gcPlayer* player = addPlayer(300);
    // The lives trophy was earned before, so no reward comes with this heart.
    app->trophyList.find("achievements_txt_lives01_buy_name")->unlocked = true;
    openShown("Shop");
    buy(HEART);
    EXPECT_EQ(money(*player), 0);  // the price was the whole purse
    EXPECT_EQ(player->itemCount("life"), 6);
    EXPECT_NE(std::find(game->commands.begin(), game->commands.end(), "buy|life"), game->commands.end());
    // Everything follows the money at once: the label, the next offer of the type, the buttons.
    EXPECT_EQ(label(shop->gui, gcWindow_Shop::MONEY_ID), L"0");
    EXPECT_EQ(label(item(HEART)->gui, gcPagesItem_Shop::PRICE_ID), L"500");
    EXPECT_EQ(label(item(HEART)->gui, gcPagesItem_Shop::DESCRIPTION_ID), L"Keep up to 7 hearts.");
    for (Row row : {REFILL, HEART, MISTAKE}) EXPECT_EQ(buyButton(row)->state, ZEM::ZC_GUI_BUTTON5::DISABLED) << row;

    // One coin short: the button stays disabled and a click buys nothing.
    player->statistic.setInt("money", 499);
    EXPECT_EQ(buyButton(HEART)->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    buy(HEART);
    EXPECT_EQ(money(*player), 499);
    EXPECT_EQ(player->itemCount("life"), 6);
}

TEST_F(ShopTest, AHeartBoughtForMoneyArrivesAndEarnsTheLivesTrophy) {
    gcPlayer* player = addPlayer(1000);
    player->health.count = 2;
    player->health.pending = {gcHealth::wallClock() - 10, gcHealth::wallClock() + 1190, gcHealth::wallClock() + 2390};
    player->health.refresh();
    ASSERT_TRUE(player->health.refilling);
    openShown("Shop");
    buy(HEART);
    EXPECT_EQ(player->itemCount("life"), 6);
    EXPECT_EQ(player->health.count, 6);  // every heart there is, the new one too
    EXPECT_TRUE(player->health.pending.empty());
    EXPECT_FALSE(player->health.refilling);
    EXPECT_TRUE(app->trophyList.find("achievements_txt_lives01_buy_name")->unlocked);
    EXPECT_GE(money(*player), 700);  // the price paid; the trophy's reward is the game's award
}

TEST_F(ShopTest, RefillingHeartsForMoneyFillsThemUpOnlyWhileTheyRefill) {
    gcPlayer* player = addPlayer(500);
    openShown("Shop");
    EXPECT_EQ(buyButton(REFILL)->state, ZEM::ZC_GUI_BUTTON5::DISABLED);  // all five hearts there
    buy(REFILL);
    EXPECT_EQ(money(*player), 500);

    player->health.lose();
    player->health.lose();
    shop->refresh();
    EXPECT_EQ(buyButton(REFILL)->state, ZEM::ZC_GUI_BUTTON5::NORMAL);
    buy(REFILL);
    EXPECT_EQ(money(*player), 380);
    EXPECT_EQ(player->health.count, 5);
    EXPECT_TRUE(player->health.pending.empty());
    EXPECT_EQ(player->itemCount("life"), 5);      // the maximum stays
    EXPECT_EQ(player->itemCount("life_refill"), 0);  // a negative value leaves the count alone
    EXPECT_FALSE(app->trophyList.find("achievements_txt_lives01_buy_name")->unlocked);
    EXPECT_EQ(buyButton(REFILL)->state, ZEM::ZC_GUI_BUTTON5::DISABLED);  // full again
}

TEST_F(ShopTest, ATypeWithNothingLeftShowsSoldOutAndOnlyTheBuyButtonBuys) {
    gcPlayer* player = addPlayer(5000);
    player->items["error"] = 5;  // the last offer of "error" is owned
    openShown("Shop");
    EXPECT_EQ(item(MISTAKE)->state, gcPagesItem_Shop::STATE_NO_RECORD);
    EXPECT_FALSE(buyButton(MISTAKE)->visible);
    EXPECT_TRUE(item(MISTAKE)->gui->root->findById(gcPagesItem_Shop::NO_OFFER_ID)->visible);
    EXPECT_EQ(label(item(MISTAKE)->gui, gcPagesItem_Shop::DESCRIPTION_ID), L"You already have the most mistakes allowed.");
    EXPECT_EQ(label(item(MISTAKE)->gui, gcPagesItem_Shop::PRICE_ID), L"");
    step();
    drawAndKeep("shop-sold-out.png");

    // The picture, the title and the card's face of a type that has an offer never buy.
    for (int x : {512 - 272, 512 - 150, 512 + 60}) click(x, kRowY[HEART]);
    click(kBuyX, kRowY[MISTAKE]);
    EXPECT_EQ(money(*player), 5000);
    EXPECT_EQ(player->itemCount("life"), 5);
    EXPECT_TRUE(game->commands.empty() || game->commands == std::vector<std::string>{"pause"});
}

TEST_F(ShopTest, ShowingPausesAndAnnouncesAndTheCloseButtonHidesIt) {
    addPlayer(10);
    EventCounter events;
    app->dispatcher.addListener(&events);
    manager->open("Shop", false);
    EXPECT_EQ(game->commands, std::vector<std::string>{"pause"});
    EXPECT_EQ(events.showing, 1);  // at once
    EXPECT_EQ(events.shown, 0);
    openShown("Shop");
    step();
    EXPECT_EQ(events.shown, 1);    // queued to the update after the show
    click(512 + 308, 384 - 268);
    stepUntilClosed("Shop");
    EXPECT_EQ(events.closed, 0);   // no level runs
    EXPECT_EQ(game->commands, std::vector<std::string>{"pause"});
    app->dispatcher.removeListener(&events);
}

TEST_F(ShopTest, InALevelHintsCanBeBoughtAndClosingResumesPlayUnlessThePauseMenuIsOpen) {
    gcPlayer* player = addPlayer(200);
    player->items["hint_start"] = 3;
    game->gameplay.running = true;  // a level runs (the recorded commands change nothing of it)
    EventCounter events;
    app->dispatcher.addListener(&events);
    // A stand-in for the pause menu, which holds the level paused while it is open.
    auto* menu = new ZCWindow_Simple;
    menu->name = "GP_Menu";
    menu->manager = manager;
    manager->loadedWindows.push_back(menu);

    const struct {
        bool pauseMenuOpen;
        std::vector<std::string> commands;
        int closedEvents;
    } cases[] = {
        {false, {"pause", "buy|refill_hint", "resume"}, 1},
        {true, {"pause", "buy|refill_hint"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pauseMenuOpen);
        game->commands.clear();
        events.closed = 0;
        if (c.pauseMenuOpen) manager->open("GP_Menu", true);
        openShown("Shop");
        EXPECT_EQ(buyButton(HINTS)->state, ZEM::ZC_GUI_BUTTON5::NORMAL);  // gameplay-only, in a level
        const int before = money(*player);
        buy(HINTS);
        EXPECT_EQ(money(*player), before - 60);
        EXPECT_EQ(player->itemCount("refill_hint"), 1);
        EXPECT_EQ(item(HINTS)->state, gcPagesItem_Shop::STATE_READY);  // endless: offered again
        click(512 + 308, 384 - 268);
        stepUntilClosed("Shop");
        EXPECT_EQ(game->commands, c.commands);
        EXPECT_EQ(events.closed, c.closedEvents);
        EXPECT_EQ(player->itemCount("refill_hint"), 0);  // given back as the shop closes
    }
    // Without start hints the hint offer stays closed, in a level too.
    player->items["hint_start"] = 0;
    openShown("Shop");
    EXPECT_EQ(buyButton(HINTS)->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    app->dispatcher.removeListener(&events);
}

TEST_F(ShopTest, WithoutAPlayerNothingIsFilledOrBought) {
    openShown("Shop");
    EXPECT_EQ(label(shop->gui, gcWindow_Shop::MONEY_ID), L"0");
    for (Row row : {HINTS, REFILL, HEART, MISTAKE}) EXPECT_EQ(item(row)->state, gcPagesItem_Shop::STATE_NO_RECORD) << row;
    buyStoreItem(app->storeCatalogue.items[2].get());  // a "life" record straight away
    EXPECT_TRUE(game->commands == std::vector<std::string>{"pause"});
}

TEST_F(ShopTest, TheInAppEditionAsksTheBackEndAndPaysNoMoney) {
    gcConfig::instance()->editionMap.setString(gcConfig::EDITION_INAPP, "data/share/main/other inapp.xml");
    ZCInAppStore& store = ZCInAppStore::instance();
    ASSERT_NE(store.backEnd, nullptr);
    store.backEnd->store = &store;
    ZCInAppProduct& product = store.products.emplace_back();
    product.name = "life_6";
    product.productId = "org.nonogram.life_6";
    gcPlayer* player = addPlayer(1000);
    openShown("Shop");
    // Not priced yet: "loading", and the button waits.
    EXPECT_EQ(item(HEART)->state, gcPagesItem_Shop::STATE_LOADING);
    EXPECT_EQ(label(item(HEART)->gui, gcPagesItem_Shop::PRICE_ID), L"Loading...");
    EXPECT_EQ(buyButton(HEART)->state, ZEM::ZC_GUI_BUTTON5::DISABLED);

    product.available = true;
    product.displayPrice = "$0.99";
    shop->refresh();
    EXPECT_EQ(label(item(HEART)->gui, gcPagesItem_Shop::PRICE_ID), L"$0.99");
    EXPECT_EQ(buyButton(HEART)->state, ZEM::ZC_GUI_BUTTON5::NORMAL);
    buy(HEART);
    auto* backEnd = dynamic_cast<ZEM::ZC_IGP_WRAPPER_TEST*>(store.backEnd.get());
    ASSERT_NE(backEnd, nullptr);
    EXPECT_EQ(backEnd->pending(), &product);
    EXPECT_EQ(money(*player), 1000);
    EXPECT_EQ(player->itemCount("life"), 5);  // the purchase notifications apply it, later
    store.products.pop_back();
}

TEST_F(ShopWithOfferwallTest, TheOfferWallClaimsOnePendingOfferPerClickAndEveryButtonHidesIt) {
    addPlayer(0);
    auto* wall = dynamic_cast<gcWindow_Offerwall*>(manager->findLoaded("Offerwall"));
    ASSERT_NE(wall, nullptr);
    openShown("Shop");
    click(512, 384 + 264);  // "Free coins"
    EXPECT_NE(manager->findOpen("Offerwall"), nullptr);
    openShown("Offerwall");
    auto* claim = static_cast<ZEM::ZC_GUI_BUTTON5*>(wall->gui->root->findById(gcWindow_Offerwall::CLAIM_ID));
    EXPECT_EQ(claim->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    step();
    drawAndKeep("shop-offerwall.png");
    // The claim button is disabled: the click lands on the panel, which hides the window too.
    click(512 + 88, 384 + 64);
    EXPECT_TRUE(wall->hiding);
    stepUntilClosed("Offerwall");

    wall->addPendingOffer(ZEM::AD_NETWORK_TAPJOY);
    wall->addPendingOffer(ZEM::AD_NETWORK_SPONSORPAY);
    openShown("Offerwall");
    EXPECT_NE(claim->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    click(512 + 88, 384 + 64);  // the latest offer is claimed
    EXPECT_EQ(wall->pendingOffers, std::vector<ZEM::ZE_AD_NETWORK>{ZEM::AD_NETWORK_TAPJOY});
    stepUntilClosed("Offerwall");
    EXPECT_NE(manager->findOpen("Shop"), nullptr);  // the shop stays below

    openShown("Offerwall");
    EXPECT_NE(claim->state, ZEM::ZC_GUI_BUTTON5::DISABLED);  // one still pending
    click(512 - 88, 384 + 64);                              // the wall itself: no network came up
    stepUntilClosed("Offerwall");
    EXPECT_EQ(wall->pendingOffers.size(), 1u);
}

}  // namespace
