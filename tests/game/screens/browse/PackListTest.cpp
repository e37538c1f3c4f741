// The pack list and the tutorial-pack list: their packs, the marks and counts on the cards, the
// choice of a pack, and buying one for money.
#include "tests/game/screens/browse/BrowseScene.h"

#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "game/screens/browse/gcWindow_Pack.h"
#include "game/screens/browse/gcWindow_PackTutorial.h"

namespace {

using namespace btest;

// Ids of the shipped pack cards (each pack's main/pack.xml).
constexpr int kOpenMark = 10, kScore = 11, kClosedMark = 20, kRequired = 22, kMarker = 30;

// A missing widget and a widget of another type both give "(none)", so a wrong id fails as a
// readable text mismatch instead of a null access. The item's GUI itself must already be loaded,
// since its root is used unchecked.
std::wstring labelText(const ZCPagesItem& item, int id) {
    const auto* label = dynamic_cast<const ZEM::ZC_GUI_WLABEL*>(item.gui->root->findById(id));
    return label ? label->text : L"(none)";
}

class PackListTest : public BrowseScene {
protected:
    gcWindow_Pack* packs() { return loaded<gcWindow_Pack>("Packs"); }
    // Opens the packs 0 to n - 1 (their first level), closes the others.
    void openFirstPacks(int n) {
        // Writes is_open both ways, so nothing carries over from an earlier call. With n = 2,
        // packs 0 and 1 open and the rest close, each together with its first level. is_lock stays
        // as it was, and the cards show the change only after a refresh() or a new show.
        auto& regular = app->packRegistry.category(ZCPackRegistry::CATEGORY_PACK);
        for (int i = 0; i < static_cast<int>(regular.size()); ++i) {
            regular[i].properties.setBool("is_open", i < n);
            regular[i].firstLevel()->properties.setBool("is_open", i < n);
        }
    }
    // Reads the text from the loaded dialog whether or not it is open, so callers check isOpen()
    // separately.
    std::wstring message(const std::string& dialog) {
        auto* confirm = loaded<ZCWindow_Confirm>(dialog);
        return confirm && confirm->messageLabel ? confirm->messageLabel->text : L"(none)";
    }
};

TEST_F(PackListTest, EachListHoldsItsCategoryInRegistryOrderWithItsPager) {
    const struct {
        const char* window;
        int category;
    } lists[] = {{"Packs", ZCPackRegistry::CATEGORY_PACK}, {"Tutorial", ZCPackRegistry::CATEGORY_TUTORIAL}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.window);
        // Both windows are reached through their shared list class; the cast gives null for a
        // window of another class, hence the assertion before any use.
        auto* window = loaded<gcWindow_PackList>(list.window);
        ASSERT_NE(window, nullptr);
        const auto& expected = app->packRegistry.category(list.category);
        ASSERT_EQ(window->packs.items.size(), expected.size());
        // Compares addresses: the list points at the registry's own packs, so a property set
        // through pack(i) is what the card reads.
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(window->packs.items[i], &expected[i]);
        // Hanging under the window's live transform makes the cards move with the window, which is
        // why centreOf() is right only once the window rests.
        EXPECT_EQ(window->packs.transform.parent, window->liveTransform);
        ASSERT_NE(window->packs.pager, nullptr);
        EXPECT_EQ(window->packs.pager->event.id, 7);
        // One page only: the pager stays hidden; no swiping on the desktop.
        EXPECT_FALSE(window->packs.pager->visible);
        EXPECT_FALSE(window->packs.slideEffect.enabled);
    }
    // The tests below index packs 0 to 4 directly and rely on this count.
    EXPECT_EQ(app->packRegistry.category(ZCPackRegistry::CATEGORY_PACK).size(), 5u);
}

TEST_F(PackListTest, TheMarkerStandsOnTheLastOpenPackBeforeTheFirstClosedOne) {
    const struct {
        int open;
        // With three open, pack 2 is the last before closed pack 3. With all five open there is no
        // closed pack to stand before, and with none open there is no open pack to stand on, so
        // neither case has a marker.
        int marked;  // -1: none
    } cases[] = {{3, 2}, {1, 0}, {5, -1}, {0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.open);
        openFirstPacks(c.open);
        // The window is never opened here: refresh() alone has to carry the new properties to the
        // cards.
        packs()->refresh();
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(shown(pack(i), kMarker), i == c.marked) << i;
            EXPECT_EQ(shown(pack(i), kOpenMark), i < c.open) << i;
            EXPECT_EQ(shown(pack(i), kClosedMark), i >= c.open) << i;
        }
    }
}

