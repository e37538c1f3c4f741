// CPU cost of a frame of the pack list and of the level list with the shipped content: "Packs"
// with its five pack cards (covers, names, counts, locks, the marker) under "Pack_Title", and
// "Levels" with the seven level cards of the second pack (numbers, stars, locks) under
// "Level_Title", the pointer moving across the cards so that they hover. Each frame runs the
// move walk, the window manager's update and its draw, on the recording device and on the
// OpenGL device (off screen on Mesa); reports time and draw calls per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/player/gcPlayer.h"
#include "tests/game/puzzle/PuzzleContent.h"

namespace {

ZCWindow* createSimple(const pugi::xml_document& document) {
    auto* window = new ZCWindow_Simple;
    window->load(document.document_element());
    window->computePlacement();
    return window;
}

void list(benchmark::State& state, ZCRenderer& renderer, const char* title, const char* name) {
    ptest::PuzzleContent content{std::filesystem::path(__FILE__).parent_path().parent_path()};
    gcConfig& config = *gcConfig::instance();
    gcAppContext& app = *config.gApp;
    app.stringTable.load(content.englishDocument.child("Workbook").child("Worksheet").child("Table").child("Row"));
    config.editionMap.setString(gcConfig::EDITION_PLATFORM, "O");
    if (app.packRegistry.load(&app.stringTable, "pack.xml") != 1) {
        state.SkipWithError("no packs");
        return;
    }
    auto* player = new gcPlayer;
    player->levelProperties["pack_1.level01"].setBool("is_open", true);
    for (const char* level : {"pack_2.level01", "pack_2.level02", "pack_2.level03"}) {
        player->levelProperties[level].setBool("is_open", true);
        player->levelProperties[level].setUInt("stars", 2);
    }
    app.playerManager.players.push_back(player);
    app.playerManager.current = player;
    app.packRegistry.applyProgress(player);
    app.packRegistry.currentPack = &app.packRegistry.category(ZCPackRegistry::CATEGORY_PACK).at(1);
    ZCInput input;
    {
        ZCWindowManager manager(&app.stringTable);
        manager.fallbackCreator = &createSimple;
        for (const char* file : {"pack_title", "packs", "level_title", "levels"})
            manager.loadWindow(std::string("data/share/windows ") + file + ".xml");
        manager.open(title, true);
        manager.open(name, true);
        gAppCallbacks.frameDelta = 1.0f / 60.0f;
        for (int i = 0; i < 30; ++i) manager.update();
        long frame = 0;
        zbench::runFrames(state, renderer, [&] {
            ++frame;
            const double t = frame / 60.0;
            input.update();
            input.mouse = {static_cast<int>(512 + 330 * std::sin(t * 0.9)), static_cast<int>(400 + 180 * std::sin(t * 1.7))};
            manager.onMouseMove();
            manager.update();
            manager.draw();
        });
        manager.clear();
    }
    app.playerManager.current = nullptr;
    app.playerManager.players.clear();
    delete player;
    app.packRegistry.unload();
    app.packRegistry.currentPack = nullptr;
    app.stringTable.clear();
}

void packs(benchmark::State& state, ZCRenderer& renderer) { list(state, renderer, "Pack_Title", "Packs"); }
void levels(benchmark::State& state, ZCRenderer& renderer) { list(state, renderer, "Level_Title", "Levels"); }

void BM_PackListRecording(benchmark::State& state) { zbench::onRecordingDevice(state, packs); }
void BM_PackListGl(benchmark::State& state) { zbench::onGlDevice(state, packs); }
void BM_LevelListRecording(benchmark::State& state) { zbench::onRecordingDevice(state, levels); }
void BM_LevelListGl(benchmark::State& state) { zbench::onGlDevice(state, levels); }

}  // namespace

BENCHMARK(BM_PackListRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackListGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelListRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelListGl)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
