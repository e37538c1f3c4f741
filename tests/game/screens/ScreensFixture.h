#pragma once
// The screens' tests: the game's own window files of the bars and the level windows, loaded by
// a window manager of the test's own through the game's window factory, with the shipped
// pictures, fonts and English texts, two shipped packs (pack_1, tutorial1, its third lesson with
// a tutorial step of the tutorial manager's stand-in type) and a player; the
// browser and other screens these windows open stand as plain windows. The process's
// configuration is the one the windows reach (gcConfig::instance): the test gives it an
// application context of its own, with the test's window manager, a game object that records the
// puzzle screen's commands and the ad placements, and its player, and deletes it at the end. The renderer
// draws on OpenGL at the design size; drawAndKeep keeps a frame as build/test-output/<name>.png.
#include <gtest/gtest.h>

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/app/windows/gcGameWindowFactory.h"
#include "tests/engine/graphics/DrawablesFixture.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/engine/gui/windows/WindowFixture.h"
#include "tests/support/TestPaths.h"

namespace scrtest {

namespace fs = std::filesystem;

// The game object with what it sends to the puzzle screen and the ad networks written down
// ("gameplay pause", "ad finish_window").
class RecordingGame : public gcGame {
public:
    using gcGame::gcGame;
    void runGameplayCommand(const std::vector<std::string>& parts) override {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : "::") + part;
        log.push_back("gameplay " + text);
    }
    void runAdPlacement(const std::string& name) override { log.push_back("ad " + name); }
    // How often `line` was written.
    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::vector<std::string> log;
};

// The windows the bars and level windows open or hide that belong to other screens.
inline const char* const kStandIns[] = {"Levels", "Level_Title", "Packs", "Pack_Title", "Tutorial", "Tutorial_Title",
                                        "Trophy", "Trophy_Title", "Title", "Options", "Shop", "Offerwall"};
// The window files of the test's list, after the stand-ins ("Levels" must come before the sidebar).
inline const char* const kWindowFiles[] = {
    "fade_transition.xml", "back.xml", "sidebar.xml", "heart.xml", "feedback_heart.xml", "sumie.xml",
    "gp_start.xml", "gp_menu.xml", "gp_finish.xml", "tutorial_finish.xml", "confirm_restart_level.xml",
    "confirm_restart_level_tutor.xml", "confirm_close_lvl.xml", "confirm_close_lvl_tutor.xml",
    "confirm_restart_in_finish.xml"};

