#pragma once
// The pack list "Packs" (_type "TWindow_Pack"): the regular packs, with "Pack_Title" above.
// An open pack that is not locked becomes the current pack and its levels show; a locked pack
// (open or not) is offered for sale in "confirm_pack_buy", for money or, in the free edition,
// by an in-app purchase; a closed pack that cannot be bought shows "confirm_pack_is_close".
//
// Each pack's item (the pack's item file) names widgets of its GUI by property:
//   "gui_open", "gui_close"  shown when the pack is open, respectively not open
//   "gui_active"             the marker of the newest open pack (the last before the first closed)
//   "gui_score"              a label: the stars won of the most there are ("7/30")
//   "gui_required"           a label: the stars that open it ("condition_to_pass")
// and its sale by "price" (money) and "inapp" (the in-app product's name).
#include <string>

#include "game/screens/browse/gcWindow_PackList.h"

class ZCPack;

class gcWindow_Pack : public gcWindow_PackList {
public:
    static constexpr const char* TYPE = "TWindow_Pack";

    gcWindow_Pack();

    // Opens "Pack_Title" and marks the packs.
    void onBeforeShow() override;
    void refresh() override { refreshItems(); }
    // The open, closed and newest marks, the stars won on open packs and the stars needed on
    // closed ones, from the packs' present state.
    void refreshItems();

    void onItemClicked(ZCPagesItem* item) override;
    // The money dialog's answer: 1 buys the chosen pack when the player has the money (else
    // "confirm_pack_buy_dont_have_money"), 0 asks the offer wall's network, -1 nothing.
    void onBuyPackAnswer(int answer);
    // The in-app dialog's answer: 1 asks the purchase back-end for the pack's product, -1 runs
    // its extra action, 0 nothing.
    void onBuyPackInAppAnswer(int answer);

    // The name of the pack clicked last.
    std::string chosenPack;

private:
    // The chosen pack, a regular one before a tutorial one; null when none has the name.
    ZCPack* findChosenPack() const;
};

// The creator of "TWindow_Pack", and its entry in gWindowTypes (done by a static initialiser).
ZCWindow* createPackWindow();
bool registerPackWindow();
