#pragma once
// The only ad back-end: it never comes up (init answers false) and does nothing, so no network
// registers and every ad request is skipped by its caller.
#include "engine/gamedata/ads/ZIAdWrapper.h"

class ZCAdManager;

class ZCAdWrapperTest : public ZIAdWrapper {
public:
    explicit ZCAdWrapperTest(ZCAdManager* registry) : registry(registry) {}

    bool init(const ZCPropertyMap& settings) override { return false; }
    void showOfferwall() override {}
    void requestAd(int kind, const std::string& placement) override {}
    void showAd(int kind, const std::string& placement) override {}
    void hideAd(int kind, const std::string& placement) override {}
    void onFullscreenClosed() override {}
    void prepare(const std::string& text) override {}
    void claimOffers(const std::string& text) override {}

    ZCAdManager* registry;
    bool started = false;
};
