#pragma once
// The game object over a copy of the shipped Resources, its content loaded as the game starts
// (gcGame::init on this thread), on the recording renderer, with a user data folder of the
// test's own. Windows the screens would bring can stand in as RecordingWindows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/ads/ZE_AD_NETWORK.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/game/gcPendingOffers.h"
#include "game/app/game/gcPendingTrophies.h"
#include "tests/game/app/config/ConfigFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace gametest {

// A window with no look of its own that records what the game asks of it: refreshes, trophies
// to announce and offers.
class RecordingWindow : public ZCWindow, public gcPendingTrophies, public gcPendingOffers {
public:
    explicit RecordingWindow(const std::string& windowName) { name = windowName; }
    void onControl(int) override {}
    void refresh() override { ++refreshes; }
    void pushPendingTrophy(ZEM::G_TROPHY* trophy) override { trophies.push_back(trophy); }
    void addPendingOffer(ZEM::ZE_AD_NETWORK network) override { offers.push_back(network); }

    int refreshes = 0;
    std::vector<ZEM::G_TROPHY*> trophies;
    std::vector<ZEM::ZE_AD_NETWORK> offers;
};

class LoadedGameTest : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        ztest::RecordingRendererTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = ztest::freshTempDir(std::string("loaded-game-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::copy(ztest::sourceDir() / "Resources", base / "Resources",
                              std::filesystem::copy_options::recursive);
        ASSERT_TRUE(scope.enter(base, base / "user-data", repository, 1280, 1024));
        config = std::make_unique<gcConfig>();
        ASSERT_TRUE(config->load());
        app = config->gApp;
        game = app->game;
        ASSERT_NE(game, nullptr);
        gAppCallbacks.frameDelta = 1.0f / 60.0f;
    }
    void TearDown() override {
        if (!shutDown) config->shutdown();
        config.reset();
        scope.leave();
        ztest::RecordingRendererTest::TearDown();
    }

    // The rest of the content, as the loading thread reads it.
    void loadContent() { ASSERT_TRUE(game->init()); }
    // The exit: the game's shutdown (which saves) and the rest of the configuration's.
    void shutdownGame() {
        config->shutdown();
        shutDown = true;
    }
    // A new player made current.
    gcPlayer* playAs(const std::wstring& name) {
        gcPlayer* player = game->createPlayer(name);
        if (player) app->playerManager.selectPlayer(player);
        return player;
    }
    // Puts a recording window of that name into the window manager, in place of a loaded one.
    RecordingWindow* standIn(const std::string& name) {
        removeWindow(name);
        auto* window = new RecordingWindow(name);
        window->manager = app->windowManager;
        app->windowManager->loadedWindows.push_back(window);
        return window;
    }
    // Takes a loaded window out of the game's reach.
    void removeWindow(const std::string& name) {
        std::vector<ZCWindow*>& loaded = app->windowManager->loadedWindows;
        for (auto it = loaded.begin(); it != loaded.end(); ++it)
            if ((*it)->name == name) {
                delete *it;
                loaded.erase(it);
                return;
            }
    }
    // Game frames of 1/60 s for `seconds`.
    void runFor(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) game->update();
    }
    bool isOpen(const std::string& name) const { return app->windowManager->findOpen(name) != nullptr; }
    std::filesystem::path userFolder() const { return base / "user-data" / "Zemvo" / "Nonogram"; }

    std::filesystem::path base;
    ZCRepository repository;
    cfgtest::StartScope scope;
    std::unique_ptr<gcConfig> config;
    gcAppContext* app = nullptr;
    gcGame* game = nullptr;
    bool shutDown = false;
};

}  // namespace gametest
