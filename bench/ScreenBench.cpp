// CPU cost of a frame of the puzzle screen (update and draw) on the largest shipped level
// (25 x 25) with the game's own gameplay files and the screen's real on-field parts: the
// decoration (block backgrounds, clue strips, highlight, mistakes panel, money counter), the
// clues with crossed ones and their markers, the controls, a third of the cells open with their
// art, on the recording device and on the OpenGL device (off screen on Mesa), with the draw
// calls per frame. Two frames: play (a selection being dragged with its numbers under the
// highlight, a bonus coin flying with its trail) and a hint (its flight, trail and landing burst,
// with a coin), since a hint blocks the player's drag.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/player/gcPlayer.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/screen/gcFieldParts.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/screen/gcGameplayHost.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "tests/game/puzzle/PuzzleContent.h"

namespace {

class FieldHost : public gcGameplayHost {
public:
    std::unique_ptr<gcGameplayParts> createParts(gcGameplay& screen) override {
        return std::make_unique<gcFieldParts>(screen, screen.layout, screen.dispatcher());
    }
    gcPuzzlePlayer* currentPlayer() const override { return player; }
    gcPlayer* player = nullptr;  // owned by the player manager
};

struct ScreenScene {
    ptest::PuzzleContent content{std::filesystem::path(__FILE__).parent_path().parent_path()};
    gcConfig config;
    FieldHost host;
    std::unique_ptr<gcGameplay> screen;

    bool load() {
        config.gameplayMap = content.gameplayFiles;
        gcAppContext& app = *config.gApp;
        if (!app.fontRegistry.load("data/share/font fonts.xml")) return false;
        if (app.packRegistry.load(nullptr, "pack.xml") != 1) return false;
        app.packRegistry.selectLevel("pack_1.level04");
        auto* player = new gcPlayer;
        player->items = {{"error", 5}, {"hint_start", 1000}};
        app.playerManager.players.push_back(player);
        app.playerManager.current = player;
        host.player = player;
        screen = std::make_unique<gcGameplay>(config.puzzleServices(), host);
        screen->loadSettings();
        screen->loadEffects();
        if (!screen->loadLevel("pack_1 level04.xml")) return false;
        screen->show();
        // Every third row opened whole (their clues crossed), a column marked empty with two
        // mistakes in it, then the frames until it has all opened.
        gcProcess& p = screen->process;
        screen->layout.settings.setFloat("open_delay", 0.0f);
        for (int r = 0; r < 25; r += 3) commit(GEElement::SQUARE, 0, r, 24, r);
        commit(GEElement::CROSS, 3, 1, 3, 24);
        gAppCallbacks.frameDelta = 1.0f / 60.0f;
        for (int i = 0; i < 120; ++i) screen->update();
        return p.history.size() > 0;
    }
    void commit(int action, int c0, int r0, int c1, int r1) {
        gcProcess& p = screen->process;
        p.pressCell(action, c0, r0, true);
        p.extendSelection(action, c1, r1, true);
        p.applySelection(action, true);
    }
    // A coin from the first filled cell, when none flies.
    void keepACoinFlying() {
        if (!screen->coins.empty()) return;
        screen->spawnBonusCoin(screen->process.set(GEElementSet::FILLED).front());
    }
    ~ScreenScene() {
        screen.reset();
        delete config.gApp;
    }
};

template <class EachFrame>
void screenFrames(benchmark::State& state, ZCRenderer& renderer, EachFrame eachFrame) {
    auto scene = std::make_unique<ScreenScene>();
    if (!scene->load()) {
        state.SkipWithError("cannot load the level");
        return;
    }
    gcGameplay& screen = *scene->screen;
    zbench::runFrames(state, renderer, [&] {
        eachFrame(*scene);
        screen.update();
        screen.draw();
    });
    state.counters["cells"] = static_cast<double>(screen.process.set(GEElementSet::ALL).size());
}

// A drag of eight cells down column 10 (with its numbers and the highlight) and a coin in flight.
void playFrames(benchmark::State& state, ZCRenderer& renderer) {
    bool dragging = false;
    screenFrames(state, renderer, [&](ScreenScene& scene) {
        if (!dragging) {
            dragging = scene.screen->process.pressCell(GEElement::SQUARE, 10, 10, false);
            scene.screen->process.extendSelection(GEElement::SQUARE, 10, 17, false);
        }
        scene.keepACoinFlying();
    });
}

// A hint in flight (one leaves whenever none flies) and a coin.
void hintFrames(benchmark::State& state, ZCRenderer& renderer) {
    screenFrames(state, renderer, [&](ScreenScene& scene) {
        gcGameplay& screen = *scene.screen;
        if (!screen.inputBlocked) screen.useHint();
        scene.keepACoinFlying();
    });
}

void BM_PlayFrameRecording(benchmark::State& state) { zbench::onRecordingDevice(state, playFrames); }
void BM_PlayFrameGl(benchmark::State& state) { zbench::onGlDevice(state, playFrames); }
void BM_HintFrameRecording(benchmark::State& state) { zbench::onRecordingDevice(state, hintFrames); }
void BM_HintFrameGl(benchmark::State& state) { zbench::onGlDevice(state, hintFrames); }

}  // namespace

BENCHMARK(BM_PlayFrameRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameGl)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_HintFrameRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HintFrameGl)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
