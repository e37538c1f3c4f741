#pragma once
// The screen tests on the recording renderer: the process's configuration with an application
// context and a game object of the test's own, which records the commands it is given for the
// puzzle screen (scrtest::RecordingGame), a window manager of the test's own in the context,
// windows made from XML text by the registry as the manager loads them, the game's pictures and
// fonts in a repository over a Resources copy, a real input state, and a current player.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/frame/AppFrame.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "tests/engine/graphics/DrawablesFixture.h"
#include "tests/engine/gui/windows/WindowFixture.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/RecordingRenderer.h"

namespace screentest {

class RecordingScreenTest : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        ztest::RecordingRendererTest::SetUp();
        // The process's configuration, which the windows reach, with an application context of
        // the test's own, deleted at its end, when the process's own comes back.
        gcConfig* config = gcConfig::instance();
        savedApp = config->gApp;
        config->gApp = app = new gcAppContext;
        gAppState = initAppState();
        gAppCallbacks.frameDelta = 0.0f;
        resources.setUp({"image/gui", "font", "main/help"});
        ASSERT_EQ(loadResources("data/share/image/gui"), 1);
        ASSERT_EQ(loadResources("data/share/font"), 1);
        ASSERT_EQ(loadResources("data/share/main/help"), 1);
        game = std::make_unique<scrtest::RecordingGame>(*gcConfig::instance());
        app->game = game.get();
        manager = std::make_unique<ZCWindowManager>(&app->stringTable);
        contextManager = app->windowManager;
        app->windowManager = manager.get();
        driver = std::make_unique<wtest::ManagerDriver>(*manager, input);
    }
    void TearDown() override {
        if (app) {
            driver.reset();
            manager.reset();
            app->windowManager = contextManager;
            game.reset();
            resources.tearDown();
            delete app;
            gcConfig::instance()->gApp = savedApp;
        }
        ztest::RecordingRendererTest::TearDown();
    }

    // A window of the manager from the text of its window file, made by the registry or the
    // game's window factory as the manager loads one.
    template <class W>
    W* addWindow(const std::string& xml) {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
        ZCWindow* window = manager->createWindow(document);
        if (!window && manager->fallbackCreator) window = manager->fallbackCreator(document);
        EXPECT_NE(window, nullptr) << xml;
        if (!window) return nullptr;
        window->manager = manager.get();
        manager->localizeGui(window);
        manager->loadedWindows.push_back(window);
        auto* typed = dynamic_cast<W*>(window);
        EXPECT_NE(typed, nullptr);
        return typed;
    }
    // The current player, a copy of the template's defaults with these volumes.
    gcPlayer* addPlayer(float sound, float music) {
        auto* player = new gcPlayer;
        player->name = L"Ann";
        player->soundVolume = sound;
        player->musicVolume = music;
        app->playerManager.players.push_back(player);
        app->playerManager.current = player;
        return player;
    }
    // `frames` frames of 1/60 s: the windows' update and the dispatcher's queue, as the game's.
    void frames(int count, float step = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) {
            driver->step(step);
            app->dispatcher.flush();
        }
    }


    gcAppContext* app = nullptr;
    gcAppContext* savedApp = nullptr;  // the process's context, put back after the test
    ZCWindowManager* contextManager = nullptr;  // the context's own, put back after the test
    dtest::ResourcesCopy resources;
    ZCInput input;
    std::unique_ptr<scrtest::RecordingGame> game;
    std::unique_ptr<ZCWindowManager> manager;
    std::unique_ptr<wtest::ManagerDriver> driver;
};

}  // namespace screentest
