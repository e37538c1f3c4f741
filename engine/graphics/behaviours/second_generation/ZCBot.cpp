#include "engine/graphics/behaviours/second_generation/ZCBot.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/graphics/behaviours/first_generation/ZCTimer.h"

ZCBot::ZCBot(float delay)
    : stateWord_(reinterpret_cast<uintptr_t>(this)), state_(&ZCBot::runWaiting), delay_(delay) {
    bots_.add(new ZCTimer(reinterpret_cast<uintptr_t>(this), &ZCBot::onTimerFired, delay));
}

ZCBot::~ZCBot() { bots_.clear(); }

int ZCBot::handleMessage(int message, float, float, float, void*) {
    if (message == ZEM::MSG_TICK) return state_(stateWord_);
    if (message == ZEM::MSG_FINISH) finishNow();
    return 0;
}

void ZCBot::callDone() {
    if (doneFunction) doneFunction(doneUserWord);
}

int ZCBot::runWaiting(uintptr_t self) {
    reinterpret_cast<ZCBot*>(self)->bots_.update();
    return 0;
}

int ZCBot::runActive(uintptr_t self) {
    auto* bot = reinterpret_cast<ZCBot*>(self);
    bot->bots_.update();
    return bot->tick(gAppCallbacks.frameDelta);
}

int ZCBot::onTimerFired(uintptr_t self) {
    auto* bot = reinterpret_cast<ZCBot*>(self);
    bot->state_ = &ZCBot::runActive;
    bot->onStart();
    return 0;
}
