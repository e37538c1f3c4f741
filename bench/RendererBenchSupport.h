#pragma once
// What the renderer benchmarks share: a renderer on the recording device or on the OpenGL
// device of a hidden window (off screen on Mesa), the frame loop that counts draw calls, and
// main().
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuTestWindow.h"
#include "platform/RecordingDevice.h"

namespace zbench {

// Draws frames of `drawScene()` for as long as the benchmark runs and reports the mean number
// of draw calls per frame.
template <class DrawScene>
void runFrames(benchmark::State& state, ZCRenderer& renderer, DrawScene&& drawScene) {
    long drawCalls = 0, frames = 0;
    for (auto _ : state) {
        if (renderer.beginFrame() != 1) continue;
        drawScene();
        renderer.endFrame();
        drawCalls += renderer.drawCalls();
        ++frames;
        if (auto* rec = dynamic_cast<plat::RecordingDevice*>(renderer.device())) rec->clearLog();
    }
    state.counters["draw_calls_per_frame"] = frames > 0 ? static_cast<double>(drawCalls) / frames : 0.0;
    // Nothing of this benchmark is left on the GPU for the next one.
    if (renderer.device()) renderer.device()->finish();
}

// Runs `bench(state, renderer)` with a renderer on the recording device.
template <class Bench>
void onRecordingDevice(benchmark::State& state, Bench&& bench) {
    ZCRenderer renderer(std::make_unique<plat::RecordingDevice>());
    if (renderer.init(nullptr, 0.1f, 0.0f) != 1) {
        state.SkipWithError("renderer init failed");
        return;
    }
    bench(state, renderer);
}

// Runs `bench(state, renderer)` with a renderer on the OpenGL device of a 1024 x 768 window.
template <class Bench>
void onGlDevice(benchmark::State& state, Bench&& bench) {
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
    bench(state, renderer);
}

inline int benchMain(int argc, char** argv) {
    // Off screen unless the caller chose a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Every frame drawn whole: the scene is the same from frame to frame, which the GL device
    // would otherwise not draw again.
    setenv("ZEMVO_REDRAW", "every", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zbench
