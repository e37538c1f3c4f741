#pragma once
// The scene of the shop and trophy screens' tests, without the running game: the process's
// configuration gets a fresh application context (the shipped English texts, store, trophies and
// fonts) and a game object whose puzzle-screen commands are recorded; the context's window
// manager loads the shipped window and pages files, drawn on the OpenGL back-end at the design
// size. Mouse input reaches the manager through a real input state, as the game's frame hands it
// on.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZCAppState.h"
#include "engine/frame/AppFrame.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "tests/engine/graphics/DrawablesFixture.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/engine/gui/windows/WindowFixture.h"
#include "tests/support/PixelColours.h"
#include "tests/support/TestPaths.h"

namespace shoptest {

inline constexpr std::uint32_t kBackdrop = 0xff2b2d3a;

// The game with the commands for the puzzle screen written down ("pause", "buy|life", ...).
class RecordingGame : public gcGame {
public:
    explicit RecordingGame(gcConfig& config) : gcGame(config) {}
    void runGameplayCommand(const std::vector<std::string>& parts) override {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : "|") + part;
        commands.push_back(text);
    }
    std::vector<std::string> commands;
};

class ScreenScene : public dtest::PixelScene {
protected:
    void SetUp() override {
        // A fresh application record first: making it forgets the engine's singletons.
        gAppState = initAppState();
        gInput = &input;
        gMousePos = &input.mouse;
        PixelScene::SetUp();
        resources.setUp({"image/gui", "image/shop", "image/trophy", "font", "windows", "main/other"});
        for (const char* group : {"data/share/image/gui", "data/share/image/shop", "data/share/image/trophy",
                                  "data/share/font", "data/share/windows", "data/share/main/other"})
            ASSERT_EQ(loadResources(group), 1) << group;
        gcConfig& config = *gcConfig::instance();
        m_savedApp = config.gApp;
        config.gApp = app = new gcAppContext;
        pugi::xml_document texts;
        ASSERT_TRUE(texts.load_file((ztest::sourceDir() / "Resources/data/en/strings.xml").string().c_str()));
        app->stringTable.load(texts.child("Workbook").child("Worksheet").child("Table").child("Row"));
        pugi::xml_document store;
        ASSERT_TRUE(store.load_file((resources.base / "Resources/data/share/main/other/store.xml").string().c_str()));
        app->storeCatalogue.load(store.document_element());
        ASSERT_TRUE(app->trophyList.load("data/share/main/other trophies.xml"));
        ASSERT_TRUE(app->fontRegistry.load("data/share/font fonts.xml"));
        game = std::make_unique<RecordingGame>(config);
        app->game = game.get();
        manager = app->windowManager;  // with the game's window factory
        driver = std::make_unique<wtest::ManagerDriver>(*manager, input);
        renderer->setClearColor(kBackdrop);
        gAppCallbacks.frameDelta = 0.0f;
    }
    void TearDown() override {
        driver.reset();
        manager->clear();
        game.reset();
        app->fontRegistry.releaseTextures();
        gcConfig& config = *gcConfig::instance();
        delete app;
        config.gApp = m_savedApp;
        config.editionMap = ZCPropertyMap();
        resources.tearDown();
        PixelScene::TearDown();
    }

    // Loads the shipped window files "data/share/windows <file>".
    void loadWindows(std::initializer_list<const char*> files) {
        for (const char* file : files) ASSERT_NE(manager->loadWindow(std::string("data/share/windows ") + file), nullptr);
    }
    // A player with `money`, five hearts of five and the template's items, made current.
    gcPlayer* addPlayer(int money) {
        auto* player = new gcPlayer;
        player->name = L"Anna";
        player->items["life"] = 5;
        player->items["error"] = 3;
        player->health.count = 5;
        player->health.period = 1200;
        player->statistic.setInt("money", money);
        app->playerManager.players.push_back(player);
        app->playerManager.selectPlayer(player);
        return player;
    }
    // Opens a window and runs frames until it has shown, and one more, in which a sliding
    // window's last step lands.
    void openShown(const std::string& name) {
        driver->openShown(name);
        step();
    }
    // One frame of `seconds`, with the queued events delivered as the game's update does.
    void step(float seconds = 1.0f / 60.0f) {
        driver->step(seconds);
        app->dispatcher.flush();
    }
    // Frames until the window has left the open list (its hide ended).
    void stepUntilClosed(const std::string& name) {
        for (int i = 0; i < 120 && manager->findOpen(name); ++i) step();
        ASSERT_EQ(manager->findOpen(name), nullptr) << name;
    }
    void moveTo(int x, int y) { driver->moveTo(x, y); }
    void click(int x, int y) {
        driver->click(x, y);
        step();
    }
    // A fresh frame with the open windows drawn, read back and kept as build/test-output/<name>.
    void drawAndKeep(const std::string& name) {
        ASSERT_EQ(renderer->endFrame(), 0);
        ASSERT_EQ(renderer->beginFrame(), 1);
        manager->draw();
        capture();
        const std::filesystem::path dir = ztest::binaryDir() / "test-output";
        std::filesystem::create_directories(dir);
        stbi_write_png((dir / name).string().c_str(), width, height, 4, frame.data(), width * 4);
    }

    dtest::ResourcesCopy resources;
    ZCInput input;
    gcAppContext* app = nullptr;
    std::unique_ptr<RecordingGame> game;
    ZCWindowManager* manager = nullptr;  // the application context's
    std::unique_ptr<wtest::ManagerDriver> driver;

private:
    gcAppContext* m_savedApp = nullptr;
};

}  // namespace shoptest
