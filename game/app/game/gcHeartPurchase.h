#pragma once
// The hearts' part of a bought store item, the same for a money purchase and an in-app one:
// "life_refill" drops the pending refills and fills the hearts up at once; any other name that
// begins with "life" has just raised the heart maximum (the player's "life" count), so it fills
// the hearts up the same way and then tests the lives trophy with the new maximum, awarding it
// when it unlocks. Other names change nothing here.
#include <string>

class gcGame;
class gcPlayer;

void applyHeartPurchase(gcGame& game, gcPlayer& player, const std::string& itemName);
