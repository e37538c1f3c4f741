// CPU cost of a frame of the bars beside the lists and of the windows around a level, with the
// shipped window files, pictures, fonts and texts, each frame the window manager's update and
// draw with the pointer moving across the windows. Two scenes: the bars (the backdrop, the
// sidebar, the hearts bar counting down a refill, the money bar), and the finish window over
// the pause menu, the finish window shown and hidden again every two seconds so that its stars
// keep popping in. On the recording device and on the OpenGL device (off screen on Mesa);
// reports time and draw calls per frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cmath>
#include <string>

#include "bench/ContentSupport.h"
#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/player/gcPlayer.h"
#include "game/app/windows/gcGameWindowFactory.h"
#include "game/app/windows/gcLevelResultsWindow.h"
#include "game/puzzle/screen/gcLevelResult.h"

namespace {

// The bars' and level windows' files, with the fade they use.
const char* const kFiles[] = {"fade_transition.xml", "back.xml",    "sidebar.xml",   "heart.xml",
                              "sumie.xml",           "gp_menu.xml", "gp_finish.xml", "confirm_restart_level.xml"};

// The windows of `kFiles` in a manager that the application context lends to the windows, with
// a player whose hearts refill; everything is taken back at the end.
struct WindowsScene {
    zbench::Content content{{"data/share/image/gui", "data/share/font", "data/share/windows"}};
    gcAppContext& app = *gcConfig::instance()->gApp;
    ZCWindowManager manager{&app.stringTable};
    ZCInput input;
    gcPlayer player;
    gcLevelResult results;

    bool load() {
        pugi::xml_document texts;
        if (!texts.load_file((zbench::Content::sourceDir() / "Resources/data/en/strings.xml").string().c_str())) return false;
        app.stringTable.load(texts.child("Workbook").child("Worksheet").child("Table").child("Row"));
        player.items = {{"life", 5}};
        player.health.count = 3;
        player.health.countdown = 1000.0;
        player.statistic.setInt("money", 1234);
        app.playerManager.current = &player;
        app.windowManager = &manager;
        manager.fallbackCreator = &createGameWindow;
        for (const char* file : kFiles)
            if (!manager.loadWindow(std::string("data/share/windows ") + file)) return false;
        results.mistakes = 0;
        results.time = 83.0f;
        if (auto* finish = dynamic_cast<gcLevelResultsWindow*>(manager.findLoaded("GP_Finish"))) finish->setResults(&results);
        return content.ok;
    }
    ~WindowsScene() {
        manager.clear();
        app.windowManager = nullptr;
        app.playerManager.current = nullptr;
        app.stringTable.clear();
    }
    // One frame: the pointer on its way, the hearts' countdown going down, the manager's update
    // and draw.
    void frame(long n) {
        const double t = n / 60.0;
        input.update();
        input.mouse = {static_cast<int>(512 + 420 * std::sin(t * 0.9)), static_cast<int>(384 + 300 * std::sin(t * 1.7))};
        manager.onMouseMove();
        player.health.countdown -= 1.0 / 60.0;
        manager.update();
        manager.draw();
    }
};

void bars(benchmark::State& state, ZCRenderer& renderer) {
    WindowsScene scene;
    if (!scene.load()) {
        state.SkipWithError("no window files");
        return;
    }
    for (const char* name : {"Back", "Sidebar", "Heart", "Sumie"}) scene.manager.open(name, true);
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    long n = 0;
    zbench::runFrames(state, renderer, [&] { scene.frame(++n); });
}

void finish(benchmark::State& state, ZCRenderer& renderer) {
    WindowsScene scene;
    if (!scene.load()) {
        state.SkipWithError("no window files");
        return;
    }
    scene.manager.open("Back", true);
    scene.manager.open("GP_Menu", true);
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    long n = 0;
    zbench::runFrames(state, renderer, [&] {
        if (n % 120 == 0) scene.manager.open("GP_Finish", false);
        if (n % 120 == 100)
            if (ZCWindow* open = scene.manager.findOpen("GP_Finish")) open->hide(false);
        scene.frame(++n);
    });
}

void BM_BarsRecording(benchmark::State& state) { zbench::onRecordingDevice(state, bars); }
void BM_BarsGl(benchmark::State& state) { zbench::onGlDevice(state, bars); }
void BM_FinishOverMenuRecording(benchmark::State& state) { zbench::onRecordingDevice(state, finish); }
void BM_FinishOverMenuGl(benchmark::State& state) { zbench::onGlDevice(state, finish); }

}  // namespace

BENCHMARK(BM_BarsRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarsGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FinishOverMenuRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinishOverMenuGl)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
