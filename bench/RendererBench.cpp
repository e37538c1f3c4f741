// CPU cost of a frame of 10,000 rotated sprites in four textures (each a half-transparent colour
// of its own), on the recording device and on the OpenGL device (off screen on Mesa). Reports
// time per frame and draw calls per frame. Sprites come either grouped by texture (runs of
// 2,500) or interleaved (every sprite another texture than the one before, the batch's worst
// case). The GL device keeps at most three frames queued, so frames are throttled to the GPU.
// The comparison with a bare GL program and SDL2's renderer is bench_SpriteSceneBench.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/RendererBenchSupport.h"
#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/graphics/rendering/ZCRenderer.h"

using namespace ZEM;

namespace {

constexpr int kSprites = 10000;
constexpr int kTextures = 4;

void drawFrames(benchmark::State& state, ZCRenderer& renderer, bool interleaved) {
    std::vector<ZS_TEXTURE*> textures;
    const std::uint32_t colours[kTextures] = {0xc0e04040, 0xc040e040, 0xc04040e0, 0xc0e0e040};
    for (int i = 0; i < kTextures; ++i) {
        textures.push_back(renderer.createTexture(32, 32));
        std::vector<std::uint32_t> argb(32 * 32, colours[i]);
        renderer.fillTexture(textures.back(), argb.data());
    }
    std::vector<std::unique_ptr<ZC_QUAD>> sprites;
    for (int i = 0; i < kSprites; ++i) {
        int t = interleaved ? i % kTextures : i * kTextures / kSprites;
        auto q = std::make_unique<ZC_QUAD>(textures[t], nullptr);
        q->transform->position = {static_cast<float>(i % 1000), static_cast<float>(i % 768), 0};
        q->transform->rotation.z = 0.001f * i;
        sprites.push_back(std::move(q));
    }
    zbench::runFrames(state, renderer, [&] {
        for (auto& q : sprites) q->draw();
    });
    state.counters["sprites_per_frame"] = kSprites;
    sprites.clear();
    for (auto* t : textures) renderer.releaseTexture(t);
}

void BM_RecordingDevice(benchmark::State& state) {
    zbench::onRecordingDevice(state, [](benchmark::State& st, ZCRenderer& renderer) {
        drawFrames(st, renderer, st.range(0) != 0);
    });
}

void BM_GlDevice(benchmark::State& state) {
    zbench::onGlDevice(state, [](benchmark::State& st, ZCRenderer& renderer) {
        drawFrames(st, renderer, st.range(0) != 0);
    });
}

}  // namespace

BENCHMARK(BM_RecordingDevice)->Arg(0)->Arg(1)->ArgName("interleaved")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlDevice)->Arg(0)->Arg(1)->ArgName("interleaved")->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }
