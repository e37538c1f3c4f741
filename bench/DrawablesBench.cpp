// CPU cost of a screenful of drawables: 2,000 sprites of the game's pictures (cells, marks and a
// button, in runs of one picture) and 2,000 glyphs of text in a generated font (40 lines of 50
// characters, one submission per line), on the recording device and on the OpenGL device (off
// screen on Mesa). Reports time per frame and draw calls per frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/RendererBenchSupport.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/rendering/ZCRenderer.h"

using namespace ZEM;

namespace {

constexpr int kSprites = 2000;
constexpr int kLines = 40;
constexpr int kLineLength = 50;

// The source tree's Resources folder, found from this file's place.
std::string resource(const std::string& relative) {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "Resources" / relative).string();
}

void drawFrames(benchmark::State& state, ZCRenderer& renderer) {
    const char* pictures[] = {"data/share/image/gui/cell_square.png", "data/share/image/gui/cell_cross.png",
                              "data/share/image/gui/cell_empty.png", "data/share/image/gui/button.png"};
    std::vector<ZS_TEXTURE*> textures;
    for (const char* p : pictures) textures.push_back(renderer.loadTexture(resource(p)));
    std::vector<std::unique_ptr<G_SPRITE>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto s = std::make_unique<G_SPRITE>();
        s->setTexture(textures[i * 4 / kSprites]);
        s->transform()->position = {static_cast<float>(16 + (i * 37) % 1000), static_cast<float>(16 + (i * 53) % 740), 0};
        sprites.push_back(std::move(s));
    }

    pugi::xml_document description;
    if (!description.load_file(resource("data/share/font/small.xml").c_str())) {
        state.SkipWithError("no font description");
        return;
    }
    ZS_TEXTURE* page = renderer.loadTexture(resource("data/share/font/small.png"));
    ZCFont font;
    font.load(description.child("font"), page, 600);
    font.setAlignment(HS_UL);
    std::wstring line;
    for (int i = 0; i < kLineLength; ++i) line += static_cast<wchar_t>(L'A' + (i * 7) % 58);

    zbench::runFrames(state, renderer, [&] {
        for (auto& s : sprites) s->draw();
        for (int l = 0; l < kLines; ++l) font.drawText(8.0f, 8.0f + 18.0f * l, L"%s", line.c_str());
    });
    state.counters["sprites_per_frame"] = kSprites;
    state.counters["glyphs_per_frame"] = kLines * kLineLength;
    sprites.clear();
    for (auto* t : textures) renderer.releaseTexture(t);
    renderer.releaseTexture(page);
}

void BM_ScreenfulRecording(benchmark::State& state) { zbench::onRecordingDevice(state, drawFrames); }

void BM_ScreenfulGl(benchmark::State& state) { zbench::onGlDevice(state, drawFrames); }

}  // namespace

BENCHMARK(BM_ScreenfulRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenfulGl)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
