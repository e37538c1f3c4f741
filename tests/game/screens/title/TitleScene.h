#pragma once
// The title screens on a window manager of the test's own: an application context of its own
// in place of the process's (its window manager with the game's window factory, the game's
// fonts and English strings), a game object on it, and the shipped window files of the title
// screen, the profiles and their dialogs, loaded from a copy of the project's Resources as the
// game loads them. Frames, pointer moves, clicks and typing reach the manager through a real
// input state; the renderer is on the recording device.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "tests/engine/gui/windows/WindowFixture.h"
#include "tests/support/TestPaths.h"

namespace titletest {

namespace fs = std::filesystem;

// The window files the scene loads, in the shipped list's order, and a stand-in "Options".
inline const char* const kWindowFiles[] = {
    "data/share/windows fade_transition.xml", "data/share/windows confirm_exit.xml",
    "data/share/windows players_editbox.xml", "data/share/windows title.xml",
    "data/share/windows title_top.xml",       "data/share/windows players.xml",
    "data/share/windows players_confirm_del.xml", "data/share/windows test_options.xml",
};

class TitleScene : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        savedState = gAppState;
        gAppState = &state;
        state.running = 1;
        for (const char* folder : {"windows", "image/loading"})
            fs::copy(ztest::sourceDir() / "Resources/data/share" / folder, resources.base / "Resources/data/share" / folder,
                     fs::copy_options::recursive);
        resources.write("data/share/windows/test_options.xml",
                        "<window _type='G_WINDOW_SIMPLE' _name='Options' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL'/>");
        ASSERT_EQ(loadResources("data/share/windows"), 1);
        ASSERT_EQ(loadResources("data/share/image/loading"), 1);

        config = gcConfig::instance();
        savedApp = config->gApp;
        config->gApp = new gcAppContext;
        ASSERT_TRUE(app().fontRegistry.load(gcGame::FONTS_XML));
        ASSERT_TRUE(strings.load_file((ztest::sourceDir() / "Resources/data/en/strings.xml").c_str()));
        app().stringTable.load(strings.document_element().child("Worksheet").child("Table").child("Row"));
        game = std::make_unique<gcGame>(*config);
        app().game = game.get();
        for (const char* file : kWindowFiles) ASSERT_NE(windows().loadWindow(file), nullptr) << file;
        driver = std::make_unique<wtest::ManagerDriver>(windows(), input);
    }
    void TearDown() override {
        driver.reset();
        windows().clear();
        game.reset();
        delete config->gApp;
        config->gApp = savedApp;
        gAppState = savedState;
        GuiScene::TearDown();
    }

    gcAppContext& app() { return *config->gApp; }
    ZCWindowManager& windows() { return *app().windowManager; }
    template <class W = ZCWindow>
    W* loaded(const std::string& name) {
        return dynamic_cast<W*>(windows().findLoaded(name));
    }
    // In the open list and not hiding.
    bool isOpen(const std::string& name) {
        const ZCWindow* window = windows().findOpen(name);
        return window && !window->hiding;
    }
    // Players as players.xml would bring them (the first becomes current), then `current`.
    void addPlayers(std::initializer_list<const wchar_t*> names, const wchar_t* current = nullptr) {
        for (const wchar_t* name : names) {
            auto* player = new gcPlayer;
            player->name = name;
            app().playerManager.players.push_back(player);
        }
        app().playerManager.current = nullptr;
        if (current) app().playerManager.selectByName(current);
    }
    std::wstring currentName() {
        const ZCPlayer* player = app().playerManager.current;
        return player ? player->name : L"(none)";
    }
    // Frames of 1/60 s until no window is in a transition and the manager's list has settled.
    void settle() {
        for (int i = 0; i < 120; ++i) driver->step(1.0f / 60.0f);
    }
    // Opens the title screen and lets it and its greeting line appear.
    void openTitle() {
        game->refreshWindows();
        windows().open("Title", false);
        settle();
    }

    ZCAppState state;
    ZCAppState* savedState = nullptr;
    gcConfig* config = nullptr;
    gcAppContext* savedApp = nullptr;
    pugi::xml_document strings;
    std::unique_ptr<gcGame> game;
    std::unique_ptr<wtest::ManagerDriver> driver;
};

}  // namespace titletest
