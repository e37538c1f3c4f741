#pragma once
// The GPU device the renderer draws through, in the engine's own words: a back buffer that is
// cleared and presented, blend / depth / sampler / point-sprite state, streamed draws of the
// two vertex layouts, a world / view / projection transform and textures.
//
// Two back-ends: OpenGL 3.3 core in an SDL window (createGlDevice, GlDevice.cpp) and a
// recording device that only logs what it is asked (RecordingDevice.h), for tests.
//
// Drawing, state and resets belong to the thread that created the device. Textures may be
// created, filled and destroyed on any thread: images are decoded on the calling thread and
// the pixels wait in the device until the thread that talks to the GPU (the owning thread)
// uploads them, so a loading thread never touches the GPU itself. The recording device's owning
// thread is the one that made it; the GL device talks to the GPU on a thread of its own
// (GlRenderThread), which draws each frame while the next one is recorded.
//
// A back-end object of a texture decoded from an image file that no draw used for a while is
// given back, its pixels freed, and made again from the file's bytes when the texture is next
// bound: every screen is prepared at start, and most of their images are not on show.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

// 16 floats, row-major for row vectors (p' = p x M, translation in the fourth row).
struct GpuMatrix {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// What an image file header says; only these three fields are used.
struct GpuImageInfo {
    int width = 0;
    int height = 0;
    int mipLevels = 0;
};

// A texture of the device: RGBA8, one level, any size. The engine reads width and height only.
struct GpuTexture {
    int width = 0;
    int height = 0;
    // Mip levels held: always 1 (the images carry no further levels).
    int levels = 1;
    // Back-end object (a GL texture name); 0 until uploaded, and while released.
    unsigned handle = 0;
    // RGBA bytes, top row first, waiting for the owning thread to upload them (guarded by the
    // device's texture lock).
    std::vector<std::uint8_t> pendingPixels;
    bool pending = false;
    // The encoded image (PNG, JPEG...) the pixels were decoded from, kept for a large image so
    // that its back-end object can be given back while no draw uses it and be made again from
    // these bytes when one does (guarded by the texture lock). Empty for pixels given by
    // createTexture and updateTexture.
    std::vector<std::uint8_t> encoded;
    // The back-end object was given back for want of use; the next bind decodes `encoded` and
    // uploads it again, with the same serial and version (guarded by the texture lock).
    bool released = false;
    // The device frame of the latest bind or draw: set where the texture is made, then only on
    // the owning thread.
    std::uint64_t lastUsedFrame = 0;
    // Never reused within the process, unlike the record's address: what a frame drew is
    // compared by it after the texture may be gone.
    std::uint64_t serial = 0;
    // Grows with every new image given to the texture (any thread).
    std::atomic<std::uint32_t> version{0};
    // The version of the image the back-end object holds (owning thread, with the texture lock).
    std::uint32_t uploadedVersion = 0;
    // Every texel's alpha is 255 (known from the pixels it was given): a draw of it whose vertex
    // colours are opaque too covers what lies beneath, and needs no blending. Written by any
    // thread that gives the texture pixels, read by the drawing thread.
    std::atomic<bool> opaque{false};
};

enum class GpuPrimitive { Points, Lines, Triangles };
enum class GpuFilter { Point, Linear, Anisotropic };
enum class GpuAddress { Clamp, Wrap };
// Mesh: position, normal, ARGB colour, u v (36 bytes). Point: position, size, ARGB colour (20).
enum class GpuLayout { Mesh, Point };
enum class GpuCoopLevel { Ok, Lost, NeedsReset };

// The back buffer: windowed at its size, or full screen (at the desktop size).
struct GpuMode {
    bool fullScreen = false;
    int width = 0;
    int height = 0;
    // The window was resized from outside: take its size as it is, never size it to the mode.
    bool followWindow = false;
};

struct GpuCaps {
    bool anisotropic = false;
    float maxAnisotropy = 1.0f;
};

// How a back-end that keeps its own picture between frames (the GL one) draws a frame.
enum class GpuRedraw {
    // A frame that draws exactly what was presented last is neither drawn nor presented, and a
    // frame that changed only in places redraws those places (the default).
    Changes,
    // Unchanged frames are skipped; every other frame is drawn whole.
    Whole,
    // Every frame drawn whole and presented, as without a picture of its own.
    EveryFrame,
};

// What the device did with the frames it was given (counted since it was made).
struct GpuFrameStats {
    int frames = 0;         // frames ended by present()
    int presented = 0;      // frames shown in the window
    int skipped = 0;        // unchanged frames: nothing drawn, nothing shown
    int wholeRedraws = 0;   // frames drawn from a clear of the whole picture
    int partialRedraws = 0; // frames of which only changed rectangles were drawn again
    int rectangles = 0;     // rectangles of the latest partial redraw
    int shownInParts = 0;   // partial redraws of which only the rectangles went to the window
    long long pixelsRedrawn = 0;  // area of the latest frame that was drawn again
};

class GpuDevice {
public:
    GpuDevice();
    virtual ~GpuDevice();
    GpuDevice(const GpuDevice&) = delete;
    GpuDevice& operator=(const GpuDevice&) = delete;

