#pragma once
// The engine's one renderer. Every drawable hands its vertices, indices, texture and
// render-state word to submit(); consecutive submissions that share the texture and bits 0 to
// 17 of the word go into one draw call. Vertices are moved into world space on the CPU (by the
// world matrix the drawable set), so drawables at different places still share a draw; the
// device's own world transform holds the camera. Particles stream through a ring of points.
//
// It draws through a plat::GpuDevice: the OpenGL one on the game's window, or one the caller
// supplies (tests use the recording device).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/core/geometry/ZS_MATRIX4.h"
#include "engine/graphics/rendering/ZCCamera.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"
#include "engine/graphics/rendering/ZS_POINT_VERTEX.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"
#include "engine/graphics/rendering/ZS_VERTEX.h"

namespace plat {
class GpuDevice;
}
class ZCRendererTextureMaker;

class ZCRenderer {
public:
    static constexpr int VERTEX_CAPACITY = 8192;
    static constexpr int INDEX_CAPACITY = (VERTEX_CAPACITY - 2) * 3;
    static constexpr int POINT_CAPACITY = 4096;
    static constexpr int POINT_BLOCK = 512;
    // The state word every device reset leaves: alpha blending, second camera.
    static constexpr std::uint32_t RESET_STATE = 0x20002;
    static constexpr std::uint32_t DEFAULT_CLEAR_COLOR = 0xff444444;

    ZCRenderer();
    // Draws through `device` (already made for its window) instead of creating the OpenGL device.
    explicit ZCRenderer(std::unique_ptr<plat::GpuDevice> device);
    ~ZCRenderer();
    ZCRenderer(const ZCRenderer&) = delete;
    ZCRenderer& operator=(const ZCRenderer&) = delete;

    // `window` is the platform window's native handle. 1, or -1 when no device or no default
    // texture could be made. A far distance of 0 is computed from the design size.
    int init(void* window, float nearDistance, float farDistance);
    void setDisplayMode(int width, int height, bool fullScreen, bool stretch);
    // The window changed size from outside (a window manager, a full-screen switch it answered
    // late): the device takes the window's real size, and the letterbox and projection follow.
    void windowResized();
    // 1: draw. -1: frame already open, no device, device lost or a failed clear. -110: the
    // device was reset, frame skipped. 0: the scene could not begin.
    int beginFrame();
    // 0 after presenting; -1 without an open frame.
    int endFrame();

    void submit(const ZEM::ZS_VERTEX* vertices, ZEM::ZS_TEXTURE* texture, const std::uint32_t* flags,
                int vertexCount, const std::uint16_t* indices, int indexCount);
    // Draws a chain of particles as point sprites. Each particle starts with a ZS_POINT_VERTEX
    // and has a `next` pointer; the chain ends at null.
    template <class Particle>
    void drawPoints(const Particle* first, ZEM::ZS_TEXTURE* texture, const std::uint32_t* flags);
    void flush();

    // Brings the device into the state of `word` for the bits that changed; false (and
    // nothing done) when bits 0 to 17 equal the mirrored word's.
    bool applyFlags(std::uint32_t word);
    bool renderFlagsEqual(std::uint32_t word) const {
        return ((word ^ m_stateWord) & ZEM::RF_COMPARED_MASK) == 0;
    }
    bool renderFlagsDiffer(std::uint32_t word) const { return !renderFlagsEqual(word); }

    bool createDevice();
    bool reset();
    // reset() on the window's size as it is, never sizing the window to the mode.
    bool resetToWindow();
    // 1, or -1 when the device could not clear.
    int clear();

    // Textures: any thread. Records stay valid until destroyTexture.
    ZEM::ZS_TEXTURE* createTexture(int width, int height);
    // Never null: an empty path or an unreadable image gives the default texture.
    ZEM::ZS_TEXTURE* loadTexture(const std::string& path);
    ZEM::ZS_TEXTURE* loadTextureFromMemory(const void* data, std::size_t size);
    // Replaces a created texture's pixels (width x height ARGB words, top row first).
    bool fillTexture(ZEM::ZS_TEXTURE* texture, const std::uint32_t* argb);
    // -1 for null, the default texture or a record the renderer does not hold; else 1.
    int releaseTexture(ZEM::ZS_TEXTURE* texture);
    bool destroyTexture(ZEM::ZS_TEXTURE* texture);

    // Camera and projection.
    void updateLetterbox();
    void updateProjection();
    void useSecondCamera();

    // The matrix the next submissions' vertices are moved by (drawables set it).
    ZEM::ZS_MATRIX4& worldMatrix() { return m_world; }
    const ZEM::ZS_MATRIX4& projectionMatrix() const { return m_projection; }
    const ZEM::ZS_MATRIX4& letterboxMatrix() const { return m_letterbox; }
    const ZEM::ZS_MATRIX4& viewMatrix() const { return m_view; }
    ZCCamera* currentCamera() const { return m_currentCamera; }
    ZCCamera* firstCamera() const { return m_firstCamera; }
    ZCCamera* secondCamera() const { return m_secondCamera; }
    float farDistance() const { return m_far; }

