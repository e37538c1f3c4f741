// The purchase overlay of data.xml as the game loads it: the input in place of the shipped
// "data/data.xml" (as it is, and packed), read by the game's own loader (gcGame's, in an
// edition that sells in-app products, which is when the game reads it) into the wait animation
// and the background that cover the screen while a purchase runs; both are run and drawn for a
// few frames and give their textures back.
#include <cstdint>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "fuzz/FuzzResources.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static gcGame* game = [] {
        zfuzz::FuzzResources::get();
        gcConfig& config = *gcConfig::instance();
        config.editionMap.setString(gcConfig::EDITION_INAPP, "data/share/main/other inapp.xml");
        return new gcGame(config);
    }();
    zfuzz::FuzzResources::get().withShippedFile("data.xml", data, size, [] {
        if (game->loadPurchaseOverlay()) {
            for (float step : {0.0f, 0.1f, 1.0f, 1e30f}) {
                gAppCallbacks.frameDelta = step;
                game->purchaseAnimation.update();
                game->purchaseBackground.draw();
                game->purchaseAnimation.draw();
            }
            gAppCallbacks.frameDelta = 0.0f;
        }
        game->purchaseAnimation.releaseTexture();
        game->purchaseBackground.releaseTexture();
    });
    return 0;
}