    // --- frames and presentation (owning thread) ---
    // New back-buffer size or full-screen flag. Textures survive; the state goes back to the
    // defaults: blending on with source alpha / inverse source alpha, depth test off, no
    // culling, sampler nearest filter and clamp addressing, point sprites off, no texture.
    virtual bool reset(const GpuMode& mode) = 0;
    virtual GpuCoopLevel cooperativeLevel() { return GpuCoopLevel::Ok; }
    virtual bool beginScene() = 0;
    virtual void endScene() = 0;
    virtual bool clear(std::uint32_t argb, float depth, int stencil) = 0;
    // Shows the back buffer. At most a few presented frames stay queued on the GPU (Direct3D's
    // frame latency): presenting waits for the oldest when more are. The GL device returns once
    // the frame is handed to its drawing thread, after waiting for the frame before; whatever
    // reads the picture or the statistics waits until the frame is shown.
    virtual void present() = 0;
    // How many frames were presented so far (benchmarks count the frames a second).
    std::uint64_t presentedFrames() const { return static_cast<std::uint64_t>(frameStats().presented); }
    // When on, every triangle draw adds the back-buffer pixels it covers (GpuCoverage.h) to its
    // frame's sum: the overdraw of a screen, for tests and benchmarks. Off by default.
    void countDrawnArea(bool on) { m_countArea = on; }
    // The pixels covered by the draws of the last frame ended, shown or kept back (the clear not
    // counted).
    double lastFrameDrawnPixels() const { return m_lastFrameArea; }
    // Waits until the GPU has finished every command given so far (benchmarks drain the queue
    // before and after they time frames).
    virtual void finish() {}
    virtual GpuCaps caps() const = 0;
    // Size of the back buffer in pixels.
    virtual void backBufferSize(int& width, int& height) const = 0;
    // The back buffer as RGBA bytes, top row first (for tests and screenshots). False when the
    // back-end holds no pixels.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    // Tests: the latest frame drawn again whole into a picture of its own, as RGBA bytes like
    // readPixels, whatever the device did with it. False when the back-end cannot.
    virtual bool readWholeRedraw(std::vector<std::uint8_t>&, int&, int&) { return false; }
    // How frames are drawn; back-ends without a picture of their own draw every frame.
    virtual void setRedraw(GpuRedraw) {}
    virtual GpuRedraw redraw() const { return GpuRedraw::EveryFrame; }
    virtual GpuFrameStats frameStats() const { return m_stats; }