    void setClearColor(std::uint32_t argb) { m_clearColor = argb; }
    std::uint32_t clearColor() const { return m_clearColor; }
    std::uint32_t stateWord() const { return m_stateWord; }
    ZEM::ZS_TEXTURE* defaultTexture() const { return m_defaultTexture; }
    ZEM::ZS_TEXTURE* boundTexture() const { return m_boundTexture; }
    bool frameOpen() const { return !m_noFrame; }
    int submissions() const { return m_submissions; }
    int drawCalls() const { return m_drawCalls; }
    int stateChanges() const { return m_stateChanges; }
    int batchedVertices() const { return m_batchVertices; }
    int batchedIndices() const { return m_batchIndices; }
    int pointRingPosition() const { return m_ringPosition; }
    int requestedWidth() const { return m_requestedWidth; }
    int requestedHeight() const { return m_requestedHeight; }
    int backBufferWidth() const { return m_backWidth; }
    int backBufferHeight() const { return m_backHeight; }
    bool fullScreen() const { return m_fullScreen; }
    bool stretch() const { return m_stretch; }
    // The device (tests read the recording device through it); null before init.
    plat::GpuDevice* device() const { return m_device.get(); }
    int textureCount();

private:
    void beginPoints(ZEM::ZS_TEXTURE* texture, const std::uint32_t* flags);
    void addPoint(const ZEM::ZS_POINT_VERTEX& head);
    void endPoints();
    void drawPointBlock(int count);
    ZEM::ZS_TEXTURE* registerTexture(plat::GpuTexture* deviceTexture, int width, int height);
    ZEM::ZS_TEXTURE* fallbackTexture();
    void bindDeviceTexture(ZEM::ZS_TEXTURE* texture);
    void setDeviceWorldToCamera();

    // Per-frame counters.
    int m_submissions = 0;
    int m_drawCalls = 0;
    int m_stateChanges = 0;
    std::uint32_t m_stateWord = 0;
    // Read by texture destruction on the loading thread, hence atomic.
    std::atomic<ZEM::ZS_TEXTURE*> m_boundTexture{nullptr};
    // Set when the device may hold another texture than m_boundTexture (the point path bound
    // one, or the bound record was destroyed on another thread): the next submission rebinds.
    std::atomic<bool> m_deviceTextureStale{false};
    ZEM::ZS_TEXTURE* m_defaultTexture = nullptr;
    bool m_noFrame = true;
    void* m_window = nullptr;
    std::uint32_t m_clearColor = DEFAULT_CLEAR_COLOR;
    std::mutex m_textureLock;
    std::unordered_set<ZEM::ZS_TEXTURE*> m_textures;
    float m_near = 0.0f;
    float m_far = 0.0f;
    ZEM::ZS_MATRIX4 m_world;
    ZEM::ZS_MATRIX4 m_projection;
    ZEM::ZS_MATRIX4 m_letterbox;
    ZEM::ZS_MATRIX4 m_view;
    ZCCamera* m_currentCamera = nullptr;
    ZCCamera* m_firstCamera = nullptr;
    ZCCamera* m_secondCamera = nullptr;
    int m_ringPosition = 0;
    int m_batchVertices = 0;
    int m_batchIndices = 0;
    int m_pointsInBlock = 0;
    std::vector<ZEM::ZS_VERTEX> m_vertexBuffer;
    std::vector<std::uint16_t> m_indexBuffer;
    std::vector<ZEM::ZS_POINT_VERTEX> m_pointBuffer;
    std::unique_ptr<plat::GpuDevice> m_device;
    std::unique_ptr<plat::GpuDevice> m_suppliedDevice;
    std::thread::id m_mainThread;
    std::unique_ptr<ZCRendererTextureMaker> m_textureMaker;
    // Display mode: the design size asked for, the back buffer the device is given, and the
    // back-buffer size the letterbox is computed from.
    bool m_fullScreen = false;
    bool m_stretch = false;
    int m_requestedWidth = 0;
    int m_requestedHeight = 0;
    int m_deviceWidth = 0;
    int m_deviceHeight = 0;
    int m_backWidth = 0;
    int m_backHeight = 0;
    bool m_followWindow = false;
};

// The one renderer, created by the engine's start-up.
extern ZCRenderer* gRenderer;
// Set by the renderer's constructor; the drawing code reads it.
extern ZCRenderer* gActiveRenderer;

template <class Particle>
void ZCRenderer::drawPoints(const Particle* first, ZEM::ZS_TEXTURE* texture,
                            const std::uint32_t* flags) {
    static_assert(std::is_standard_layout_v<Particle>,
                  "a particle must begin with its ZS_POINT_VERTEX fields");
    if (first == nullptr || flags == nullptr) return;
    beginPoints(texture, flags);
    for (const Particle* p = first; p != nullptr; p = p->next)
        addPoint(*reinterpret_cast<const ZEM::ZS_POINT_VERTEX*>(p));
    endPoints();
}
