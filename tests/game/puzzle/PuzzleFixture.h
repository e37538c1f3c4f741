#pragma once
// What the puzzle tests share: a level loaded from a level file into the field record and the
// puzzle state, as the puzzle screen loads it, with the game's own gameplay files; an event log that joins the dispatcher after the
// puzzle state (where the puzzle screen stands); frames at a fixed step; cursor placement.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/GEEvent.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/events/gListener.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/state/gcProcess.h"
#include "tests/game/puzzle/PuzzleContent.h"
#include "tests/support/TestPaths.h"

namespace ptest {

inline std::string fixture(const std::string& name) {
    return (ztest::sourceDir() / "tests" / "fixtures" / "levels" / name).string();
}
inline std::string shippedLevel(const std::string& name) {
    return (ztest::sourceDir() / "Resources" / "pack_1" / name).string();
}
// Every shipped level file, sorted: every file directly in a pack folder of Resources (a folder
// whose name begins with "pack" or "tutorial").
inline std::vector<std::string> shippedLevels() {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    for (const auto& folder : fs::directory_iterator(ztest::sourceDir() / "Resources")) {
        const std::string name = folder.path().filename().string();
        if (!folder.is_directory() || (name.rfind("pack", 0) != 0 && name.rfind("tutorial", 0) != 0)) continue;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            if (entry.is_regular_file()) out.push_back(entry.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// "c,r" of a cell, "-" for none.
inline std::string place(const gcElement* cell) {
    return cell ? std::to_string(cell->column) + "," + std::to_string(cell->row) : "-";
}
inline std::vector<std::string> places(const std::vector<gcElement*>& cells) {
    std::vector<std::string> out;
    for (const gcElement* cell : cells) out.push_back(place(cell));
    return out;
}

// Every event of the puzzle's cells and selection, as text: "<id> <cell(s)> [action]".
class EventLog : public ZEM::gListener {
public:
    explicit EventLog(ZEM::gDispatcher& dispatcher) : m_dispatcher(dispatcher) {
        registerHandler(EVENT_SELECTION_STARTING, this, &onSelection<EVENT_SELECTION_STARTING>);
        registerHandler(EVENT_SELECTION_STARTED, this, &onSelection<EVENT_SELECTION_STARTED>);
        registerHandler(EVENT_SELECTION_CHANGING, this, &onSelection<EVENT_SELECTION_CHANGING>);
        registerHandler(EVENT_SELECTION_CHANGED, this, &onSelection<EVENT_SELECTION_CHANGED>);
        registerHandler(EVENT_SELECTION_RESETTING, this, &onResetting);
        registerHandler(EVENT_SELECTION_RESET, this, &onReset);
        registerHandler(EVENT_CELL_OPENED_RIGHT, this, &onRight);
        registerHandler(EVENT_CELL_OPENED_WRONG, this, &onWrong);
        registerHandler(EVENT_OPEN_DONE_RIGHT, this, &onDoneRight);
        registerHandler(EVENT_OPEN_DONE_WRONG, this, &onDoneWrong);
        registerHandler(EVENT_OPEN_UNDONE, this, &onUndone);
        m_dispatcher.addListener(this);
    }
    ~EventLog() { m_dispatcher.removeListener(this); }

    std::vector<std::string> lines;

private:
    template <int Id>
    static void onSelection(void* self, gcElement* cell, GEElement::Type action) {
        const char* names[] = {"starting", "started", "changing", "changed"};
        static_cast<EventLog*>(self)->lines.push_back(std::string(names[Id - EVENT_SELECTION_STARTING]) + " " +
                                                      place(cell) + (action == GEElement::CROSS ? " cross" : " square"));
    }
    static void onResetting(void* self) { static_cast<EventLog*>(self)->lines.push_back("resetting"); }
    static void onReset(void* self) { static_cast<EventLog*>(self)->lines.push_back("reset"); }
    static void onRight(void* self, gcElement* cell) { static_cast<EventLog*>(self)->lines.push_back("right " + place(cell)); }
    static void onWrong(void* self, gcElement* cell) { static_cast<EventLog*>(self)->lines.push_back("wrong " + place(cell)); }
    static void list(void* self, const char* what, std::vector<gcElement*>* cells) {
        std::string text = what;
        for (const std::string& p : places(*cells)) text += " " + p;
        static_cast<EventLog*>(self)->lines.push_back(text);
    }
    static void onDoneRight(void* self, std::vector<gcElement*>* cells) { list(self, "done right", cells); }
    static void onDoneWrong(void* self, std::vector<gcElement*>* cells) { list(self, "done wrong", cells); }
    static void onUndone(void* self, std::vector<gcElement*>* cells) { list(self, "undone", cells); }

    ZEM::gDispatcher& m_dispatcher;
};

// A level in the puzzle state, as the puzzle screen holds one.
class PuzzleTest : public ::testing::Test {
protected:
    void SetUp() override {
        gAppCallbacks.frameDelta = kStep;
        if (!gMousePos) input = std::make_unique<ZCInput>();
        content = std::make_unique<PuzzleContent>(ztest::sourceDir());
    }
    void TearDown() override {
        process.reset();
        log.reset();
        content.reset();
        gAppCallbacks.frameDelta = 0.0f;
    }

    // Builds the puzzle state and the event log (joined in that order) and loads the level file.
    ::testing::AssertionResult loadFile(const std::string& path) {
        if (!document.load_file(path.c_str())) return ::testing::AssertionFailure() << "cannot parse " << path;
        return loadDocument();
    }
    ::testing::AssertionResult loadText(const std::string& text) {
        if (!document.load_string(text.c_str())) return ::testing::AssertionFailure() << "cannot parse the level";
        return loadDocument();
    }
    ::testing::AssertionResult loadDocument() {
        if (!process) {
            process = std::make_unique<gcProcess>(&layout, dispatcher);
            log = std::make_unique<EventLog>(dispatcher);
        }
        process->reset();
        pugi::xml_node root = document.first_child();
        if (!layout.load(root.child("settings"))) return ::testing::AssertionFailure() << "settings refused";
        if (!process->load(root.child("gElements"))) return ::testing::AssertionFailure() << "cells refused";
        return ::testing::AssertionSuccess();
    }

    // Runs frames of the puzzle state at the fixed step.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            gAppCallbacks.frameDelta = kStep;
            process->update();
            ++frameNumber;
        }
    }
    // The cursor on the centre of a cell.
    void cursorOnCell(int column, int row) {
        const gcElement* cell = process->cellAt(column, row);
        ASSERT_NE(cell, nullptr) << column << "," << row;
        gMousePos->x = static_cast<int>(cell->transform.position.x);
        gMousePos->y = static_cast<int>(cell->transform.position.y);
    }
    gcElement* cell(int column, int row) { return process->cellAt(column, row); }
    std::vector<gcElement*>& set(GEElementSet which) { return process->set(which); }
    void setOpenDelay(float seconds) { layout.settings.setFloat("open_delay", seconds); }

    // A power of two, so sums of steps are exact.
    static constexpr float kStep = 1.0f / 64.0f;

    std::unique_ptr<PuzzleContent> content;
    ZEM::gDispatcher dispatcher;
    gcFieldLayout layout;
    pugi::xml_document document;
    std::unique_ptr<gcProcess> process;
    std::unique_ptr<EventLog> log;
    std::unique_ptr<ZCInput> input;
    int frameNumber = 0;
};

}  // namespace ptest
