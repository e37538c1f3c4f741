// The game's purchases, ads and option events over the shipped content: a test purchase that
// arrives after two seconds, the effect of each kind of product (once, also without a confirm
// dialog and at exit), the failure dialog, ad rewards and the sound under full-screen ads, the
// ad queues without networks, and the volumes without a player.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gListener.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "tests/game/app/game/LoadedGameFixture.h"

using gametest::LoadedGameTest;
using gametest::RecordingWindow;

namespace {

const char* const kInappFile = "data/share/main/other inapp.xml";

ZCInAppProduct product(const std::string& name) {
    ZCInAppProduct p;
    p.name = name;
    p.productId = "org.nonogram.test." + name;
    return p;
}

// The items the puzzle screen was told were bought ("gameplay::buy::<item>").
struct BoughtListener : ZEM::gListener {
    std::vector<std::string> items;
    BoughtListener() {
        registerHandler(EVENT_ITEM_BOUGHT, this, +[](void* self, std::string item) {
            static_cast<BoughtListener*>(self)->items.push_back(item);
        });
    }
};

class PurchasesTest : public LoadedGameTest {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        m_productsBefore = ZCInAppStore::instance().products.size();
        app->dispatcher.addListener(&bought);
    }
    void TearDown() override {
        if (!shutDown) app->dispatcher.removeListener(&bought);  // else it went with the game
        ZCInAppStore& store = ZCInAppStore::instance();
        store.delegate = nullptr;
        store.products.resize(m_productsBefore);
        LoadedGameTest::TearDown();
    }
    // The success dialog's "yes" (its OK button).
    void confirm() {
        auto* dialog = dynamic_cast<ZCWindow_Confirm*>(app->windowManager->findOpen("purchase_success"));
        ASSERT_NE(dialog, nullptr);
        dialog->onControl(ZCWindow_Confirm::YES_ID);
    }
    // The current player as players.xml has it now.
    pugi::xml_node savedPlayer(pugi::xml_document& document) const {
        if (!document.load_file((userFolder() / "players.xml").c_str())) return {};
        return document.document_element().child("player");
    }

    BoughtListener bought;

private:
    std::size_t m_productsBefore = 0;
};

}  // namespace

TEST_F(PurchasesTest, AnInAppTestPurchaseArrivesAfterTwoSecondsAndTakesEffectWhenConfirmed) {
    config->editionMap.setString(gcConfig::EDITION_INAPP, kInappFile);
    loadContent();
    gcPlayer* player = playAs(L"Anna");
    ASSERT_NE(player, nullptr);
    player->health.lose();
    player->health.lose();
    ASSERT_EQ(player->health.count, 3);

    ZCInAppStore& store = ZCInAppStore::instance();
    ASSERT_EQ(store.delegate, game);
    ZCInAppProduct* refill = store.findByName("life_refill");
    ASSERT_NE(refill, nullptr);
    store.backEnd->purchase(refill->productId);
    EXPECT_TRUE(game->purchaseRunning);
    runFor(1.9);
    EXPECT_TRUE(game->purchaseRunning);
    EXPECT_FALSE(isOpen("purchase_success"));
    runFor(0.2);
    EXPECT_FALSE(game->purchaseRunning);
    EXPECT_TRUE(isOpen("purchase_success"));
    EXPECT_FALSE(isOpen("purchase_fail"));
    // Paid and saved at once; the hearts come with the player's answer.
    EXPECT_EQ(player->health.count, 3);
    EXPECT_TRUE(player->inappBought);
    pugi::xml_document saved;
    EXPECT_STREQ(savedPlayer(saved).attribute("inapp_bought").value(), "true");

    runFor(0.5);  // the dialog's fade
    confirm();
    EXPECT_EQ(player->health.count, 5);
    EXPECT_EQ(player->itemCount("life"), 5);  // a refill leaves the most hearts as they were
    EXPECT_TRUE(player->health.pending.empty());
    EXPECT_STREQ(savedPlayer(saved).child("health").attribute("count").value(), "5");
}

