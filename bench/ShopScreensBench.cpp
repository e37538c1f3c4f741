// CPU cost of a frame of the shop and of the trophy grid, the game's two paged screens, with the
// shipped window, pages and content files: the shop (its panel, the money with its turning
// coin, four item cards with pictures, texts and buy buttons) over a dimmed screen with the
// pointer moving across the buy buttons, and the trophy grid (its title window, eight cards of
// a page with medals, texts and rewards, the pager). Each frame runs the move walk, the
// manager's update and its draw; on the recording device and on the OpenGL device (off screen
// on Mesa), with the draw calls per frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "bench/ContentSupport.h"
#include "bench/PointerPath.h"
#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"

namespace {

// The configuration's context with the shipped texts, store, trophies and fonts, a game object
// and a player with money; the windows of `files` loaded by the context's manager.
class ScreensScene {
public:
    explicit ScreensScene(std::initializer_list<const char*> files) {
        gcAppContext& app = *gcConfig::instance()->gApp;
        pugi::xml_document texts;
        if (texts.load_file((zbench::Content::sourceDir() / "Resources/data/en/strings.xml").string().c_str()))
            app.stringTable.load(texts.child("Workbook").child("Worksheet").child("Table").child("Row"));
        pugi::xml_document store;
        if (store.load_file((zbench::Content::sourceDir() / "Resources/data/share/main/other/store.xml").string().c_str()))
            app.storeCatalogue.load(store.document_element());
        app.trophyList.load("data/share/main/other trophies.xml");
        app.fontRegistry.load("data/share/font fonts.xml");
        game = std::make_unique<gcGame>(*gcConfig::instance());
        app.game = game.get();
        auto* player = new gcPlayer;
        player->name = L"Bench";
        player->items["life"] = 5;
        player->statistic.setInt("money", 400);
        app.playerManager.players.push_back(player);
        app.playerManager.current = player;
        for (const char* file : files) app.windowManager->loadWindow(std::string("data/share/windows ") + file);
        manager = app.windowManager;
    }
    ~ScreensScene() {
        gcAppContext& app = *gcConfig::instance()->gApp;
        manager->clear();
        app.playerManager.current = nullptr;
        for (ZCPlayer* player : app.playerManager.players) delete player;
        app.playerManager.players.clear();
        game.reset();
        app.fontRegistry.releaseTextures();
        app.trophyList.trophies.clear();
        app.storeCatalogue.items.clear();
        app.stringTable.clear();
    }

    std::unique_ptr<gcGame> game;
    ZCWindowManager* manager = nullptr;
};

const std::initializer_list<const char*> kGroups = {"data/share/image/gui", "data/share/image/shop",
                                                    "data/share/image/trophy", "data/share/font",
                                                    "data/share/windows", "data/share/main/other"};

// Frames of the open windows, the pointer going over the screen's middle column of cards.
void runScreen(benchmark::State& state, ZCRenderer& renderer, ZCWindowManager& manager, ZCInput& input) {
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    long frame = 0;
    zbench::runFrames(state, renderer, [&] {
        zbench::movePointer(input, ++frame, 600, 380, 140, 200);
        manager.onMouseMove();
        manager.update();
        manager.draw();
    });
    state.counters["open_windows"] = static_cast<double>(manager.openWindows.size());
}

// The windows of `files` loaded, `shown` opened at once, and frames of them.
void screen(benchmark::State& state, ZCRenderer& renderer, std::initializer_list<const char*> files, const char* shown) {
    zbench::Content content(kGroups);
    if (!content.ok) {
        state.SkipWithError("no content");
        return;
    }
    ZCInput input;
    ScreensScene scene(files);
    scene.manager->open(shown, true);
    runScreen(state, renderer, *scene.manager, input);
}

void shop(benchmark::State& state, ZCRenderer& renderer) { screen(state, renderer, {"shop.xml", "offerwall.xml"}, "Shop"); }
void trophies(benchmark::State& state, ZCRenderer& renderer) {
    screen(state, renderer, {"trophy.xml", "trophy_title.xml", "trophy_get.xml"}, "Trophy");
}

void BM_ShopRecording(benchmark::State& state) { zbench::onRecordingDevice(state, shop); }
void BM_ShopGl(benchmark::State& state) { zbench::onGlDevice(state, shop); }
void BM_TrophiesRecording(benchmark::State& state) { zbench::onRecordingDevice(state, trophies); }
void BM_TrophiesGl(benchmark::State& state) { zbench::onGlDevice(state, trophies); }

}  // namespace

BENCHMARK(BM_ShopRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrophiesRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrophiesGl)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
