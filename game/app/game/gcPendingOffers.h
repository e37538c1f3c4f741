#pragma once
// The offer wall ("Offerwall") hears through this which ad networks have offers for the player:
// the game passes each network that reports one. The window class lives with the screens; the
// game finds it by name and reaches it only through this interface.
#include "engine/gamedata/ads/ZE_AD_NETWORK.h"

class gcPendingOffers {
public:
    virtual void addPendingOffer(ZEM::ZE_AD_NETWORK network) = 0;

protected:
    ~gcPendingOffers() = default;
};
