#pragma once
// The field of a shipped level as a player sees it: the renderer on OpenGL (SDL's offscreen
// driver) at the design size, the game's own content and gameplay files, the field record, the
// puzzle state and the decoration loaded and shown, and a frame drawn in the puzzle screen's
// order (block backgrounds, clue strips, highlight, cells and clues, the decoration's overlay,
// then the on-field controls). Pixels are read back after a flush; every test keeps its frame as
// build/test-output/<name>.png to look at.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/fonts/ZCFontStyle.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/controls/gcControlSet.h"
#include "game/puzzle/decoration/gcAmbient.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/state/gcProcess.h"
#include "tests/engine/graphics/DrawablesFixture.h"
#include "tests/game/puzzle/PuzzleContent.h"
#include "tests/support/PixelColours.h"
#include "tests/support/TestPaths.h"

namespace ptest {

// The palette of the design notes.
constexpr std::uint32_t kBackdrop = 0xff2b2d3a, kPaper = 0xffebe8dc, kInk = 0xff343c5c, kCross = 0xffc83c3c,
                        kAccent = 0xff5f91d7, kGold = 0xfff2c94c, kTextDim = 0xffa9abb8, kPanelEdge = 0xff4a4c5c;

using ztest::nearColour;

class FieldScene : public dtest::PixelScene {
protected:
    void SetUp() override {
        gAppCallbacks.frameDelta = kStep;
        if (!gMousePos) input = std::make_unique<ZCInput>();
        PixelScene::SetUp();
        renderer->endFrame();
        renderer->setClearColor(kBackdrop);
        content = std::make_unique<PuzzleContent>(ztest::sourceDir());
        process = std::make_unique<gcProcess>(&layout, dispatcher);
        ambient = std::make_unique<gcAmbient>(&layout, dispatcher);
        controls = std::make_unique<gcControlSet>(nullptr, nullptr, dispatcher);
        ASSERT_TRUE(controls->load());
        loadEffects();
    }
    void TearDown() override {
        keepFrame();
        controls.reset();
        ambient.reset();
        process.reset();
        layout.animations.clear();
        layout.selectionFont = ZCFontStyle();
        layout.blockSprite = ZEM::G_SPRITE();
        layout.selectionYesSprite = ZEM::G_SPRITE();
        layout.selectionNoSprite = ZEM::G_SPRITE();
        content.reset();
        PixelScene::TearDown();
        gAppCallbacks.frameDelta = 0.0f;
    }

    // What the puzzle screen reads of the gameplay "effects" file for the field: the named
    // animations, the selection's font and the settings.
    void loadEffects() {
        pugi::xml_document* effects = acquireXml(content->gameplayFiles.find("effects")->text);
        ASSERT_NE(effects, nullptr);
        const pugi::xml_node root = effects->document_element();
        for (pugi::xml_node a : root.child("animations").children()) {
            ZEM::G_ANIMATION& animation = layout.animations[a.attribute("name").value()];
            animation.load(a);
            animation.acquireTexture();
        }
        layout.selectionFont.load(root.child("font_selected"), &content->fonts);
        layout.settings.load(root.child("settings"));
        releaseXml(effects);
    }

    // Loads a shipped level (a file of the first pack, or a path below Resources) as the puzzle
    // screen does (field record, cells, decoration) and shows it.
    ::testing::AssertionResult loadLevel(const std::string& file) {
        const std::string path =
            (ztest::sourceDir() / "Resources" / (file.find('/') == std::string::npos ? "pack_1/" + file : file)).string();
        if (!level.load_file(path.c_str())) return ::testing::AssertionFailure() << "cannot parse " << path;
        process->reset();
        const pugi::xml_node root = level.document_element();
        if (!layout.load(root.child("settings"))) return ::testing::AssertionFailure() << "settings refused";
        if (!process->load(root.child("gElements"))) return ::testing::AssertionFailure() << "cells refused";
        if (!ambient->load()) return ::testing::AssertionFailure() << "decoration refused";
        ambient->errorPanel.allowed = 3;
        for (ZEM::G_SPRITE* s : {&layout.blockSprite, &layout.selectionYesSprite, &layout.selectionNoSprite})
            s->acquireTexture();
        ambient->show();
        process->show();
        controls->show();
        dispatcher.post(ZEM::gEvent(EVENT_LEVEL_STARTED));
        return ::testing::AssertionSuccess();
    }

    // One frame of the running level at the fixed step.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            gAppCallbacks.frameDelta = kStep;
            ambient->update();
            controls->update();
            process->update();
        }
    }
    // Draws the field in the puzzle screen's order and reads the frame back.
    void drawField() {
        ASSERT_EQ(renderer->beginFrame(), 1);
        ambient->border.draw();
        ambient->upEar.draw();
        ambient->leftEar.draw();
        ambient->highlight.draw();
        process->draw();
        ambient->drawOverlay();
        controls->draw();
        capture();
        renderer->endFrame();
    }
    // How many pixels of the rectangle are near `colour`.
    int countNear(int x0, int y0, int x1, int y1, std::uint32_t colour, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += static_cast<bool>(nearColour(pixel(x, y), colour, tolerance));
        return n;
    }
    // The centre of the box around the pixels near `colour` in the rectangle, or (-1, -1) when
    // none is.
    std::pair<double, double> centreOf(int x0, int y0, int x1, int y1, std::uint32_t colour, int tolerance = 24) const {
        int left = x1, right = x0 - 1, top = y1, bottom = y0 - 1;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (nearColour(pixel(x, y), colour, tolerance)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < left) return {-1.0, -1.0};
        return {(left + right) / 2.0 + 0.5, (top + bottom) / 2.0 + 0.5};
    }
    void keepFrame() const {
        if (frame.empty()) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path dir = ztest::binaryDir() / "test-output";
        std::filesystem::create_directories(dir);
        const std::string name = std::string(info->test_suite_name()) + "-" + info->name() + ".png";
        stbi_write_png((dir / name).string().c_str(), width, height, 4, frame.data(), width * 4);
    }
    // Commits a line of cells with an action and lets them open.
    void mark(int action, int c0, int r0, int c1, int r1) {
        layout.settings.setFloat("open_delay", 0.0f);
        ASSERT_TRUE(process->pressCell(action, c0, r0, false));
        process->extendSelection(action, c1, r1, false);
        ASSERT_TRUE(process->applySelection(action, false));
        frames(3);
    }
    gcElement* cell(int column, int row) { return process->cellAt(column, row); }

    static constexpr float kStep = 1.0f / 64.0f;

    std::unique_ptr<ZCInput> input;
    std::unique_ptr<PuzzleContent> content;
    ZEM::gDispatcher dispatcher;
    gcFieldLayout layout;
    std::unique_ptr<gcProcess> process;
    std::unique_ptr<gcAmbient> ambient;
    std::unique_ptr<gcControlSet> controls;
    pugi::xml_document level;
};

}  // namespace ptest
