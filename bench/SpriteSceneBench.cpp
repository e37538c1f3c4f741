// The renderer against its anchors. One scene, drawn by three programs in separate processes:
// 10,000 alpha-blended 32x32 sprites of one visible texture, spread over the screen, unrotated.
//   engine        the engine's renderer (ZC_QUAD::draw per sprite, through ZCRenderer)
//   bare-gl       the floor: one upload of prebuilt vertices and one draw call a frame
//   sdl-renderer  SDL2's own batched renderer (SDL_RenderCopyF per sprite)
// Each is timed the same way: warm-up frames first, the GPU queue drained before the clock
// starts and after the last frame, at most three frames queued in between; the CPU of the
// thread that draws (the calling thread's CPU clock, and the engine's GL device's own drawing
// thread with it) and wall time per frame.
//
//   bench_SpriteSceneBench [--rounds 5] [--frames 100] [--warmup 10]
//       runs the three programs interleaved (the order rotates every round) and prints each
//       figure's median and the ratios.
//   bench_SpriteSceneBench --program engine|bare-gl|sdl-renderer [--frames N] [--warmup N]
//                          [--device gl|recording] [--png FILE]
//       one program once: prints "cpu_ms=... wall_ms=..." (and saves a frame as PNG).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchProcess.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "platform/GpuDevice.h"
#include "platform/GpuImage.h"
#include "platform/GpuTestWindow.h"
#include "platform/RecordingDevice.h"
#include "platform/reference/ReferencePrograms.h"

using namespace ZEM;

