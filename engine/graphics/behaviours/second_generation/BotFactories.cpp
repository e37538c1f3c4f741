/*
 * Builds bots from property maps by looking up each key and passing the values to the matching
 * constructor. number() and point() hide missing keys behind defaults, so a sparse description
 * still gives a bot. Allocation uses the non-throwing new, so a caller has to expect null when
 * memory runs out.
 */
#include "engine/graphics/behaviours/second_generation/BotFactories.h"

#include <new>

#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiHide.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Move.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_MoveLoop.h"

namespace {

// Reads the stored floatValue and does not parse the text, unlike point().
float number(const ZCPropertyMap& description, const char* key) {
    const ZCProperty* property = description.find(key);
    return property ? property->floatValue : 0.0f;
}

ZEM::ZS_VECTOR3 point(const ZCPropertyMap& description, const char* key) {
    ZEM::ZS_VECTOR3 p;
    // Without the property, p is returned just as its default constructor left it.
    if (const ZCProperty* property = description.find(key)) p.parse(property->text);
    return p;
}

}  // namespace

ZCBot_Move* createMoveBot(const ZCPropertyMap& description, ZEM::ZS_TRANSFORM3* transform) {
    return new (std::nothrow) ZCBot_Move(transform, point(description, "position_begin"),
                                         point(description, "position_end"), number(description, "time"),
                                         number(description, "delay"));
}

// The pause between legs goes in before the start delay. Both are floats, so swapping them would
// compile without a complaint and change the timing.
ZCBot_MoveLoop* createMoveLoopBot(const ZCPropertyMap& description, ZEM::ZS_TRANSFORM3* transform) {
    return new (std::nothrow) ZCBot_MoveLoop(transform, point(description, "position_begin"),
                                             point(description, "position_end"), number(description, "time"),
                                             number(description, "delay_step"), number(description, "delay"));
}

// Only the delay is read here; a "time" key in the description has no effect.
ZCBot_Animation* createAnimationBot(const ZCPropertyMap& description, ZIBotAnimation* animation) {
    return new (std::nothrow) ZCBot_Animation(animation, number(description, "delay"));
}

// The time comes first, then the delay, and the object last, while the move bots take their
// transform first.
ZCBot_GuiShow* createGuiShowBot(const ZCPropertyMap& description, ZIGuiFadeTarget* object) {
    return new (std::nothrow) ZCBot_GuiShow(number(description, "time"), number(description, "delay"), object);
}

// Reads the same two keys as createGuiShowBot(), so one description can serve both.
ZCBot_GuiHide* createGuiHideBot(const ZCPropertyMap& description, ZIGuiFadeTarget* object) {
    return new (std::nothrow) ZCBot_GuiHide(number(description, "time"), number(description, "delay"), object);
}
