/*
 * Leaves the fade to a child lerp bot in m_bots, which reports each alpha to applyAlpha(); the bot
 * takes the emptied list as the sign that the fade is over.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiHide.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_LerpTick.h"

void ZCBot_GuiHide::onStart() {
    if (duration != 0.0f) {
        if (object) object->setAlpha(1.0f);
        m_bots.add(new ZCBot_LerpTick<float>(duration, 1.0f, 0.0f, 0.0f, reinterpret_cast<uintptr_t>(this),
                                            &ZCBot_GuiHide::applyAlpha));
        return;
    }
    if (object) {
        object->setAlpha(0.0f);
        object->setVisible(false);
    }
}

int ZCBot_GuiHide::tick(float) {
    // A duration of 0 leaves no fade child to wait for.
    if (!m_bots.empty()) return 0;
    if (object) object->setVisible(false);
    return ZEM::RESULT_DONE;
}

// Before the start, m_bots holds the start timer and no fade, so the message is sent only to a
// started bot; the widget gets its hidden state either way.
void ZCBot_GuiHide::finishNow() {
    // A fade still running would otherwise carry on over the end state.
    if (started()) m_bots.sendMessage(ZEM::MSG_FINISH, 0.0f, 0.0f, 0.0f, nullptr);
    if (object) {
        object->setAlpha(0.0f);
        object->setVisible(false);
    }
}

void ZCBot_GuiHide::applyAlpha(uintptr_t self, float* alpha) {
    auto* bot = reinterpret_cast<ZCBot_GuiHide*>(self);
    if (bot->object) bot->object->setAlpha(*alpha);
}
