#pragma once
// The loading screen: while its worker thread loads the game's content, the main thread shows a
// backdrop, a logo, an animation and a row of splash pictures that stay for a while and fade
// out one after another (the first on top). Once the work is done and every splash has gone, it
// opens the window "Fade_Transition" and reports itself finished when that window has fully
// appeared (at once when there is no such window); the game opens its first screen beneath it.
//
// Its look, "data/share/main/other screen_loading.xml" (missing: an empty screen that still
// loads):
//   <loading>
//     <background>...</background>   a sprite element
//     <logo>...</logo>               a sprite element
//     <animation>...</animation>     a sprite element with its ANIMATION child
//     <splashes time_per_splash="2.0" time_fade="0.2" back_color="255 43 45 58">
//       <splash>                     one per splash, in showing order; element names free
//         <FILE>data/share/image/loading/splash.png</FILE>  a file below Resources, from disk
//         <POS>512 384</POS>         screen pixels (0 0 without two numbers)
//         <HOT_SPOT/>                present: the splash is centred on POS
//       </splash>
//     </splashes>
//   </loading>
// "back_color" (alpha red green blue, 0 to 255 each) fills the screen behind each splash with
// that splash's alpha, so an opaque splash covers everything beneath it and a fading one takes
// its ground along. A splash whose file is missing is left out.
//
// Threads: the worker only writes the progress; everything else runs on the main thread. The
// windows are updated and drawn only once the progress has reached 100, so the main thread
// never walks the windows while the worker still loads or prepares them.
#include <cstdint>
#include <vector>

#include "engine/frame/ZC_LOADER.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/objects/ZCObjectList.h"

namespace ZEM {
class ZC_QUAD;
}
class gcGame;

class gcLoaderScreen : public ZEM::ZC_LOADER {
public:
    static constexpr const char* SCREEN_LOADING_XML = "data/share/main/other screen_loading.xml";
    static constexpr const char* FADE_TRANSITION = "Fade_Transition";

    // Reads screen_loading.xml; the worker will run the game's loading. `game` reaches the
    // windows (null: there are none).
    explicit gcLoaderScreen(gcGame* game);
    // Destroys the backdrop's and the splashes' textures; waits for a worker that still runs.
    ~gcLoaderScreen() override;

    // Starts the worker with the loader as its argument, then the animation.
    ZEM::ZS_THREAD* start() override;
    // Work done (progress 100) and every splash gone: opens "Fade_Transition" and answers true
    // once it has fully appeared (at once without that window).
    bool isFinished() override;
    // The windows (once loaded and the splashes are gone), the background, logo and animation,
    // then the splashes from the last to the first, each on the backdrop.
    void draw() override;
    // The animation, the fades, the splash timer, and the windows once loaded and the splashes
    // are gone.
    void update() override;

    // Starts the fade-out of the splash at the splash index; false when there is none.
    bool fadeOutSplash();
    // A press while loading: the current splash fades now and the next one gets its full time.
    void skipSplash();
    // The shown closure of "Fade_Transition" (user word: the loader).
    static void onFadeShown(void* loader);

    // The textures of background, logo and animation are taken and given back by the game.
    ZEM::G_SPRITE background;
    ZEM::G_SPRITE logo;
    ZEM::G_ANIMATION animation;
    float fadeTime = 0.2f;
    float timePerSplash = 2.0f;
    ZEM::G_SPRITE backdrop;
    std::vector<ZEM::ZC_QUAD*> splashes;  // owned, in showing order
    std::uint8_t finished = 0;
    int splashIndex = 0;
    float splashTimer = 0.0f;
    ZCObjectList fades;

private:
    bool splashesDone() const { return splashIndex >= static_cast<int>(splashes.size()); }
    bool workDone() const { return progress.load() >= 100; }
    void readSplashes(const pugi::xml_node& element);

    gcGame* m_game;
};
