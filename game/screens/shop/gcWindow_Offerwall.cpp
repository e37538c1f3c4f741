/*
 * Keeps a list of the networks that reported offers and sets the claim button from it. Reports can
 * arrive while the window is hidden, so each show sets the button again from the list; a claim can
 * leave it alone because the window hides right after. Claims take the newest entry first.
 */
#include "game/screens/shop/gcWindow_Offerwall.h"

#include "engine/gamedata/ads/ZCAdManager.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/screens/ScreenWindowOps.h"

void gcWindow_Offerwall::setClaimEnabled(bool enabled) {
    if (ZEM::ZC_GUI_OBJECT* claim = gui->root->findById(CLAIM_ID)) claim->setEnabled(enabled);
}

void gcWindow_Offerwall::addPendingOffer(ZEM::ZE_AD_NETWORK network) {
    pendingOffers.push_back(network);
    setClaimEnabled(true);
}

void gcWindow_Offerwall::onBeforeShow() { setClaimEnabled(!pendingOffers.empty()); }

void gcWindow_Offerwall::onControl(int id) {
    ZCAdManager& ads = ZCAdManager::instance();
    if (id == SHOW_ID) {
        if (ZIAdWrapper* wall = ads.find(ZEM::AD_NETWORK_SPONSORPAY)) wall->showOfferwall();
    } else if (id == CLAIM_ID && !pendingOffers.empty()) {
        // The entry is used up even when its network has no wrapper. A network that reported twice
        // has two entries.
        if (ZIAdWrapper* network = ads.find(pendingOffers.back())) network->claimOffers("");
        pendingOffers.pop_back();
    }
    hideWindowItself(*this);
}

ZCWindow* createOfferwallWindow() { return new gcWindow_Offerwall; }

namespace {
const bool kOfferwallRegistered = (gWindowTypes().add(gcWindow_Offerwall::TYPE, &createOfferwallWindow), true);
}  // namespace
