#pragma once
// The pack, tutorial-pack and level lists as a player meets them, without the rest of the game:
// the shipped content (packs, window files, pictures, fonts, English texts) over the process's
// configuration with an application context of the test's own, a game object, one player, and
// the context's window manager loading only the lists' window files, drawn by the renderer on
// OpenGL (SDL's offscreen driver) at the design size. Input goes through a real input state. Frames a test keeps are written to
// build/test-output/<name>.png.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "tests/engine/graphics/DrawablesFixture.h"
#include "tests/engine/gui/windows/WindowFixture.h"
#include "tests/game/puzzle/PuzzleContent.h"
#include "tests/support/PixelColours.h"
#include "tests/support/TestPaths.h"

namespace btest {

// The palette of the design notes.
constexpr std::uint32_t kBackdrop = 0xff2b2d3a, kPanel = 0xff353642, kPaper = 0xffebe8dc, kInk = 0xff343c5c,
                        kAccent = 0xff5f91d7, kGold = 0xfff2c94c;

using ztest::nearColour;

// The window files the lists use, in the order of the game's window list.
inline const char* const kWindowFiles[] = {
    "fade_transition", "pack_title", "packs", "tutorial_title", "tutorial", "level_title", "levels",
    "confirm_pack_buy", "confirm_pack_buy_dont_have_money", "confirm_pack_is_close", "confirm_health_is_empty",
};

class BrowseScene : public dtest::PixelScene {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        gAppCallbacks.frameDelta = kStep;
        PixelScene::SetUp();
        renderer->endFrame();
        renderer->setClearColor(kBackdrop);
        content = std::make_unique<ptest::PuzzleContent>(ztest::sourceDir());
        config = gcConfig::instance();
        // A context of the test's own, with the game's window manager and factory; the process's
        // own comes back at the end.
        savedApp = config->gApp;
        config->gApp = new gcAppContext;
        app = config->gApp;
        app->stringTable.load(content->englishDocument.child("Workbook").child("Worksheet").child("Table").child("Row"));
        config->editionMap = ZCPropertyMap();
        config->editionMap.setString(gcConfig::EDITION_PLATFORM, "O");
        config->editionMap.setInt(gcConfig::EDITION_FREE, 0);
        config->editionMap.setInt(gcConfig::EDITION_PACK_LOGIC_STARS, 1);
        ASSERT_EQ(app->packRegistry.load(&app->stringTable, "pack.xml"), 1);
        game = std::make_unique<gcGame>(*config);
        app->game = game.get();
        player = new gcPlayer;
        player->name = L"Anna";
        player->initStatistic();
        player->health.count = 5;
        app->playerManager.players.push_back(player);
        app->playerManager.current = player;
        // A new player's progress: the first level of the first pack open.
        player->levelProperties["pack_1.level01"].setBool("is_open", true);
        app->packRegistry.applyProgress(player);
        manager = app->windowManager;
        for (const char* file : kWindowFiles) manager->loadWindow(std::string("data/share/windows ") + file + ".xml");
    }
    void TearDown() override {
        manager->clear();
        game.reset();
        app->packRegistry.unload();
        config->editionMap = ZCPropertyMap();
        // The context takes its players, windows and packs with it.
        delete config->gApp;
        config->gApp = savedApp;
        content.reset();
        PixelScene::TearDown();
    }

    // --- the windows ------------------------------------------------------------------------
    template <class W = ZCWindow>
    W* loaded(const std::string& name) {
        return dynamic_cast<W*>(manager->findLoaded(name));
    }
    bool isOpen(const std::string& name) const {
        const ZCWindow* window = manager->findOpen(name);
        return window && window->showing && !window->hiding;
    }
    // Frames of kStep until no open window is in a transition (at most 2 s).
    void settle() {
        for (int i = 0; i < 120; ++i) {
            bool moving = false;
            for (const ZCWindow* window : manager->openWindows) moving = moving || window->inTransition;
            if (!moving) break;
            step();
        }
    }
    void step() {
        gAppCallbacks.frameDelta = kStep;
        input.update();
        manager->update();
    }
    // Opens a window and runs frames until its show has ended and it rests in its place (its
    // move reaches the place a frame after the show's end).
    void openShown(const std::string& name) {
        manager->open(name, false);
        settle();
        step();
    }
    void moveTo(int x, int y) {
        input.mouse = {x, y};
        manager->onMouseMove();
    }
    // A left click at a design pixel, as the game's frame hands it to the windows.
    void click(int x, int y) {
        moveTo(x, y);
        input.update();
        input.buttonDown(1);
        manager->onMouseDown(1);
        input.update();
        input.keys[1] = ZEM::KEY_RELEASED;
        manager->onMouseUp(1);
    }

    // --- packs and levels -------------------------------------------------------------------
    ZCPack& pack(int index, int category = ZCPackRegistry::CATEGORY_PACK) {
        return app->packRegistry.category(category).at(static_cast<std::size_t>(index));
    }
    // The centre of a pack's or level's card on the screen.
    static std::pair<int, int> centreOf(const ZCPagesItem& item) {
        ZEM::ZS_TRANSFORM3 world;
        item.gui->root->transform->toWorld(world);
        return {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
    }
    void clickItem(const ZCPagesItem& item) {
        const auto [x, y] = centreOf(item);
        click(x, y);
    }
    // Whether the widget `id` of an item's GUI and every widget above it are visible.
    static bool shown(const ZCPagesItem& item, int id) {
        const ZEM::ZC_GUI_OBJECT* widget = item.gui->root->findById(id);
        if (!widget) return false;
        for (; widget; widget = widget->parent)
            if (!widget->visible) return false;
        return true;
    }
    int money() const {
        const ZCProperty* property = player->statistic.find("money");
        return property ? property->intValue : 0;
    }

    // --- pictures ---------------------------------------------------------------------------
    // The open windows drawn in a fresh frame, read back and kept under `name`.
    void drawAndKeep(const std::string& name) {
        ASSERT_EQ(renderer->beginFrame(), 1);
        manager->draw();
        capture();
        ASSERT_EQ(renderer->endFrame(), 0);
        const std::filesystem::path dir = ztest::binaryDir() / "test-output";
        std::filesystem::create_directories(dir);
        stbi_write_png((dir / (name + ".png")).string().c_str(), width, height, 4, frame.data(), width * 4);
    }

    ZCInput input;
    std::unique_ptr<ptest::PuzzleContent> content;
    gcConfig* config = nullptr;
    gcAppContext* savedApp = nullptr;
    gcAppContext* app = nullptr;
    std::unique_ptr<gcGame> game;
    gcPlayer* player = nullptr;
    ZCWindowManager* manager = nullptr;  // the context's
};

}  // namespace btest
