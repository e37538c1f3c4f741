#pragma once
// What an ad network tells the game (which implements it): rewards, full-screen ads shown and
// closed, banners to hide, ads ready to show, offer-wall availability. Every operation does
// nothing unless overridden.
#include "engine/gamedata/ads/ZE_AD_NETWORK.h"

class ZIAdDelegate {
public:
    virtual ~ZIAdDelegate() = default;
    virtual void onAdReward(int amount, int extra) {}
    virtual void onFullscreenAdShown(int value) {}
    virtual void onAdHideBanners(int value) {}
    virtual void onFullscreenAdClosed(ZEM::ZE_AD_NETWORK network) {}
    virtual void onAdReady(ZEM::ZE_AD_NETWORK network, int kind, int extra) {}
    // A notice of three values that the game does not act on.
    virtual void onAdNotice(int first, int second, int third) {}
    virtual void onOfferwallAvailability(ZEM::ZE_AD_NETWORK network, int extra) {}
    // A notice of two values that the game does not act on.
    virtual void onAdNotice2(int first, int second) {}
};
