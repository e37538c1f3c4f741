#pragma once
// The offer wall ("GG_WINDOW_OFFERWALL", window "Offerwall"), opened from the shop: button 2 asks
// the offer-wall network (SponsorPay) to show its wall, button 3 claims the offers of the network
// that reported one last. The game tells it about available offers (gcPendingOffers); they stay
// pending while the window is hidden, one is used up per claim. Every click hides the window.
#include <vector>

#include "engine/gamedata/ads/ZE_AD_NETWORK.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/game/gcPendingOffers.h"

class gcWindow_Offerwall : public ZCWindow, public gcPendingOffers {
public:
    static constexpr const char* TYPE = "GG_WINDOW_OFFERWALL";
    static constexpr int SHOW_ID = 2, CLAIM_ID = 3;

    // Remembers the network and enables the claim button.
    void addPendingOffer(ZEM::ZE_AD_NETWORK network) override;

    // The claim button is enabled only with offers pending.
    void onBeforeShow() override;
    void onControl(int id) override;

    std::vector<ZEM::ZE_AD_NETWORK> pendingOffers;

private:
    void setClaimEnabled(bool enabled);
};

// The creator of "GG_WINDOW_OFFERWALL"; entered into gWindowTypes by a static initialiser.
ZCWindow* createOfferwallWindow();
