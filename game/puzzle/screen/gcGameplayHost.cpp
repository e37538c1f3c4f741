/*
 * The default factory sits here because make_unique needs gcGameplayParts complete.
 */
#include "game/puzzle/screen/gcGameplayHost.h"

#include "game/puzzle/screen/gcGameplayParts.h"

std::unique_ptr<gcGameplayParts> gcGameplayHost::createParts(gcGameplay&) { return std::make_unique<gcGameplayParts>(); }