TEST_F(PackListTest, OpenPacksCountTheirStarsAndClosedOnesNameTheStarsNeeded) {
    openFirstPacks(2);
    // pack_2 has seven levels: two stars on one, three on another.
    pack(1).level(0)->properties.setUInt("stars", 2);
    pack(1).level(3)->properties.setUInt("stars", 3);
    // No refresh() is called, so the show itself must bring the labels up to date with the stars
    // set above.
    openShown("Packs");
    // Stars won over three per level: 2 + 3 = 5 of 7 * 3 = 21.
    EXPECT_EQ(labelText(pack(1), kScore), L"5/21");
    EXPECT_EQ(labelText(pack(0), kScore), L"0/12");
    EXPECT_EQ(labelText(pack(2), kRequired), L"18");
    EXPECT_EQ(labelText(pack(4), kRequired), L"48");
    EXPECT_TRUE(isOpen("Pack_Title"));
    drawAndKeep("browse-packs");
    // The open cards stand on the backdrop in the panel colour; the marker ring is accent.
    const auto [x, y] = centreOf(pack(1));
    EXPECT_TRUE(nearColour(pixel(x, y + 40), kPanel, 8));
    const auto [mx, my] = centreOf(pack(1));
    // Pack 1 carries the marker because it is the last open pack before closed pack 2.
    EXPECT_TRUE(nearColour(pixel(mx - 116, my), kAccent, 40));
    EXPECT_TRUE(nearColour(pixel(512, 40), kBackdrop));
}

TEST_F(PackListTest, AnOpenPackShowsItsLevelsAndALockedOneIsOfferedForItsPrice) {
    openShown("Packs");
    clickItem(pack(0));
    EXPECT_EQ(app->packRegistry.currentPack, &pack(0));
    EXPECT_EQ(packs()->chosenPack, "pack_1");
    EXPECT_TRUE(packs()->hiding);

    // The choice of pack 0 set the list hiding; that has to end before the list is shown again.
    settle();
    openShown("Packs");
    clickItem(pack(1));  // closed and locked: for sale
    // Offering a pack does not select it: the current pack is still the one entered before.
    EXPECT_EQ(app->packRegistry.currentPack, &pack(0));
    EXPECT_TRUE(isOpen("confirm_pack_buy"));
    EXPECT_EQ(message("confirm_pack_buy"), L"Unlock it now for 250 coins?");
    settle();
    drawAndKeep("browse-pack-buy");
}

TEST_F(PackListTest, APackThatIsOpenButLockedIsOfferedAndAClosedFreeOneIsRefused) {
    // is_open and is_lock are independent. The lock decides first: a locked pack is offered even
    // when open, while an unlocked but closed one gets the refusal.
    pack(2).properties.setBool("is_open", true);  // open by stars, not yet unlocked
    pack(3).properties.setBool("is_lock", false);  // closed, nothing to buy
    openShown("Packs");
    clickItem(pack(2));
    EXPECT_TRUE(isOpen("confirm_pack_buy"));
    EXPECT_EQ(message("confirm_pack_buy"), L"Unlock it now for 500 coins?");
    EXPECT_FALSE(packs()->hiding);
    // The question is closed first, so the last check proves that the click on pack 3 did not
    // bring it back.
    loaded("confirm_pack_buy")->hide(true);
    settle();
    clickItem(pack(3));
    EXPECT_TRUE(isOpen("confirm_pack_is_close"));
    EXPECT_FALSE(isOpen("confirm_pack_buy"));
}

