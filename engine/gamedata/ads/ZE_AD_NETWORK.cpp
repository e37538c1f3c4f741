/*
 * Turns a network name into its id by searching a table whose positions are the enum values, so
 * both must keep the same order: "admob" at index 2 gives AD_NETWORK_ADMOB.
 */
#include "engine/gamedata/ads/ZE_AD_NETWORK.h"

#include <iterator>

ZEM::ZE_AD_NETWORK adNetworkIdFromName(const std::string& name) {
    static const char* const names[] = {"iad",     "iad_fs", "admob",           "chartboost", "adbuddiz", "adcolony",
                                        "gamehouse", "flurry", "millennialmedia", "sponsorpay", "tapjoy",   "unityads"};
    for (int id = 0; id < int(std::size(names)); ++id)
        if (name == names[id]) return static_cast<ZEM::ZE_AD_NETWORK>(id);
    return ZEM::AD_NETWORK_UNKNOWN;
}