TEST_F(PurchasesTest, EachKindOfProductHasItsEffectOnceConfirmed) {
    loadContent();
    const struct {
        const char* product;
        int ownedLifeBefore;
        int life, hearts, error, money;
        std::vector<std::string> toPuzzle;  // the items the puzzle screen hears bought
    } cases[] = {
        // A refill fills the hearts; the most hearts stay.
        {"life_refill", 5, 5, 5, 3, 0, {}},
        // More hearts: the store's next "life" offer (6), full, and the trophy for 6 pays 50.
        {"life_6", 5, 6, 6, 3, 50, {}},
        // Every "life" offer bought already: nothing changes.
        {"life_9", 8, 8, 3, 3, 0, {}},
        // More mistakes allowed: the next "error" offer (4), also in the running level.
        {"error_4", 5, 5, 3, 4, 0, {"error"}},
        // The second chance: the level goes on, and one heart comes back.
        {"second_chance", 5, 5, 4, 3, 0, {"secondchance"}},
        {"mystery", 5, 5, 3, 3, 0, {}},
    };
    RecordingWindow* shop = standIn("Shop");
    int player = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        // Every trophy starts locked again for the new player.
        gcPlayer* anna = playAs(L"Anna" + std::to_wstring(++player));
        ASSERT_NE(anna, nullptr);
        anna->items["life"] = c.ownedLifeBefore;
        anna->health.count = 5;
        anna->health.lose();
        anna->health.lose();
        ZCInAppProduct item = product(c.product);
        game->onPurchaseSucceeded(&item);
        game->onPurchaseFinished(nullptr, true);
        EXPECT_EQ(anna->health.count, 3);  // nothing before the answer
        const int refreshes = shop->refreshes;
        bought.items.clear();
        confirm();
        EXPECT_EQ(bought.items, c.toPuzzle);
        EXPECT_EQ(anna->itemCount("life"), c.life);
        EXPECT_EQ(anna->health.count, c.hearts);
        EXPECT_EQ(anna->itemCount("error"), c.error);
        EXPECT_EQ(anna->statistic.find("money")->intValue, c.money);
        EXPECT_EQ(shop->refreshes, refreshes + 1);
        // Answered twice, or the game closing: it does not take effect again.
        game->onPurchaseConfirmed(1);
        game->applyUnconfirmedPurchase();
        EXPECT_EQ(anna->health.count, c.hearts);
        runFor(1.0);  // the dialog has gone
    }
}

TEST_F(PurchasesTest, ABoughtPackIsUnlockedAndOpenedOnlyWhenTheEditionSaysSo) {
    loadContent();
    ASSERT_NE(playAs(L"Anna"), nullptr);
    std::deque<ZCPack>& packs = app->packRegistry.category(ZCPackRegistry::CATEGORY_PACK);
    ASSERT_GE(packs.size(), 4u);
    for (ZCPack* pack : {&packs[1], &packs[2]}) pack->properties.setString("inapp", "pack_bundle");
    RecordingWindow* packList = standIn("Packs");
    auto flag = [](ZCPagesItem& item, const char* key) { return item.properties.find(key)->intValue != 0; };

    for (int immediately : {0, 1}) {
        SCOPED_TRACE(immediately);
        config->editionMap.setString(gcConfig::EDITION_UNLOCK_PACK_IMMEDIATELY, std::to_string(immediately));
        for (ZCPack& pack : packs) pack.properties.setBool("is_lock", true);
        ZCInAppProduct bundle = product("pack_bundle");
        game->onPurchaseSucceeded(&bundle);
        game->onPurchaseFinished(nullptr, true);
        confirm();
        for (std::size_t i : {1u, 2u}) {
            EXPECT_FALSE(flag(packs[i], "is_lock"));
            EXPECT_EQ(flag(packs[i], "is_open"), immediately == 1);
            EXPECT_EQ(flag(*packs[i].firstLevel(), "is_open"), immediately == 1);
        }
        EXPECT_TRUE(flag(packs[3], "is_lock"));  // another product
        EXPECT_FALSE(flag(packs[3], "is_open"));
        runFor(1.0);
    }
    // Each purchase refreshes every window, then the pack list once more for its packs.
    EXPECT_EQ(packList->refreshes, 4);
}

TEST_F(PurchasesTest, WithoutAConfirmDialogTheProductTakesEffectAtOnce) {
    loadContent();
    for (const bool standInDialog : {false, true}) {
        SCOPED_TRACE(standInDialog);
        if (standInDialog)
            standIn("purchase_success");  // a window of another kind
        else
            removeWindow("purchase_success");
        gcPlayer* player = playAs(standInDialog ? L"Ben" : L"Anna");
        player->health.lose();
        player->health.lose();
        ZCInAppProduct chance = product("second_chance");
        game->onPurchaseSucceeded(&chance);
        EXPECT_EQ(player->health.count, 4);
        game->onPurchaseConfirmed(1);
        game->applyUnconfirmedPurchase();
        EXPECT_EQ(player->health.count, 4);
    }
}