class ScreensTest : public dtest::PixelScene, public guitest::GuiInput {
protected:
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        PixelScene::SetUp();
        resources.setUp({"image/gui", "font", "windows"});
        for (const char* pack : {"pack_1", "tutorial1"})
            fs::copy(ztest::sourceDir() / "Resources" / pack, resources.base / "Resources" / pack, fs::copy_options::recursive);
        // A tutorial step of the third lesson, of the tutorial manager's tests' stand-in type, in
        // place of the lesson's shipped steps.
        fs::remove_all(resources.base / "Resources/tutorial1/tutorial/level03");
        resources.write("tutorial1/tutorial/level03/step9.xml",
                        R"(<window _type="TEST_TUTORIAL_STEP" _name="Test_Step" _typeOpen="SH_MOMENTAL" _layer="40"/>)");
        std::string list = "<windows>";
        for (const char* name : kStandIns) {
            resources.write(std::string("data/share/windows/standin_") + name + ".xml",
                            std::string(R"(<window _type="G_WINDOW_SIMPLE" _name=")") + name +
                                R"(" _typeOpen="SH_FADE" _typeClose="SH_FADE" _timeShow="0.125" _layer="10"/>)");
            list += std::string(R"(<w file="data/share/windows standin_)") + name + R"(.xml"/>)";
        }
        for (const char* file : kWindowFiles) list += std::string(R"(<w file="data/share/windows )") + file + R"("/>)";
        resources.write("data/share/windows/screens_list.xml", list + "</windows>");
        for (const char* group : {"data/share/image/gui", "data/share/font", "data/share/windows"})
            ASSERT_EQ(loadResources(group), 1) << group;

        // An application context of the test's own, deleted at the end; the process's own is
        // put back then, for the tests that follow.
        config = gcConfig::instance();
        savedApp = config->gApp;
        config->gApp = new gcAppContext;
        app = config->gApp;
        manager.strings = &app->stringTable;
        pugi::xml_document texts;
        ASSERT_TRUE(texts.load_file((ztest::sourceDir() / "Resources/data/en/strings.xml").string().c_str()));
        app->stringTable.load(texts.child("Workbook").child("Worksheet").child("Table").child("Row"));
        ASSERT_EQ(app->packRegistry.load(&app->stringTable, "pack.xml"), 1);
        setEdition(gcConfig::EDITION_HEART, "1");
        setEdition(gcConfig::EDITION_FREE, "0");
        setEdition(gcConfig::EDITION_PLATFORM, "O");

        player = new gcPlayer;
        player->name = L"Tester";
        player->items = {{"error", 3}, {"hint_start", 3}, {"life", 5}};
        player->health.count = 5;
        player->health.period = 1200;  // a heart lost comes back 20 minutes later
        player->statistic.setInt("money", 120);
        app->playerManager.players.push_back(player);
        app->playerManager.current = player;
        app->packRegistry.applyProgress(player);
        selectLevel("pack_1.level01");

        savedManager = app->windowManager;
        app->windowManager = &manager;
        game = std::make_unique<RecordingGame>(*config);
        app->game = game.get();
        manager.fallbackCreator = &createGameWindow;
        ASSERT_EQ(manager.loadList("data/share/windows screens_list.xml"), 1);
        gcTutorial::instance().build(app->packRegistry, manager, "_pc");
        savedTimer = gFrameTimer;
        gFrameTimer = &timer;
        gAppCallbacks.frameDelta = 0.0f;
        renderer->setClearColor(0xff2b2d3a);
    }
    void TearDown() override {
        gFrameTimer = savedTimer;
        gcTutorial::instance().clear();
        manager.clear();
        app->windowManager = savedManager;
        app->game = nullptr;
        game.reset();
        app->playerManager.current = nullptr;
        app->playerManager.players.clear();
        delete player;
        app->packRegistry.unload();
        for (const auto& [key, value] : savedEdition) config->editionMap.setString(key, value);
        delete config->gApp;
        config->gApp = savedApp;
        resources.tearDown();
        PixelScene::TearDown();
    }

    void setEdition(const char* key, const std::string& value) {
        if (!savedEdition.count(key)) {
            const ZCProperty* old = config->editionMap.find(key);
            savedEdition[key] = old ? old->text : std::string();
        }
        config->editionMap.setString(key, value);
    }
    // The named level ("pack_1.level02") and its pack become current.
    void selectLevel(const std::string& name) { app->packRegistry.selectLevel(name); }

    ZCWindow* window(const std::string& name) {
        ZCWindow* found = manager.findLoaded(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    template <class W>
    W& windowAs(const std::string& name) {
        auto* found = dynamic_cast<W*>(manager.findLoaded(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Open and not on its way out.
    bool shown(const std::string& name) const {
        const ZCWindow* found = manager.findOpen(name);
        return found && found->showing && !found->hiding;
    }
    // The text of a label of a loaded window.
    std::wstring labelText(const std::string& name, int id) {
        ZCWindow* found = window(name);
        ZEM::ZC_GUI_OBJECT* widget = found ? found->gui->root->findById(id) : nullptr;
        auto* label = dynamic_cast<ZEM::ZC_GUI_WLABEL*>(widget);
        EXPECT_NE(label, nullptr) << name << " " << id;
        return label ? label->text : L"";
    }
    std::wstring text(const char* key) const { return app->stringTable.lookupWide(key); }

    // Frames of `seconds` each.
    void step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) driver.step(seconds);
    }
    // Frames until the window has shown (open and its transition over), at most 4 s.
    void settle(const std::string& name) {
        ZCWindow* found = window(name);
        for (int i = 0; i < 256 && found && found->inTransition; ++i) step(kStep);
        ASSERT_TRUE(found && !found->inTransition) << name;
    }
    // Runs frames until every transition is over, at most 4 s.
    void settleAll() {
        for (int i = 0; i < 256; ++i) {
            bool moving = false;
            for (const ZCWindow* open : manager.openWindows) moving = moving || open->inTransition;
            if (!moving && manager.pendingOpens.empty()) return;
            step(kStep);
        }
    }
    void openShown(const std::string& name) {
        manager.open(name, false);
        settle(name);
    }
    // A left click at a design pixel through the window manager. The pointer arrives with two
    // moves, as a real one sends several: a move walk ends at the first widget that reports, so
    // the button the pointer left takes the first one.
    void clickAt(int x, int y) {
        driver.moveTo(x, y);
        driver.click(x, y);
    }
    // Answers the open confirm dialog: yes or no.
    void answer(const std::string& name, bool yes) {
        settle(name);
        ASSERT_TRUE(shown(name)) << name;
        ZCWindow* dialog = window(name);
        dialog->onControl(yes ? 3 : 4);
        settleAll();
    }
    // A fresh frame with the open windows drawn, read back and kept under `name`.
    void drawAndKeep(const std::string& name) {
        ASSERT_EQ(renderer->endFrame(), 0);
        ASSERT_EQ(renderer->beginFrame(), 1);
        manager.draw();
        capture();
        const fs::path dir = ztest::binaryDir() / "test-output";
        fs::create_directories(dir);
        stbi_write_png((dir / (name + ".png")).string().c_str(), width, height, 4, frame.data(), width * 4);
    }

    dtest::ResourcesCopy resources;
    gcConfig* config = nullptr;
    gcAppContext* savedApp = nullptr;
    gcAppContext* app = nullptr;
    ZCWindowManager* savedManager = nullptr;
    std::map<std::string, std::string> savedEdition;
    gcPlayer* player = nullptr;
    ZCWindowManager manager{nullptr};  // on the test's context's strings from SetUp
    wtest::ManagerDriver driver{manager, input};
    std::unique_ptr<RecordingGame> game;
    ZCFrameTimer timer;
    ZCFrameTimer* savedTimer = nullptr;
};

}  // namespace scrtest
