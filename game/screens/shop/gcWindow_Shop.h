#pragma once
// The shop ("GG_WINDOW_SHOP", window "Shop"): a paged list of shop items (gcPagesItem_Shop), one
// per store item type, read from the pages file that the window element's child
//   <gPages file="data/share/main/other shop_pages.xml"/>
// names, beside the player's money. GUI ids: 1 closes, 2 shows the money, 7 (in-app editions
// only) asks the purchase back-end for its extra action, 9 opens "Offerwall".
//
// Showing it pauses a running level ("gameplay::pause") and announces EVENT_SHOP_SHOWING at once
// and EVENT_SHOP_SHOWN queued; hiding it during a level resumes play and queues
// EVENT_SHOP_CLOSED, unless the pause menu "GP_Menu" is open (which keeps the level paused).
// Hiding it in a level also gives back the "refill_hint" the player owns, so the hint offer is
// there again next time. The list and the money follow every change of the player's "money".
#include <string>

#include "engine/core/events/gListener.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZIPagesDelegate.h"
#include "engine/gui/windows/ZCWindow.h"

class ZCProperty;
namespace ZEM {
class gDispatcher;
}

class gcWindow_Shop : public ZCWindow, public ZIPagesDelegate, public ZEM::gListener {
public:
    static constexpr const char* TYPE = "GG_WINDOW_SHOP";
    static constexpr int CLOSE_ID = 1, MONEY_ID = 2, EXTRA_ACTION_ID = 7, OFFERWALL_ID = 9;

    // Hears EVENT_PROPERTY_CHANGED and joins the application's dispatcher.
    gcWindow_Shop();
    // Leaves the dispatcher; the list leaves the content objects before the window goes.
    ~gcWindow_Shop() override;

    void onLoad(const pugi::xml_node& element) override;
    void onBeforeShow() override;
    void onShown() override;
    void onHidden() override;
    void refresh() override;
    void onControl(int id) override;

    ZCPagesItem* createItem(const pugi::xml_node& element, int index) override;
    // The item's buy button: the player's current offer of its type is bought.
    void onItemClicked(ZCPagesItem* item) override;

    // The money label and every item again, with the buy buttons of the money edition set by
    // what the player can pay; nothing without a current player.
    void refreshItems();
    // A change of the statistic "money" refreshes the shop.
    void onPropertyChanged(const std::string& key, ZCProperty* property);

    ZCPages pages;

private:
    ZEM::gDispatcher* m_dispatcher = nullptr;  // the one joined at construction
};

// The creator of "GG_WINDOW_SHOP"; entered into gWindowTypes by a static initialiser.
ZCWindow* createShopWindow();
