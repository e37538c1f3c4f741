#pragma once
// The registry of the ad networks that came up: it reads the edition's ad element, creates one
// back-end per listed network, keeps those whose start-up succeeded and hands them out by id.
// The ad element holds one child per network in the "param" form, whose key "name" names the
// network and whose other keys are the network's own settings:
//   <ad><network><param key="name" value="admob"/><param key="app_id" value="..."/></network></ad>
// With the only back-end there is (ZCAdWrapperTest, which refuses to start) nothing registers.
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "engine/gamedata/ads/ZE_AD_NETWORK.h"
#include "engine/gamedata/ads/ZIAdDelegate.h"
#include "engine/gamedata/ads/ZIAdWrapper.h"

class ZCPropertyMap;

class ZCAdManager {
public:
    // The process's registry, built on first use and destroyed at exit.
    static ZCAdManager& instance();

    ZCAdManager() = default;
    // Deletes every registered back-end.
    virtual ~ZCAdManager() = default;
    ZCAdManager(const ZCAdManager&) = delete;
    ZCAdManager& operator=(const ZCAdManager&) = delete;

    // Reads every child of `element` into a settings map and registers it; true. Nothing
    // happens for a missing element.
    bool load(const pugi::xml_node& element);
    // Registers the network named by the map's "name" unless one with that id is registered
    // already (the first entry of a network wins): its back-end is kept when its init accepts
    // the map and deleted when it refuses. A map without "name" registers nothing.
    void registerNetwork(const ZCPropertyMap& settings);
    // The registered back-end of `id`, or null.
    ZIAdWrapper* find(int id) const;
    // A new back-end for ids 0 to 11, null for any other id.
    virtual ZIAdWrapper* createWrapper(int id);

    ZIAdDelegate* delegate = nullptr;  // the game, set before loading; not owned

private:
    std::map<int, std::unique_ptr<ZIAdWrapper>> m_networks;
};
