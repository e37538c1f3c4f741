// A stand-in for the game's start-up until the game application exists: it fills the slots the
// engine needs, so the executable opens its window, clears it to the game's grey, runs the capped
// loop and ends on a close request. The game's own entry replaces this file.
#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/frame/AppFrame.h"
#include "engine/graphics/rendering/ZCRenderer.h"

namespace {

int standInInit(ZCCallback::Word) {
    gAppState->drawCap = 60;
    gAppState->updateCap = 60;
    if (gFrameTimer) gFrameTimer->maxStep = 1.0f / 30.0f;
    return 1;
}

int standInCloseRequest(ZCCallback::Word) {
    gAppState->running = 0;
    return 1;
}

int standInExit(ZCCallback::Word) { return shutdownEngine(); }

void fill(ZEM::ZE_APP_SLOT slot, ZCCallback::Function function) {
    delete gAppCallbacks.slot(slot);
    gAppCallbacks.slot(slot) = ZCCallback::create(function);
}

int standInGameMain(ZCCallback::Word) {
    gAppState = initAppState();
    fill(ZEM::SLOT_INIT, standInInit);
    fill(ZEM::SLOT_CLOSE_REQUEST, standInCloseRequest);
    fill(ZEM::SLOT_EXIT, standInExit);
    if (initEngine("") < 0) return ZEM::RESULT_EXIT_FAILED;
    if (gRenderer) gRenderer->setClearColor(0xff444444);
    runMainLoop();
    return ZEM::RESULT_EXIT_OK;
}

const bool kHooksInstalled = (installDefaultHooks(standInGameMain), true);

}  // namespace
