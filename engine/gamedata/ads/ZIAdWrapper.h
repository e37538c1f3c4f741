#pragma once
// The back-end of one ad network, an outside service. The game asks it for banners (kind 0) and
// full-screen interstitials (kind 2) at named placements, to open its offer wall and to claim
// offers; the network answers through the registry's ZIAdDelegate. Every caller first asks
// ZCAdManager::find for the network, so a network that did not come up is never called.
#include <string>

class ZCPropertyMap;

class ZIAdWrapper {
public:
    virtual ~ZIAdWrapper() = default;
    // Starts the network with its settings from the ad file (copy what is needed: the map is
    // reused); false when it cannot start.
    virtual bool init(const ZCPropertyMap& settings) = 0;
    virtual void showOfferwall() = 0;
    virtual void requestAd(int kind, const std::string& placement) = 0;
    virtual void showAd(int kind, const std::string& placement) = 0;
    virtual void hideAd(int kind, const std::string& placement) = 0;
    // A full-screen ad of this network has closed.
    virtual void onFullscreenClosed() = 0;
    virtual void prepare(const std::string& text) = 0;
    virtual void claimOffers(const std::string& text) = 0;
};
