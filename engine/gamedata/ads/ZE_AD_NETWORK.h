#pragma once
// The ad networks the game knows, by the names the ad file uses (exact, case-sensitive).
#include <string>

namespace ZEM {

enum ZE_AD_NETWORK : int {
    AD_NETWORK_IAD = 0,
    AD_NETWORK_IAD_FS = 1,
    AD_NETWORK_ADMOB = 2,
    AD_NETWORK_CHARTBOOST = 3,
    AD_NETWORK_ADBUDDIZ = 4,
    AD_NETWORK_ADCOLONY = 5,
    AD_NETWORK_GAMEHOUSE = 6,
    AD_NETWORK_FLURRY = 7,
    AD_NETWORK_MILLENNIALMEDIA = 8,
    AD_NETWORK_SPONSORPAY = 9,
    AD_NETWORK_TAPJOY = 10,
    AD_NETWORK_UNITYADS = 11,
    AD_NETWORK_UNKNOWN = 13,
};

}  // namespace ZEM

// "iad" 0, "iad_fs" 1, "admob" 2, "chartboost" 3, "adbuddiz" 4, "adcolony" 5, "gamehouse" 6,
// "flurry" 7, "millennialmedia" 8, "sponsorpay" 9, "tapjoy" 10, "unityads" 11; anything else 13.
ZEM::ZE_AD_NETWORK adNetworkIdFromName(const std::string& name);
