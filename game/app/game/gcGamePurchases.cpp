// The game's side of purchases and ads.
#include "game/app/game/gcGame.h"

void gcGame::onPurchaseConfirmed(int answer) {}

ZCStoreItem* gcGame::findStoreItemForPlayer(const std::string& name) const { return nullptr; }

void gcGame::showBanner() {}

void gcGame::hideBanners() {}

void gcGame::prepareAdColony() {}
