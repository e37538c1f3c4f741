#include "game/app/game/gcHeartPurchase.h"

#include "engine/gamedata/trophies/ZS_TROPHY_VALUE.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"

namespace {
const char* const kLifeRefill = "life_refill";
const char* const kLife = "life";
const char* const kLivesTrophy = "achievements_txt_lives01_buy_name";

// No refill is needed any more: every heart comes back now, and the refill countdown stops.
void fillUp(gcPlayer& player) {
    player.health.pending.clear();
    while (player.health.gain()) {
    }
    player.health.refresh();
}

}  // namespace

void applyHeartPurchase(gcGame& game, gcPlayer& player, const std::string& itemName) {
    if (itemName == kLifeRefill) {
        fillUp(player);
        return;
    }
    if (itemName.rfind(kLife, 0) != 0) return;
    fillUp(player);
    ZS_TROPHY_VALUE value;
    value.type = ZS_TROPHY_VALUE::TYPE_INT;
    value.intValue = player.itemCount(kLife);
    if (!game.config().gApp->trophyList.update(kLivesTrophy, value)) return;
    game.awardTrophy(kLivesTrophy);
    // Its reward may have reached the money another trophy asks for.
    game.checkTrophies();
}
