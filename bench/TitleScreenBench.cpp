// CPU cost of the title screen, the game's first: the title (the backdrop, the game's name and
// three buttons) with its greeting line naming the current player, the pointer sweeping over the
// buttons and the profile link; and the same with the profile list of five names open over it.
// Each frame runs the move walk, the manager's update and its draw. On the recording device and
// on the OpenGL device (off screen on Mesa); reports time and draw calls per frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "bench/ContentSupport.h"
#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"

namespace {

const char* const kWindowFiles[] = {
    "data/share/windows fade_transition.xml", "data/share/windows confirm_exit.xml",
    "data/share/windows players_editbox.xml", "data/share/windows title.xml",
    "data/share/windows title_top.xml",       "data/share/windows players.xml",
    "data/share/windows players_confirm_del.xml",
};

void titleScreen(benchmark::State& state, ZCRenderer& renderer, bool withProfiles) {
    zbench::Content content({"data/share/image/gui", "data/share/image/loading", "data/share/font", "data/share/windows"});
    if (!content.ok) {
        state.SkipWithError("no window files");
        return;
    }
    // An application context of this run's own: its fonts hold this run's renderer's textures.
    gcConfig& config = *gcConfig::instance();
    gcAppContext* const saved = config.gApp;
    config.gApp = new gcAppContext;
    gcAppContext& app = *config.gApp;
    app.fontRegistry.load(gcGame::FONTS_XML);
    pugi::xml_document texts;
    if (texts.load_file((zbench::Content::sourceDir() / "Resources/data/en/strings.xml").string().c_str()))
        app.stringTable.load(texts.child("Workbook").child("Worksheet").child("Table").child("Row"));
    for (const wchar_t* name : {L"Anna", L"Bob", L"Cleo", L"Dmitri", L"Eve"}) {
        auto* player = new gcPlayer;
        player->name = name;
        app.playerManager.players.push_back(player);
    }
    app.playerManager.current = app.playerManager.players.front();
    ZCInput input;
    ZCWindowManager& manager = *app.windowManager;
    for (const char* file : kWindowFiles) manager.loadWindow(file);
    for (ZCWindow* window : manager.loadedWindows) window->refresh();
    manager.open("Title", true);
    if (withProfiles) manager.open("Players", true);
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    long frame = 0;
    zbench::runFrames(state, renderer, [&] {
        ++frame;
        const double t = frame / 60.0;
        input.update();
        input.mouse = {static_cast<int>(512 + 120 * std::sin(t * 1.3)), static_cast<int>(330 + 280 * std::sin(t * 0.7))};
        manager.onMouseMove();
        manager.update();
        manager.draw();
    });
    state.counters["open_windows"] = static_cast<double>(manager.openWindows.size());
    manager.clear();
    app.fontRegistry.releaseTextures();
    delete config.gApp;
    config.gApp = saved;
}

void BM_TitleRecording(benchmark::State& state) {
    zbench::onRecordingDevice(state, [](benchmark::State& s, ZCRenderer& r) { titleScreen(s, r, false); });
}
void BM_TitleGl(benchmark::State& state) {
    zbench::onGlDevice(state, [](benchmark::State& s, ZCRenderer& r) { titleScreen(s, r, false); });
}
void BM_TitleWithProfilesRecording(benchmark::State& state) {
    zbench::onRecordingDevice(state, [](benchmark::State& s, ZCRenderer& r) { titleScreen(s, r, true); });
}
void BM_TitleWithProfilesGl(benchmark::State& state) {
    zbench::onGlDevice(state, [](benchmark::State& s, ZCRenderer& r) { titleScreen(s, r, true); });
}

}  // namespace

BENCHMARK(BM_TitleRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TitleWithProfilesRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleWithProfilesGl)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