TEST_F(PurchasesTest, AProductNotConfirmedBeforeTheGameClosesIsSavedWithIt) {
    loadContent();
    gcPlayer* player = playAs(L"Anna");
    player->health.lose();
    player->health.lose();
    ZCInAppProduct chance = product("second_chance");
    game->onPurchaseSucceeded(&chance);
    game->onPurchaseFinished(nullptr, true);
    ASSERT_TRUE(isOpen("purchase_success"));
    EXPECT_EQ(player->health.count, 3);
    bought.items.clear();
    shutdownGame();
    EXPECT_TRUE(bought.items.empty());  // the level closes with the game: only the heart stays
    pugi::xml_document saved;
    EXPECT_STREQ(savedPlayer(saved).child("health").attribute("count").value(), "4");
}

TEST_F(PurchasesTest, AProductStillWaitingForItsAnswerTakesEffectBeforeTheNext) {
    loadContent();
    gcPlayer* player = playAs(L"Anna");
    player->health.lose();
    player->health.lose();
    ZCInAppProduct first = product("second_chance"), second = product("error_4");
    game->onPurchaseSucceeded(&first);
    game->onPurchaseSucceeded(&second);
    EXPECT_EQ(player->health.count, 4);
    EXPECT_EQ(player->itemCount("error"), 3);
    confirm();
    EXPECT_EQ(player->itemCount("error"), 4);
    EXPECT_EQ(player->health.count, 4);
}

TEST_F(PurchasesTest, OnlyAPurchaseThatDidNotSucceedOpensTheFailureDialog) {
    config->editionMap.setString(gcConfig::EDITION_INAPP, kInappFile);
    loadContent();
    ASSERT_NE(playAs(L"Anna"), nullptr);
    game->onPurchaseStarted();
    game->onPurchaseFinished(nullptr, false);
    EXPECT_TRUE(isOpen("purchase_fail"));
    EXPECT_FALSE(isOpen("purchase_success"));
    runFor(0.5);
    auto* dialog = dynamic_cast<ZCWindow_Confirm*>(app->windowManager->findOpen("purchase_fail"));
    ASSERT_NE(dialog, nullptr);
    dialog->onControl(ZCWindow_Confirm::YES_ID);  // OK closes it
    runFor(0.5);
    EXPECT_FALSE(isOpen("purchase_fail"));

    // A product the store does not have: no purchase starts at all.
    ZCInAppStore::instance().backEnd->purchase("org.nonogram.no_such_product");
    EXPECT_FALSE(game->purchaseRunning);
    runFor(2.5);
    EXPECT_FALSE(isOpen("purchase_success"));
    EXPECT_FALSE(isOpen("purchase_fail"));
}

TEST_F(PurchasesTest, AFailedSecondChanceIsOfferedAgainBeforeTheFailureIsShown) {
    loadContent();
    ASSERT_NE(playAs(L"Anna"), nullptr);
    ZCWindow* offer = createConfirmWindow();
    offer->name = "Confirm_SecondChance";
    offer->manager = app->windowManager;
    app->windowManager->loadedWindows.push_back(offer);
    ZCInAppProduct other = product("error_4"), chance = product("second_chance");
    for (ZCInAppProduct* failed : {&other, &chance}) {
        SCOPED_TRACE(failed->name);
        game->onPurchaseStarted();
        game->onPurchaseFinished(failed, false);
        EXPECT_EQ(offer->showing, failed == &chance);
        EXPECT_TRUE(isOpen("purchase_fail"));
        runFor(1.0);
        game->hideOpenWindow("purchase_fail", true);
        runFor(0.1);
    }
}

