#pragma once
// Bots made from the bot descriptions of window files: property maps read from a bot element's
// "key"/"value" children. Keys: "delay" and "time" (seconds), "position_begin" and
// "position_end" (three numbers), "delay_step" (the pause before each later leg of a loop).
// A missing key counts as 0, a missing point as (0, 0, 0). Each factory returns a new bot that
// the caller appends to a list.

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"
#include "engine/graphics/behaviours/second_generation/ZIGuiFadeTarget.h"

class ZCBot_Animation;
class ZCBot_Move;
class ZCBot_MoveLoop;
class ZCBot_GuiShow;
class ZCBot_GuiHide;

ZCBot_Move* createMoveBot(const ZCPropertyMap& description, ZEM::ZS_TRANSFORM3* transform);
ZCBot_MoveLoop* createMoveLoopBot(const ZCPropertyMap& description, ZEM::ZS_TRANSFORM3* transform);
ZCBot_Animation* createAnimationBot(const ZCPropertyMap& description, ZIBotAnimation* animation);
ZCBot_GuiShow* createGuiShowBot(const ZCPropertyMap& description, ZIGuiFadeTarget* object);
ZCBot_GuiHide* createGuiHideBot(const ZCPropertyMap& description, ZIGuiFadeTarget* object);
