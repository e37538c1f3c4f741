// SDL2's own 2D renderer on the scene of the sprite benchmark: one SDL_RenderCopyF per sprite,
// which SDL batches itself, on its OpenGL back-end (the one that runs on the same driver as the
// engine's device).
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>

#include "platform/GlFrameQueue.h"
#include "platform/reference/ReferencePrograms.h"

namespace plat::reference {

namespace {

// open() must have returned true before a frame is drawn. render() only issues SDL calls, which
// SDL may hold back in its batch; the present, a flush or a pixel read sends them on.
class SdlRendererSprites final : public SpriteProgram {
public:
    // Works after a partial open() as well. The queue is cleared while the renderer and its GL
    // context still exist, and the texture goes before the renderer that owns it.
    ~SdlRendererSprites() override {
        if (m_renderer != nullptr) {
            SDL_RenderFlush(m_renderer);
            m_frames.clear();
            if (m_texture != nullptr) SDL_DestroyTexture(m_texture);
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
    }

    bool open(const SpriteSceneData& scene) {
        // SDL batches only when it chose the driver itself, unless told to.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // SDL takes the scale quality when a texture is created, so this must precede
        // SDL_CreateTexture.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
        m_window = SDL_CreateWindow("SDL renderer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, scene.width,
                                    scene.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) return fail("window");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (m_renderer == nullptr) return fail("renderer");
        // ABGR8888 names the order within a 32-bit integer; in little-endian memory the bytes are
        // R, G, B, A, as in scene.rgba.
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, scene.spriteSize,
                                      scene.spriteSize);
        if (m_texture == nullptr) return fail("texture");
        // The last argument is the bytes per row, 128 for a 32-pixel sprite. scene.rgba must hold
        // spriteSize such rows.
        SDL_UpdateTexture(m_texture, nullptr, scene.rgba.data(), scene.spriteSize * 4);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        const float s = static_cast<float>(scene.spriteSize);
        // The test on i + 1 leaves out a last x that has no y.
        for (std::size_t i = 0; i + 1 < scene.corners.size(); i += 2)
            m_rects.push_back({scene.corners[i], scene.corners[i + 1], s, s});
        m_width = scene.width;
        m_height = scene.height;
        m_clear = scene.clearColor;
        return true;
    }

    void drawFrame() override {
        render();
        SDL_RenderPresent(m_renderer);
        // SDL's GL renderer leaves its context current.
        m_frames.framePresented();
    }

    void finish() override {
        // Commands still in SDL's batch have not reached GL, so they are flushed before the queue
        // is drained.
        SDL_RenderFlush(m_renderer);
        m_frames.drain();
    }

    // Reads before any present, while the frame is still in the back buffer. SDL returns the top
    // row first, so the rows need no flip.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        width = m_width;
        height = m_height;
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
        render();
        return SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(), width * 4) == 0;
    }

private:
    void render() {
        // Splits ARGB into SDL's order of red, green, blue, alpha: 0xff444444 becomes 0x44, 0x44,
        // 0x44, 0xff.
        SDL_SetRenderDrawColor(m_renderer, (m_clear >> 16) & 0xff, (m_clear >> 8) & 0xff, m_clear & 0xff,
                               (m_clear >> 24) & 0xff);
        SDL_RenderClear(m_renderer);
        // The null source rectangle means the whole texture.
        for (const SDL_FRect& r : m_rects) SDL_RenderCopyF(m_renderer, m_texture, nullptr, &r);
    }

    bool fail(const char* what) {
        std::fprintf(stderr, "SDL renderer: %s failed: %s\n", what, SDL_GetError());
        return false;
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    // Filled once in open(); each frame only walks it.
    std::vector<SDL_FRect> m_rects;
    int m_width = 0, m_height = 0;
    std::uint32_t m_clear = 0;
    GlFrameQueue m_frames;
};

}  // namespace

std::unique_ptr<SpriteProgram> openSdlRendererSprites(const SpriteSceneData& scene) {
    auto program = std::make_unique<SdlRendererSprites>();
    // Returning here destroys the object, which releases whatever open() had made.
    if (!program->open(scene)) return nullptr;
    return program;
}

}  // namespace plat::reference
