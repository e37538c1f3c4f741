#pragma once
// One item of the shop's list: the next offer of one store item type (the item element's
// "type", a store item name) with its title, description, price and picture, and a buy button
// that is enabled only when the offer can be bought now. The shop's pages file:
//   <item type="life" gameplayonly="0" size="640 96"> <GUI>...</GUI> </item>
// Item GUI ids: 1 the buy button (BUTTON5), 2 the title (the type's text in the string table),
// 3 the description (its own text is the description shown when there is no offer), 4 the price,
// 5 the picture (IMAGE; its own file is the picture shown when there is no offer), 6 the element
// shown instead of the buy button when the type has no offer left. A gameplay-only item can be
// bought only while a level runs.
//
// The offer is looked up again at every reload (MSG_RELOAD), so an item moves on to the next
// offer of its type once the player owns the current one.
#include <string>

#include "engine/gui/pages/ZCPagesItem.h"

class ZCStoreItem;

class gcPagesItem_Shop : public ZCPagesItem {
public:
    enum State : int { STATE_READY = 0, STATE_LOADING = 1, STATE_NO_RECORD = 2 };
    static constexpr int BUY_ID = 1, TITLE_ID = 2, DESCRIPTION_ID = 3, PRICE_ID = 4, PICTURE_ID = 5,
                         NO_OFFER_ID = 6;

    // Reads the item element (GUI, size, properties, type, gameplay-only flag), keeps the
    // description and picture of its GUI as the defaults, then loads the offer.
    gcPagesItem_Shop(const pugi::xml_node& element, int index, ZCStringTable* strings);

    // Fills the GUI with the offer and loads its resources, once until released.
    void prepareGui() override;
    void releaseGui() override;
    // Only a click of the buy button (id 1) counts as a click of the item.
    int hitTest(int button) override;
    // The offer looked up again; a prepared GUI is released and prepared again so that the new
    // picture takes effect.
    void reload() override;

    // The current player's next offer of the type into the texts, the GUI and the state.
    void loadRecord();
    // Element 6 only for no offer; the buy button hidden then, else shown and following the
    // buy button rule (with false while an in-app price is loading).
    void setState(int newState);
    // Enabled (frame 0) only with `affordable`, an offer, outside gameplay-only or in a level,
    // and for "refill_hint" while the level gives start hints, for "life_refill" while hearts
    // refill; otherwise disabled (frame 4). Nothing without a GUI, a current player or button 1.
    void updateBuyButton(bool affordable);
    std::string itemType() const { return type; }

    std::string type;
    bool gameplayOnly = false;
    std::wstring defaultDescription;
    std::string defaultPicture;
    std::wstring description;
    int price = 0;
    std::string priceText;
    std::string picture;
    bool hasRecord = true;
    bool guiPrepared = false;
    int state = STATE_READY;

private:
    // Labels 2 to 4 and image 5 from the texts; missing or other widgets are skipped.
    void fillGui();
};
