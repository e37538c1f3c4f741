/*
 * The widget's alpha comes from a child lerp bot in m_bots by way of applyAlpha(); tick() itself
 * only checks whether that child is still there.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_LerpTick.h"

ZCBot_GuiShow::ZCBot_GuiShow(float duration, float delay, ZIGuiFadeTarget* object)
    : ZCBot(delay), object(object), duration(duration) {
    // Done here and not in onStart(), so that the widget does not show during the start delay.
    if (object) {
        object->setVisible(false);
        object->setAlpha(0.0f);
    }
}

void ZCBot_GuiShow::onStart() {
    if (object) {
        object->setVisible(true);
        object->setAlpha(0.0f);
    }
    // A duration of 0 needs no case of its own: the child reports alpha 1 and ends in its first
    // tick.
    m_bots.add(new ZCBot_LerpTick<float>(duration, 0.0f, 1.0f, 0.0f, reinterpret_cast<uintptr_t>(this),
                                        &ZCBot_GuiShow::applyAlpha));
}

int ZCBot_GuiShow::tick(float) { return m_bots.empty() ? int(ZEM::RESULT_DONE) : 0; }

void ZCBot_GuiShow::finishNow() {
    // A fade still running would otherwise carry on over the end state.
    if (started()) m_bots.sendMessage(ZEM::MSG_FINISH, 0.0f, 0.0f, 0.0f, nullptr);
    if (object) {
        object->setVisible(true);
        object->setAlpha(1.0f);
    }
}

void ZCBot_GuiShow::applyAlpha(uintptr_t self, float* alpha) {
    auto* bot = reinterpret_cast<ZCBot_GuiShow*>(self);
    if (bot->object) bot->object->setAlpha(*alpha);
}