TEST_F(PurchasesTest, AdRewardsAreMoneyAndAFullScreenAdSilencesTheGameUntilItCloses) {
    loadContent();
    game->onAdReward(40, 0);  // no player: nothing to pay
    gcPlayer* player = playAs(L"Anna");
    game->onAdReward(40, 0);
    game->onAdReward(25, 0);
    EXPECT_EQ(player->statistic.find("money")->intValue, 65);
    EXPECT_EQ(player->statistic.find("money_max")->intValue, 65);
    pugi::xml_document saved;
    ASSERT_TRUE(savedPlayer(saved));

    ZCSoundGroup* music = app->soundBank.findGroup("music");
    ZCSoundGroup* sounds = app->soundBank.findGroup("sounds");
    ASSERT_TRUE(music && sounds);
    game->onFullscreenAdShown(0);
    EXPECT_EQ(music->volume(), 0.0f);
    EXPECT_EQ(sounds->volume(), 0.0f);
    game->onFullscreenAdClosed(ZEM::AD_NETWORK_CHARTBOOST);
    EXPECT_FLOAT_EQ(music->volume(), player->musicVolume);
    EXPECT_FLOAT_EQ(sounds->volume(), player->soundVolume);
}

TEST_F(PurchasesTest, WithoutAdNetworksTheAdQueuesStayEmptyOnEveryPlatform) {
    loadContent();
    config->editionMap.setString(gcConfig::EDITION_FREE, "1");
    ASSERT_NE(playAs(L"Anna"), nullptr);
    game->runAdPlacement("from_levels_to_packs");  // before the game service answered
    game->onGameCenterAnswer();
    EXPECT_TRUE(game->gameServiceAnswered);
    for (const char* platform : {"O", "I", "A"}) {
        SCOPED_TRACE(platform);
        config->editionMap.setString(gcConfig::EDITION_PLATFORM, platform);
        // A banner network that did not come up is dropped, never asked, at every screen switch.
        for (int i = 0; i < 3; ++i) game->showBanner();
        EXPECT_TRUE(game->bannerQueue.empty());
        for (const char* placement : {"start_game", "finish_window", "from_game_to_menu"}) game->runAdPlacement(placement);
        EXPECT_TRUE(game->interstitialQueue.empty());
        game->onAdReady(ZEM::AD_NETWORK_ADMOB, 0, 0);  // a network that is not there shows nothing
        game->hideBanners();
        game->prepareAdColony();
    }
    config->editionMap.setString(gcConfig::EDITION_PLATFORM, "O");
}

TEST_F(PurchasesTest, OffersAreRecordedByTheOfferWall) {
    loadContent();
    game->onOfferwallAvailability(ZEM::AD_NETWORK_TAPJOY, 0);  // no offer wall: nothing
    RecordingWindow* wall = standIn("Offerwall");
    game->onOfferwallAvailability(ZEM::AD_NETWORK_TAPJOY, 0);
    game->onOfferwallAvailability(ZEM::AD_NETWORK_SPONSORPAY, 0);
    EXPECT_EQ(wall->offers, (std::vector<ZEM::ZE_AD_NETWORK>{ZEM::AD_NETWORK_TAPJOY, ZEM::AD_NETWORK_SPONSORPAY}));
}

TEST_F(PurchasesTest, WithoutAPlayerTheVolumesAreTheTemplatesAndADefaultPlayerCanBeMade) {
    loadContent();
    ZCSoundGroup* music = app->soundBank.findGroup("music");
    ZCSoundGroup* sounds = app->soundBank.findGroup("sounds");
    ASSERT_TRUE(music && sounds);
    music->setVolume(0.1f);
    sounds->setVolume(0.1f);
    app->dispatcher.post(EVENT_MUSIC_VOLUME_CHANGED);
    EXPECT_FLOAT_EQ(music->volume(), game->playerTemplate.musicVolume);
    EXPECT_FLOAT_EQ(sounds->volume(), 0.1f);
    app->dispatcher.post(EVENT_SOUND_VOLUME_CHANGED);
    EXPECT_FLOAT_EQ(sounds->volume(), game->playerTemplate.soundVolume);

    ZCPlayerManager& manager = app->playerManager;
    game->playersLoaded(&manager);  // the edition makes none
    EXPECT_TRUE(manager.players.empty());
    config->editionMap.setString(gcConfig::EDITION_DEFAULT_PLAYER, "1");
    game->playersLoaded(&manager);
    ASSERT_EQ(manager.players.size(), 1u);
    EXPECT_EQ(manager.players[0]->name, L"player");
    EXPECT_EQ(manager.current, manager.players[0]);
    game->playersLoaded(&manager);
    EXPECT_EQ(manager.players.size(), 1u);
}