TEST_F(PackListTest, BuyingWithMoneyUnlocksThePackOnlyWhenThePlayerHasTheMoney) {
    const struct {
        int money;
        int answer;
        bool bought;
        bool noMoneyShown;
    } cases[] = {
        {250, 1, true, false},  // exactly the price: leaves 0
        {400, 1, true, false},
        {249, 1, false, true},
        {400, -1, false, false},  // no
        {400, 0, false, false},   // cancel: the offer wall, which no network gives here
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " " << c.answer);
        // Returns the packs to the player's recorded progress, so the pack bought in the previous
        // case is locked and for sale again.
        app->packRegistry.applyProgress(player);
        player->statistic.setInt("money", c.money);
        openShown("Packs");
        clickItem(pack(1));
        settle();
        auto* confirm = loaded<ZCWindow_Confirm>("confirm_pack_buy");
        ASSERT_TRUE(isOpen("confirm_pack_buy"));
        // Maps the answer to the dialog's button id: 1 (yes) to 3, -1 (no) to 4, 0 (cancel) to 5.
        confirm->onControl(c.answer == 1 ? 3 : c.answer == -1 ? 4 : 5);
        // The price is 250, so 400 leaves 150 and 249 stays untouched.
        EXPECT_EQ(money(), c.bought ? c.money - 250 : c.money);
        EXPECT_EQ(pack(1).properties.find("is_lock")->intValue, c.bought ? 0 : 1);
        EXPECT_EQ(pack(1).properties.find("is_open")->intValue, c.bought ? 1 : 0);
        // Buying opens the first level too, so the pack has something to play at once.
        EXPECT_EQ(pack(1).firstLevel()->properties.find("is_open")->intValue, c.bought ? 1 : 0);
        EXPECT_EQ(isOpen("confirm_pack_buy_dont_have_money"), c.noMoneyShown);
        // The list shows the bought pack open at once.
        EXPECT_EQ(shown(pack(1), kOpenMark), c.bought);
        // Which dialogs are still open differs by case, so each is looked up first. Everything is
        // hidden and settled before the next case opens the list afresh.
        for (const char* dialog : {"confirm_pack_buy", "confirm_pack_buy_dont_have_money"})
            if (ZCWindow* open = manager->findOpen(dialog)) open->hide(true);
        if (ZCWindow* open = manager->findOpen("Packs")) open->hide(true);
        settle();
    }
}

TEST_F(PackListTest, WithoutAPlayerNothingIsBought) {
    // Only the current player is cleared; the player stays in the manager's list, which the
    // context releases in TearDown.
    app->playerManager.current = nullptr;
    openShown("Packs");
    clickItem(pack(1));
    // Gives the "yes" directly to the handler, without going through the dialog's button.
    packs()->onBuyPackAnswer(1);
    EXPECT_EQ(pack(1).properties.find("is_lock")->intValue, 1);
    EXPECT_FALSE(isOpen("confirm_pack_buy_dont_have_money"));
}

TEST_F(PackListTest, TheFreeEditionOffersPacksByInAppPurchaseAndNamesTheStarsWhenPacksOpenByStars) {
    // Set before the list opens and the question is built. The map belongs to the process's
    // configuration, and TearDown empties it again.
    config->editionMap.setInt(gcConfig::EDITION_FREE, 1);
    openShown("Packs");
    clickItem(pack(4));
    // 48 is the star count on pack 4's closed card, filled into the same text that otherwise names
    // the price.
    EXPECT_EQ(message("confirm_pack_buy"), L"Unlock it now for 48 coins?");
    // The in-app answer hook: the pack names no product, so nothing is bought.
    loaded<ZCWindow_Confirm>("confirm_pack_buy")->onControl(3);
    EXPECT_EQ(pack(4).properties.find("is_lock")->intValue, 1);
    EXPECT_FALSE(isOpen("confirm_pack_buy_dont_have_money"));
}

TEST_F(PackListTest, ATutorialPackIsAlwaysEntered) {
    auto* tutorial = loaded<gcWindow_PackTutorial>("Tutorial");
    // No hearts left: entering a tutorial pack must not depend on them.
    player->health.count = 0;
    openShown("Tutorial");
    EXPECT_TRUE(isOpen("Tutorial_Title"));
    drawAndKeep("browse-tutorial");
    clickItem(pack(0, ZCPackRegistry::CATEGORY_TUTORIAL));
    EXPECT_EQ(app->packRegistry.currentPack, &pack(0, ZCPackRegistry::CATEGORY_TUTORIAL));
    EXPECT_TRUE(tutorial->hiding);
    settle();
    // The title window goes away together with the list.
    EXPECT_FALSE(isOpen("Tutorial_Title"));
}

}  // namespace
