// CPU cost of the puzzle state on the largest shipped level (25 x 25): a frame of a finished
// field (every cell open and drawn with its art, a 25-cell selection with its numbers, update and
// draw) on the recording device and on the OpenGL device (off screen on Mesa); and the frame in
// which a whole row opens at once, with the clue model crossing its clues.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/state/gcProcess.h"
#include "tests/game/puzzle/PuzzleContent.h"

namespace {

std::string source(const std::string& relative) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / relative).string();
}

// The 25 x 25 level in a puzzle state, with the cell art and the selection font of the game's
// pictures.
struct LargestLevel {
    ptest::PuzzleContent content{std::filesystem::path(__FILE__).parent_path().parent_path()};
    ZEM::gDispatcher dispatcher;
    gcFieldLayout layout;
    gcProcess process{&layout, dispatcher};
    pugi::xml_document level, numbers;
    ZCFont font;

    bool load(ZCRenderer& renderer) {
        if (!level.load_file(source("Resources/pack_1/level04.xml").c_str())) return false;
        const pugi::xml_node root = level.first_child();
        if (!layout.load(root.child("settings")) || !process.load(root.child("gElements"))) return false;
        const struct {
            const char* name;
            const char* picture;
        } art[] = {{"square", "cell_square.png"}, {"cross", "cell_cross.png"}};
        for (const auto& a : art) {
            ZEM::G_ANIMATION& animation = layout.animations[a.name];
            animation.setTexture(renderer.loadTexture(source(std::string("Resources/data/share/image/gui/") + a.picture)));
            animation.setSize(static_cast<float>(layout.elSize.x), static_cast<float>(layout.elSize.y));
        }
        // The selection marks are cells of one picture (the level's sprites keep their texels).
        ZEM::ZS_TEXTURE* marks = renderer.loadTexture(source("Resources/data/share/image/field/cell_marks.png"));
        for (ZEM::G_SPRITE* sprite : {&layout.selectionYesSprite, &layout.selectionNoSprite}) sprite->setTexture(marks);
        if (!numbers.load_file(source("Resources/data/share/font/numbers.xml").c_str())) return false;
        font.load(numbers.child("font"), renderer.loadTexture(source("Resources/data/share/font/numbers.png")), 64);
        layout.selectionFont.font = &font;
        process.show();
        return true;
    }
};

void finishedFieldFrames(benchmark::State& state, ZCRenderer& renderer) {
    auto level = std::make_unique<LargestLevel>();
    if (!level->load(renderer)) {
        state.SkipWithError("cannot load the level");
        return;
    }
    for (gcElement* cell : level->process.set(GEElementSet::ALL)) cell->opened = true;
    level->process.pressCell(GEElement::SQUARE, 0, 12, false);
    level->process.extendSelection(GEElement::SQUARE, 24, 12, false);
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    zbench::runFrames(state, renderer, [&] {
        level->process.update();
        level->process.draw();
    });
    state.counters["cells"] = static_cast<double>(level->process.set(GEElementSet::ALL).size());
}

// One frame in which the 25 cells of a row open (a commit with no delay), with their events and
// the clue model's crossing; the row is undone outside the timing.
void BM_RowOpensInOneFrame(benchmark::State& state) {
    ZCRenderer renderer(std::make_unique<plat::RecordingDevice>());
    if (renderer.init(nullptr, 0.1f, 0.0f) != 1) return state.SkipWithError("renderer init failed");
    auto level = std::make_unique<LargestLevel>();
    if (!level->load(renderer)) return state.SkipWithError("cannot load the level");
    gcProcess& p = level->process;
    level->layout.settings.setFloat("open_delay", 0.0f);
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    int row = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.pressCell(GEElement::SQUARE, 0, row, false);
        p.extendSelection(GEElement::SQUARE, 24, row, false);
        p.applySelection(GEElement::SQUARE, false);
        p.update();  // the timers start
        state.ResumeTiming();
        p.update();  // the row opens
        state.PauseTiming();
        p.history.undo();
        row = (row + 1) % 25;
        state.ResumeTiming();
    }
}

void BM_FinishedFieldRecording(benchmark::State& state) { zbench::onRecordingDevice(state, finishedFieldFrames); }

void BM_FinishedFieldGl(benchmark::State& state) { zbench::onGlDevice(state, finishedFieldFrames); }

}  // namespace

BENCHMARK(BM_FinishedFieldRecording)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FinishedFieldGl)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RowOpensInOneFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
