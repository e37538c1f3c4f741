// CPU cost of a frame of the loading screen as the game ships it (its background, the game's
// name, the waiting animation and both splashes, each on its backdrop), updated and drawn on the
// recording device and on the OpenGL device (off screen on Mesa). Reports time per frame and
// draw calls per frame. Run from anywhere: it reads the source tree's Resources.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/frame/AppFrame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "platform/PlatformFiles.h"

namespace {

void drawFrames(benchmark::State& state, ZCRenderer& renderer) {
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path();
    // The folders are built once, from the source tree (Resources becomes the current folder).
    static const bool built = (plat::setCurrentDir(root.string()), ZCFolders::instance(), true);
    (void)built;
    gAppState = initAppState();
    ZCRepository repository;
    gRepository = &repository;
    loadResources("data/share/main/other");
    loadResources("data/share/image/loading");
    {
        gcLoaderScreen loader(nullptr);
        if (loader.splashes.size() != 2) state.SkipWithError("the shipped loading screen has not its two splashes");
        loader.background.acquireTexture();
        loader.logo.acquireTexture();
        loader.animation.acquireTexture();
        // Time stands still, so the first splash stays over the second: the busiest frame.
        gAppCallbacks.frameDelta = 0.0f;
        zbench::runFrames(state, renderer, [&] {
            loader.update();
            loader.draw();
        });
        loader.background.releaseTexture();
        loader.logo.releaseTexture();
        loader.animation.releaseTexture();
    }
    collectResources();
    gRepository = nullptr;
}

void BM_LoadingScreenRecording(benchmark::State& state) { zbench::onRecordingDevice(state, drawFrames); }

void BM_LoadingScreenGl(benchmark::State& state) { zbench::onGlDevice(state, drawFrames); }

}  // namespace

BENCHMARK(BM_LoadingScreenRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadingScreenGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
