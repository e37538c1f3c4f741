#pragma once
// Windows for the window and window-manager tests: a window class that writes every hook into a
// shared log ("shown Main", "control Main 3", ...), probe widgets and content objects that do the
// same, and helpers that read a window from XML text and step frames at a fixed step.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/graphics/objects/ZC_BASE.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/engine/gui/ProbeWidget.h"
#include "tests/support/TestPaths.h"

namespace wtest {

using Log = std::vector<std::string>;

class LogWindow : public ZCWindow {
public:
    explicit LogWindow(Log* log = nullptr) : log(log) {}

    void onControl(int id) override { note("control " + std::to_string(id)); }
    void onLoad(const pugi::xml_node&) override { note("load"); }
    void onGuiLoaded(const pugi::xml_node& element) override {
        note(std::string("gui ") + element.name() + " " + std::to_string(gui->root->children.size()));
    }
    void loadSettings(const pugi::xml_node& element) override { note(std::string("settings ") + element.name()); }
    void onBeforeShow() override { note("before show"); }
    int onShowStarted() override {
        note("show started");
        return 7;
    }
    void onShown() override { note("shown"); }
    void onBeforeHide() override { note("before hide"); }
    int onHideStarted() override {
        note("hide started");
        return 8;
    }
    void onHidden() override { note("hidden"); }
    void onDeactivated() override { note("deactivated"); }
    void onActivated() override { note("activated"); }
    void onPrepared() override { note("prepared"); }
    void onUnloaded() override { note("unloaded"); }
    void drawOverlay() override { note("overlay"); }
    void updatePerSecond() override { note("per second"); }
    ZEM::ZS_GUI_EVENT* onMouseMove() override {
        ZEM::ZS_GUI_EVENT* event = ZCWindow::onMouseMove();
        if (moveHook) moveHook(this);
        return event;
    }

    // Adds a probe widget under the root and rebuilds the draw layers.
    guitest::ProbeWidget* addProbe(int id) {
        auto* probe = new guitest::ProbeWidget(id, log);
        gui->root->addChild(probe);
        gui->rebuildLayers();
        return probe;
    }

    Log* log;
    void (*moveHook)(LogWindow*) = nullptr;  // runs after every move that reaches the window

private:
    void note(const std::string& what) {
        if (log) log->push_back(what + " " + name);
    }
};

// A content object that notes the messages it gets ("object tick", "object pressed 1", ...).
class LogObject : public ZEM::ZC_BASE {
public:
    explicit LogObject(Log* log) : log(log) {}
    int handleMessage(int message, float, float, float, void* argument) override {
        const int button = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
        switch (message) {
            case ZEM::MSG_TICK: log->push_back("object tick"); break;
            case ZEM::MSG_DRAW: log->push_back("object draw"); break;
            case ZEM::MSG_POINTER_PRESSED: log->push_back("object pressed " + std::to_string(button)); break;
            case ZEM::MSG_POINTER_RELEASED: log->push_back("object released " + std::to_string(button)); break;
            case ZEM::MSG_POINTER_MOVED: log->push_back("object moved"); break;
            case ZEM::MSG_PREPARE: log->push_back("object prepare"); break;
            case ZEM::MSG_RELEASE: log->push_back("object release"); break;
            default: break;
        }
        return 0;
    }
    Log* log;
};

inline pugi::xml_node parseWindow(pugi::xml_document& document, const std::string& xml) {
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return document.document_element();
}

// A window read from `xml` and placed, as the manager does it (a LogWindow writing into `log`,
// or a window of another class).
template <class W = LogWindow>
W* makeWindow(const std::string& xml, Log* log = nullptr) {
    W* window = nullptr;
    if constexpr (std::is_constructible_v<W, Log*>)
        window = new W(log);
    else
        window = new W;
    pugi::xml_document document;
    window->load(parseWindow(document, xml));
    window->computePlacement();
    return window;
}

// The game's part of loading, as far as the engine's own dialogs go: the edit box and the simple
// window for their types, loaded and placed; a LogWindow for the fixtures' "TEST_LOG" type when
// the registry does not make it.
inline ZCWindow* createEngineDialog(const pugi::xml_document& document) {
    const pugi::xml_node element = document.document_element();
    const std::string type = element.attribute("_type").value();
    ZCWindow* window = nullptr;
    if (type == "TEST_LOG")
        window = new LogWindow;
    else if (type == "G_WINDOW_EDITBOX")
        window = new ZCWindow_Editbox;
    else if (type == "G_WINDOW_SIMPLE")
        window = new ZCWindow_Simple;
    if (window) {
        window->load(element);
        window->computePlacement();
    }
    return window;
}

// The scene of the window, window-manager and dialog tests: the GUI scene (the game's GUI
// pictures and fonts, a real input state, the renderer on the recording device), with the window
// files of tests/fixtures/windows mounted as the group "windows" (its list is
// "windows scenes.xml"), and a log for the hooks.
class WindowScene : public guitest::GuiScene {
protected:
    void SetUp() override {
        GuiScene::SetUp();
        std::filesystem::copy(ztest::sourceDir() / "tests/fixtures/windows", resources.base / "Resources/windows",
                              std::filesystem::copy_options::recursive);
        ASSERT_EQ(loadResources("windows"), 1);
    }
    // `frames` ticks of `step` seconds of one window.
    void tick(ZCWindow& window, float step, int frames = 1) {
        gAppCallbacks.frameDelta = step;
        for (int i = 0; i < frames; ++i) window.tick();
    }
    // The log lines that start with `what`.
    std::vector<std::string> logged(const std::string& what) const {
        std::vector<std::string> lines;
        for (const std::string& line : log)
            if (line.rfind(what, 0) == 0) lines.push_back(line);
        return lines;
    }

    Log log;
};

// Drives a window manager as the game's frame does: frames, pointer moves, clicks and key
// presses reach it through a real input state.
class ManagerDriver {
public:
    ManagerDriver(ZCWindowManager& manager, ZCInput& input) : manager(manager), input(input) {}

    // One frame of `seconds`.
    void step(float seconds) {
        gAppCallbacks.frameDelta = seconds;
        input.update();
        manager.update();
    }
    // Opens a window and runs frames of 1/60 s until its show has ended.
    void openShown(const std::string& name) {
        manager.open(name, false);
        ZCWindow* window = manager.findLoaded(name);
        ASSERT_NE(window, nullptr) << name;
        for (int i = 0; i < 60 && window->inTransition; ++i) step(1.0f / 60.0f);
        ASSERT_FALSE(window->inTransition) << name;
    }
    void moveTo(int x, int y) {
        input.mouse = {x, y};
        manager.onMouseMove();
    }
    // A key press that types `c`.
    void type(wchar_t c) {
        input.update();
        input.lastKey = 65;
        input.typedText[0] = c;
        input.typedText[1] = 0;
        manager.onMouseDown(65);
    }
    // A release over the windows that ends no press (as a key coming up).
    void release() {
        input.update();
        manager.onMouseUp(1);
    }
    // The left button goes down and comes up at (x, y), after a move there.
    void click(int x, int y) {
        moveTo(x, y);
        input.update();
        input.buttonDown(1);
        manager.onMouseDown(1);
        input.update();
        input.keys[1] = ZEM::KEY_RELEASED;
        manager.onMouseUp(1);
    }

    ZCWindowManager& manager;
    ZCInput& input;
};

}  // namespace wtest
