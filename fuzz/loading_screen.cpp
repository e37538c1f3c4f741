// The loading screen's file as the game reads it: the input in place of the shipped
// "data/share/main/other screen_loading.xml" (as it is, and packed), read by the loading screen
// of a game without windows, its textures taken as the game takes them, then updated through
// its splashes (one skipped, the others fading by their own timers) and drawn, and destroyed.
// No worker runs: the screen's own loading is what is fuzzed.
#include <cstdint>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "fuzz/FuzzResources.h"
#include "game/app/loading/gcLoaderScreen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withShippedFile("share/main/other/screen_loading.xml", data, size, [] {
        gcLoaderScreen screen(nullptr);
        screen.background.acquireTexture();
        screen.logo.acquireTexture();
        screen.animation.acquireTexture();
        screen.progress = 100;
        for (float step : {0.0f, 0.1f, 0.5f, 3.0f, 1e30f}) {
            gAppCallbacks.frameDelta = step;
            screen.update();
            screen.draw();
            if (step == 0.1f) screen.skipSplash();
        }
        screen.isFinished();
        gAppCallbacks.frameDelta = 0.0f;
        screen.background.releaseTexture();
        screen.logo.releaseTexture();
        screen.animation.releaseTexture();
    });
    return 0;
}
