// CPU cost of a frame of the puzzle screen (update and draw) on the largest shipped level
// (25 x 25) with the shipped gameplay settings and effects: half the cells open with their art,
// a hint in flight with its trail, the landing burst, on the recording device and on the OpenGL
// device (off screen on Mesa). The screen runs without a game around it (the host and the
// on-field parts that do nothing).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/player/gcPlayer.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/screen/gcGameplayHost.h"

namespace {

struct ScreenScene {
    ZCRepository repository;
    gcConfig config;
    gcGameplayHost host;
    std::unique_ptr<gcGameplay> screen;

    bool load() {
        std::filesystem::current_path(std::filesystem::path(__FILE__).parent_path().parent_path());
        const bool first = gFolders == nullptr;
        ZCFolders& folders = ZCFolders::instance();
        if (!first) folders.build();
        gRepository = &repository;
        for (const char* group : {"data/share/main/gameplay", "data/share/image/gui", "data/share/image/shop",
                                  "data/share/image/fx", "data/share/image/field"})
            if (repository.loadGroup(group) != 1) return false;
        config.gameplayMap.setString(gcConfig::GAMEPLAY_SETTINGS, "data/share/main/gameplay settings.xml");
        config.gameplayMap.setString(gcConfig::GAMEPLAY_EFFECTS, "data/share/main/gameplay effects.xml");
        gcAppContext& app = *config.gApp;
        if (app.packRegistry.load(nullptr, "pack.xml") != 1) return false;
        app.packRegistry.selectLevel("pack_1.level04");
        auto* player = new gcPlayer;
        player->items = {{"error", 1000}, {"hint_start", 1000}};
        app.playerManager.players.push_back(player);
        app.playerManager.current = player;
        screen = std::make_unique<gcGameplay>(config, host);
        screen->loadSettings();
        screen->loadEffects();
        if (!screen->loadLevel("pack_1 level04.xml")) return false;
        screen->show();
        // Every second cell opened, as a player half-way through the picture sees it.
        int i = 0;
        for (gcElement* cell : screen->process.set(GEElementSet::ALL)) cell->opened = (i++ % 2) == 0;
        return true;
    }
    ~ScreenScene() {
        screen.reset();
        delete config.gApp;
        gRepository = nullptr;
    }
};

void screenFrames(benchmark::State& state, ZCRenderer& renderer) {
    auto scene = std::make_unique<ScreenScene>();
    if (!scene->load()) {
        state.SkipWithError("cannot load the level");
        return;
    }
    gcGameplay& screen = *scene->screen;
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    int frame = 0;
    zbench::runFrames(state, renderer, [&] {
        // A hint leaves every second and flies for most of it.
        if (frame++ % 60 == 0 && screen.effects.empty()) screen.useHint();
        screen.update();
        screen.draw();
    });
    state.counters["cells"] = static_cast<double>(screen.process.set(GEElementSet::ALL).size());
}

void BM_ScreenFrameRecording(benchmark::State& state) { zbench::onRecordingDevice(state, screenFrames); }

void BM_ScreenFrameGl(benchmark::State& state) { zbench::onGlDevice(state, screenFrames); }

}  // namespace

BENCHMARK(BM_ScreenFrameRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenFrameGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
