/*
 * Switches a bot from waiting to active through a static state function that each tick calls with
 * the bot's own address. The start timer sits in m_bots, so updating that list while waiting is
 * what brings the change about.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/graphics/behaviours/first_generation/ZCTimer.h"

ZCBot::ZCBot(float delay)
    : m_stateWord(reinterpret_cast<uintptr_t>(this)), m_state(&ZCBot::runWaiting), m_delay(delay) {
    m_bots.add(new ZCTimer(reinterpret_cast<uintptr_t>(this), &ZCBot::onTimerFired, delay));
}

ZCBot::~ZCBot() { m_bots.clear(); }

int ZCBot::handleMessage(int message, float, float, float, void*) {
    if (message == ZEM::MSG_TICK) return m_state(m_stateWord);
    if (message == ZEM::MSG_FINISH) finishNow();
    return 0;
}

void ZCBot::callDone() {
    if (doneFunction) doneFunction(doneUserWord);
}

int ZCBot::runWaiting(uintptr_t self) {
    reinterpret_cast<ZCBot*>(self)->m_bots.update();
    return 0;
}

int ZCBot::runActive(uintptr_t self) {
    auto* bot = reinterpret_cast<ZCBot*>(self);
    // Children tick before the bot itself, so tick() sees what they did in this frame.
    bot->m_bots.update();
    return bot->tick(gAppCallbacks.frameDelta);
}

int ZCBot::onTimerFired(uintptr_t self) {
    auto* bot = reinterpret_cast<ZCBot*>(self);
    bot->m_state = &ZCBot::runActive;
    bot->onStart();
    return 0;
}