namespace {

constexpr int kSprites = 10000;
constexpr int kSize = 32;
const char* const kPrograms[] = {"bare-gl", "sdl-renderer", "engine"};

// A soft-edged disc, colour running across it, so that every sprite shows and blends.
plat::reference::SpriteSceneData makeScene() {
    plat::reference::SpriteSceneData scene;
    scene.spriteSize = kSize;
    scene.rgba.resize(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x + 0.5f - kSize / 2.0f, dy = y + 0.5f - kSize / 2.0f;
            const float edge = kSize / 2.0f - std::sqrt(dx * dx + dy * dy);
            std::uint8_t* p = &scene.rgba[(y * kSize + x) * 4];
            p[0] = static_cast<std::uint8_t>(64 + x * 6);
            p[1] = static_cast<std::uint8_t>(64 + y * 6);
            p[2] = 200;
            p[3] = static_cast<std::uint8_t>(std::fmin(1.0f, std::fmax(0.0f, edge / 3.0f)) * 255.0f);
        }
    // Whole-pixel corners from a fixed linear congruential sequence, anywhere on the screen.
    std::uint32_t state = 12345;
    auto next = [&state](int range) {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>((state >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < kSprites; ++i) {
        scene.corners.push_back(next(scene.width - kSize));
        scene.corners.push_back(next(scene.height - kSize));
    }
    return scene;
}

struct Timing {
    double cpuMs = 0.0;
    double wallMs = 0.0;
    double waits = 0.0;  // times per frame the main thread gave up the processor (it blocked)
};

// The timed frames and the final drain; a function of its own, so that an instruction count can
// be limited to it (valgrind --tool=callgrind --toggle-collect='*timedFrames*').
template <class Frame, class Drain>
[[gnu::noinline]] void timedFrames(int frames, Frame& frame, Drain& drain) {
    for (int i = 0; i < frames; ++i) frame();
    drain();
}

// The anchors' way of timing: warm-up, drain, timed frames, drain.
template <class Frame, class Drain>
Timing timeFrames(int warmup, int frames, Frame&& frame, Drain&& drain) {
    for (int i = 0; i < warmup; ++i) frame();
    drain();
    const long waits0 = zbench::threadVoluntarySwitches();
    // The engine's GL device draws on a thread of its own: its CPU counts with the caller's.
    auto cpu = [] { return zbench::threadCpuSeconds() + zbench::namedThreadsCpuSeconds("gl-draw"); };
    const double cpu0 = cpu(), wall0 = zbench::wallSeconds();
    timedFrames(frames, frame, drain);
    const double cpu1 = cpu(), wall1 = zbench::wallSeconds();
    const long waits1 = zbench::threadVoluntarySwitches();
    return {(cpu1 - cpu0) * 1000.0 / frames, (wall1 - wall0) * 1000.0 / frames,
            static_cast<double>(waits1 - waits0) / frames};
}

bool savePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    if (path.empty()) return true;
    return !rgba.empty() && plat::writePng(path, rgba.data(), width, height);
}

int runEngine(const plat::reference::SpriteSceneData& scene, int warmup, int frames, bool recording,
              const std::string& png) {
    std::unique_ptr<plat::GpuTestWindow> window;
    std::unique_ptr<ZCRenderer> renderer;
    if (recording) {
        renderer = std::make_unique<ZCRenderer>(std::make_unique<plat::RecordingDevice>());
    } else {
        window = std::make_unique<plat::GpuTestWindow>(scene.width, scene.height);
        renderer = std::make_unique<ZCRenderer>();
    }
    if (renderer->init(window ? window->nativeWindow() : nullptr, 0.1f, 0.0f) != 1) {
        std::fprintf(stderr, "engine: no renderer\n");
        return 1;
    }
    renderer->setClearColor(scene.clearColor);
    ZS_TEXTURE* texture = renderer->createTexture(kSize, kSize);
    std::vector<std::uint32_t> argb(kSize * kSize);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint8_t* p = &scene.rgba[i * 4];
        argb[i] = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    renderer->fillTexture(texture, argb.data());
    std::vector<std::unique_ptr<ZC_QUAD>> quads;
    for (std::size_t i = 0; i + 1 < scene.corners.size(); i += 2) {
        auto quad = std::make_unique<ZC_QUAD>(texture, nullptr);
        quad->transform->position = {scene.corners[i], scene.corners[i + 1], 0.0f};
        quads.push_back(std::move(quad));
    }
    auto* recorder = dynamic_cast<plat::RecordingDevice*>(renderer->device());
    int drawCalls = 0;
    auto drawAll = [&] {
        for (auto& quad : quads) quad->draw();
    };
    auto frame = [&] {
        if (renderer->beginFrame() != 1) return;
        drawAll();
        renderer->endFrame();
        drawCalls = renderer->drawCalls();
        if (recorder) recorder->clearLog();
    };
    Timing t = timeFrames(warmup, frames, frame, [&] { renderer->device()->finish(); });
    std::printf("cpu_ms=%.3f wall_ms=%.3f waits=%.1f frames=%d sprites=%d draw_calls=%d\n", t.cpuMs, t.wallMs,
                t.waits, frames, kSprites, drawCalls);
    if (!png.empty() && renderer->beginFrame() == 1) {
        drawAll();
        renderer->flush();
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        renderer->device()->readPixels(rgba, w, h);
        renderer->endFrame();
        if (!savePng(png, rgba, w, h)) return 1;
    }
    quads.clear();
    renderer->releaseTexture(texture);
    return 0;
}

int runReference(const std::string& name, const plat::reference::SpriteSceneData& scene, int warmup, int frames,
                 const std::string& png) {
    auto program = name == "bare-gl" ? plat::reference::openBareGlSprites(scene)
                                     : plat::reference::openSdlRendererSprites(scene);
    if (!program) return 1;
    Timing t = timeFrames(warmup, frames, [&] { program->drawFrame(); }, [&] { program->finish(); });
    std::printf("cpu_ms=%.3f wall_ms=%.3f waits=%.1f frames=%d sprites=%d draw_calls=%d\n", t.cpuMs, t.wallMs,
                t.waits, frames, kSprites, name == "bare-gl" ? 1 : -1);
    if (!png.empty()) {
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        if (!program->readPixels(rgba, w, h) || !savePng(png, rgba, w, h)) return 1;
    }
    return 0;
}

int compare(int rounds, int frames, int warmup) {
    std::printf("Sprite scene: %d sprites of %dx%d, one texture, alpha-blended; %d rounds of %d frames "
                "(%d warm-up) per program, interleaved\n",
                kSprites, kSize, kSize, rounds, frames, warmup);
    std::vector<double> cpu[3], wall[3];
    const std::string self = zbench::selfPath();
    for (int round = 0; round < rounds; ++round) {
        std::printf("round %d:", round + 1);
        for (int k = 0; k < 3; ++k) {
            const int p = (round + k) % 3;
            zbench::Child child = zbench::spawnChild({self, "--program", kPrograms[p], "--frames",
                                                      std::to_string(frames), "--warmup", std::to_string(warmup)});
            std::string out;
            int status = child.finish(out);
            const double c = zbench::field(out, "cpu_ms"), w = zbench::field(out, "wall_ms");
            if (status != 0 || c < 0 || w < 0) {
                std::fprintf(stderr, "\n%s failed (status %d): %s\n", kPrograms[p], status, out.c_str());
                return 1;
            }
            cpu[p].push_back(c);
            wall[p].push_back(w);
            std::printf("  %s %.2f / %.2f ms", kPrograms[p], c, w);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    double mc[3], mw[3];
    std::printf("\nmedians per frame       drawing CPU ms         wall ms    sprites per CPU ms\n");
    for (int p = 0; p < 3; ++p) {
        mc[p] = zbench::median(cpu[p]);
        mw[p] = zbench::median(wall[p]);
        std::printf("%-22s %12.2f %14.2f %16.0f\n", kPrograms[p], mc[p], mw[p], kSprites / mc[p]);
    }
    const int bare = 0, sdl = 1, engine = 2;
    std::printf("\nengine / bare-gl        CPU %.2fx   wall %.2fx\n", mc[engine] / mc[bare], mw[engine] / mw[bare]);
    std::printf("engine / sdl-renderer   CPU %.2fx   wall %.2fx   sprites per CPU ms %.2fx\n", mc[engine] / mc[sdl],
                mw[engine] / mw[sdl], mc[sdl] / mc[engine]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Off screen unless the caller chose a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Every frame drawn whole: the scene is the same from frame to frame, which the GL device
    // would otherwise not draw again.
    setenv("ZEMVO_REDRAW", "every", 0);
    const int frames = zbench::intOption(argc, argv, "--frames", 100);
    const int warmup = zbench::intOption(argc, argv, "--warmup", 10);
    const std::string program = zbench::textOption(argc, argv, "--program", "");
    if (program.empty()) return compare(zbench::intOption(argc, argv, "--rounds", 5), frames, warmup);
    const std::string png = zbench::textOption(argc, argv, "--png", "");
    const auto scene = makeScene();
    if (program == "engine")
        return runEngine(scene, warmup, frames, zbench::textOption(argc, argv, "--device", "gl") == "recording", png);
    if (program == "bare-gl" || program == "sdl-renderer") return runReference(program, scene, warmup, frames, png);
    std::fprintf(stderr, "unknown program %s (engine, bare-gl, sdl-renderer)\n", program.c_str());
    return 2;
}
