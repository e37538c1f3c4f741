// CPU cost of a frame of 10,000 textured sprites in four textures, on the recording device and
// on the OpenGL device (off screen on Mesa). Reports time per frame and draw calls per frame.
// Sprites come either grouped by texture (runs of 2,500) or interleaved (every sprite another
// texture than the one before, the batch's worst case).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/ZS_MATRIX4.h"
#include "engine/graphics/ZCRenderer.h"
#include "engine/graphics/ZC_QUAD.h"
#include "platform/GpuDevice.h"
#include "platform/GpuTestWindow.h"
#include "platform/RecordingDevice.h"

using namespace ZEM;

namespace {

constexpr int kSprites = 10000;
constexpr int kTextures = 4;

void drawFrames(benchmark::State& state, ZCRenderer& renderer, bool interleaved) {
    std::vector<ZS_TEXTURE*> textures;
    for (int i = 0; i < kTextures; ++i) textures.push_back(renderer.createTexture(32, 32));
    std::vector<std::unique_ptr<ZC_QUAD>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        int t = interleaved ? i % kTextures : i * kTextures / kSprites;
        auto q = std::make_unique<ZC_QUAD>(textures[t], nullptr);
        q->transform->position = {static_cast<float>(i % 1000), static_cast<float>(i % 768), 0};
        q->transform->rotation.z = 0.001f * i;
        sprites.push_back(std::move(q));
    }
    long drawCalls = 0, frames = 0;
    for (auto _ : state) {
        if (renderer.beginFrame() != 1) continue;
        for (auto& q : sprites) q->draw();
        renderer.endFrame();
        drawCalls += renderer.drawCalls();
        ++frames;
        if (auto* rec = dynamic_cast<plat::RecordingDevice*>(renderer.device())) rec->clearLog();
    }
    state.counters["draw_calls_per_frame"] = frames > 0 ? static_cast<double>(drawCalls) / frames : 0.0;
    state.counters["sprites_per_frame"] = kSprites;
    sprites.clear();
    for (auto* t : textures) renderer.releaseTexture(t);
}

void BM_RecordingDevice(benchmark::State& state) {
    ZCRenderer renderer(std::make_unique<plat::RecordingDevice>());
    if (renderer.init(nullptr, 0.1f, 0.0f) != 1) {
        state.SkipWithError("renderer init failed");
        return;
    }
    gActiveRenderer = &renderer;
    drawFrames(state, renderer, state.range(0) != 0);
}

void BM_GlDevice(benchmark::State& state) {
    plat::GpuTestWindow window(1024, 768);
    if (window.nativeWindow() == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    ZCRenderer renderer;
    if (renderer.init(window.nativeWindow(), 0.1f, 0.0f) != 1) {
        state.SkipWithError("no GL device");
        return;
    }
    drawFrames(state, renderer, state.range(0) != 0);
}

}  // namespace

BENCHMARK(BM_RecordingDevice)->Arg(0)->Arg(1)->ArgName("interleaved")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlDevice)->Arg(0)->Arg(1)->ArgName("interleaved")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    // Off screen unless the caller chose a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