    // --- state (owning thread; each call takes effect at once) ---
    virtual void setBlend(bool on) = 0;
    // Destination factor one (additive) instead of inverse source alpha.
    virtual void setAdditive(bool destOne) = 0;
    virtual void setDepthTest(bool on) = 0;
    // Fixed-function lighting does not exist in the shader pipeline; back-ends only note it.
    virtual void setLighting(bool on) = 0;
    // Anisotropic filtering differs from linear only across mip levels: on a texture of one
    // level a back-end may sample it as linear, which gives the same pixels for less work.
    virtual void setFilter(GpuFilter mag, GpuFilter min) = 0;
    virtual void setAddress(GpuAddress u, GpuAddress v) = 0;
    virtual void setPointSprites(bool on) = 0;
    virtual void setAntialias(bool on) = 0;
    // Null: untextured, the fragment is the vertex colour. Otherwise texture x vertex colour.
    virtual void setTexture(GpuTexture* texture) = 0;
    virtual void setWorld(const GpuMatrix& world) = 0;
    virtual void setView(const GpuMatrix& view) = 0;
    virtual void setProjection(const GpuMatrix& projection) = 0;
    // One draw of `primitiveCount` primitives from `vertices` (`vertexCount` of `layout`);
    // with `indices` an indexed draw of 16-bit indices.
    virtual void draw(GpuLayout layout, const void* vertices, int vertexCount,
                      const std::uint16_t* indices, int indexCount, GpuPrimitive primitive,
                      int primitiveCount) = 0;

    // --- textures (any thread) ---
    // A zero-filled texture, or null for a size below 1 or above the device's limit.
    GpuTexture* createTexture(int width, int height);
    // Replaces the whole image with `argb` (width x height 32-bit ARGB words, top row first).
    bool updateTexture(GpuTexture* texture, const std::uint32_t* argb);
    // Decodes an image (PNG, JPEG, BMP, TGA...) at its own size; null when it cannot be read or
    // its header declares a size above the device's limit (refused before decoding).
    GpuTexture* createTextureFromMemory(const void* data, std::size_t size, GpuImageInfo* info);
    GpuTexture* createTextureFromFile(const std::string& path, GpuImageInfo* info);
    void destroyTexture(GpuTexture* texture);
    // Uploads every waiting texture and frees objects destroyed on other threads. Owning thread.
    void flushPendingUploads();

    // How many textures wait for upload (tests).
    int pendingUploadCount();

    // A texture decoded from an image file keeps the file's bytes, and so can give its back-end
    // object back when unused, when its pixels take at least this many bytes and the file fewer.
    // The game's 96 x 96 cards (36 KB each, some forty of them) are above it; below it are icons
    // whose storage is not worth a decode when they come back.
    static constexpr std::size_t kReleasablePixelBytes = 32 * 1024;
    // A texture that keeps its file's bytes and was bound in none of this many frames gives its
    // back-end object back (about two seconds at the engine's 60 frames a second; a screen on
    // show binds its textures every frame, shown or not).
    static constexpr std::uint64_t kUnusedFrames = 120;
    // How often, in frames, textures are looked over for that.
    static constexpr std::uint64_t kReleaseCheckFrames = 60;

protected:
    // The pixels of a waiting texture, taken out of it to be uploaded later (takeUploads).
    struct Upload {
        GpuTexture* texture = nullptr;
        std::vector<std::uint8_t> rgba;
        std::uint32_t version = 0;
    };

    // Back-end hooks, called on the owning thread with the texture lock held.
    virtual void uploadTexture(GpuTexture& texture, const std::uint8_t* rgba) = 0;
    virtual void releaseTextureObject(unsigned handle) = 0;
    virtual int maxTextureSize() const { return 16384; }
    // A device that draws as it records, on its owning thread: uploads `texture` now when it
    // waits, or decodes and uploads it again when its object was given back, and notes it used
    // in this frame (from setTexture and the draws).
    void uploadIfPending(GpuTexture* texture);
    // A device that draws a frame on its owning thread after it was recorded on another: at the
    // end of a frame's recording (any thread), the waiting textures' pixels as they are now, in
    // the order they came; the textures wait no more. A texture given new pixels after it waits
    // again, for the next frame.
    void takeUploads(std::vector<Upload>& uploads);
    // Owning thread, before the frame they were taken for is drawn: uploads them, and frees the
    // objects of textures destroyed on other threads.
    void uploadTaken(std::vector<Upload>& uploads);
    // Owning thread, as a draw binds `texture`: decodes and uploads it again when its object was
    // given back. Unlike uploadIfPending, pixels that wait are left for the next takeUploads.
    void restoreReleased(GpuTexture* texture);
    // Back-ends call it as each frame begins (owning thread): one more frame, and every
    // kReleaseCheckFrames frames the textures unused for kUnusedFrames give their objects back.
    void nextTextureFrame();
    // A draw of this frame uses `texture` (owning thread), bound in an earlier frame perhaps.
    void noteTextureUse(GpuTexture& texture) { texture.lastUsedFrame = m_frame.load(std::memory_order_relaxed); }
    bool onOwningThread() const { return std::this_thread::get_id() == m_owner; }
    // While set, a destroyed texture is kept (with its back-end object) until
    // releaseKeptTextures (owning thread): a frame drawn later may still use it.
    void keepDestroyedTextures(bool keep);
    void releaseKeptTextures();
    // The textures kept so far, taken out of the device's keeping (any thread), and destroyed
    // later (owning thread) once no frame that may draw them is left.
    std::vector<GpuTexture*> takeKeptTextures();
    void destroyTextures(const std::vector<GpuTexture*>& textures);
    // The thread that talks to the GPU from now on (a back-end's constructor, before any texture
    // is made).
    void setOwningThread(std::thread::id owner) { m_owner = owner; }

    GpuFrameStats m_stats;
    // Back-ends call it from present(): one more frame, and its drawn area kept.
    // A frame ended (shown or kept back): its drawn area is the last frame's.
    void endFrameArea() {
        m_lastFrameArea = m_frameArea;
        m_frameArea = 0;
    }
    // A back-end that shows every frame calls it from present().
    void countPresent() {
        m_stats.frames += 1;
        m_stats.presented += 1;
        endFrameArea();
    }
    bool countingArea() const { return m_countArea; }
    void addDrawnArea(double pixels) { m_frameArea += pixels; }

private:
    GpuTexture* adoptTexture(int width, int height, std::vector<std::uint8_t> rgba,
                             std::vector<std::uint8_t> encoded = {});
    void destroyNow(GpuTexture* texture);
    // With the texture lock held; the uploads on the owning thread.
    void uploadWaiting(GpuTexture& texture);
    void uploadAgain(GpuTexture& texture);
    void forgetEncoded(GpuTexture& texture);
    // Owning thread; takes the texture lock.
    void releaseUnusedTextures();

    std::thread::id m_owner;
    std::mutex m_textureLock;
    std::vector<GpuTexture*> m_pending;
    // The live textures that keep their file's bytes: those that may give their objects back.
    std::vector<GpuTexture*> m_releasable;
    // Frames begun (written on the owning thread, read by any when a texture is made).
    std::atomic<std::uint64_t> m_frame{0};
    std::vector<unsigned> m_deadHandles;
    bool m_keepDestroyed = false;
    std::vector<GpuTexture*> m_kept;
    bool m_countArea = false;
    double m_frameArea = 0, m_lastFrameArea = 0;
};

// OpenGL 3.3 core on the SDL window `nativeWindow` (an SDL_Window made with OpenGL support).
// Tries depth 24 + stencil 8, then depth 16 without stencil. Null when no context can be made.
// The calling thread becomes the device's owning thread.
std::unique_ptr<GpuDevice> createGlDevice(void* nativeWindow, const GpuMode& mode);

// A desktop size that tests set in place of the display's (the off-screen video driver reports
// a fixed one); 0 x 0 removes it. While it is set, full screen on the GL device is a window of
// the back buffer's size rather than a real full-screen window.
void overrideDesktopSize(int width, int height);
// True, with the size, while a test desktop size is set.
bool desktopSizeOverride(int& width, int& height);

}  // namespace plat
