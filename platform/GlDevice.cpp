// OpenGL 3.3 core back-end of the GPU device, on an SDL window through SDL's GL context and
// libepoxy. One shader pair draws both vertex layouts: the fragment is the vertex colour, times
// the texture when one is bound (sampled at the point coordinate for point sprites). Filter and
// addressing live in one sampler object on unit 0, so a texture's own GL defaults (a mipmap
// filter under which a one-level texture samples black) never show.
//
// Draws stream their vertices and indices through two buffers (GlStreamBuffer): appended within
// a frame without waiting, each frame in a region the GPU is done with, so no draw allocates.
//
// ZEMVO_REDRAW in the environment picks how frames are drawn (GpuRedraw): "every" draws and
// presents every frame whole (benchmarks, comparisons), "whole" skips unchanged frames but draws
// the others whole; anything else, or nothing, redraws only what changed.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/GlFrameQueue.h"
#include "platform/GlRenderThread.h"
#include "platform/GlShaderProgram.h"
#include "platform/GlStreamBuffer.h"
#include "platform/GlxPartialPresent.h"
#include "platform/GpuCoverage.h"
#include "platform/GpuDamage.h"
#include "platform/GpuDevice.h"
#include "platform/GpuDrawList.h"
#include "platform/GpuMatrixMath.h"
#include "platform/PlatformEvents.h"
#include "platform/PlatformWindow.h"
#include "platform/X11WindowWatch.h"

namespace plat {

namespace {

std::atomic<int> gDesktopOverrideWidth{0};
// How often the main thread, waiting for the drawing thread's frame, looks for a close request.
constexpr int kCloseWatchMs = 10;
std::atomic<int> gDesktopOverrideHeight{0};

// One pair of shaders, built twice: for lines and triangles, and with POINTS defined for points
// of either layout (the mesh layout carries no size: 1), as point sprites or not. Meshes are
// the bulk of every frame, and a vertex without a point size is cheaper to set up.
const char* const kVersion = "#version 330 core\n";
const char* const kPoints = "#define POINTS\n";

const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
#ifdef POINTS
layout(location = 3) in float a_size;
#endif
uniform mat4 u_mvp;
out vec4 v_colour;
out vec2 v_uv;
void main() {
    gl_Position = u_mvp * vec4(a_position, 1.0);
#ifdef POINTS
    gl_PointSize = max(1.0, a_size);
#endif
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

const char* const kFragmentShader = R"(
uniform sampler2D u_texture;
uniform bool u_textured;
#ifdef POINTS
uniform bool u_pointSprite;
#endif
in vec4 v_colour;
in vec2 v_uv;
out vec4 o_colour;
void main() {
    vec4 colour = v_colour;
#ifdef POINTS
    if (u_textured) colour *= texture(u_texture, u_pointSprite ? gl_PointCoord : v_uv);
#else
    if (u_textured) colour *= texture(u_texture, v_uv);
#endif
    o_colour = colour;
}
)";

// A linked program and what its uniforms hold (unset at first), so that a draw sets only what
// changed since this program last drew.
struct GlProgram {
    GLuint id = 0;
    GLint mvp = -1, textured = -1, pointSprite = -1;
    bool mvpSet = false;
    GpuMatrix mvpValue;
    int texturedValue = -1, pointSpriteValue = -1;

    bool build(bool points) {
        const char* define = points ? kPoints : "";
        id = linkGlProgram({kVersion, define, kVertexShader}, {kVersion, define, kFragmentShader}, "GL");
        if (id == 0) return false;
        glUseProgram(id);
        mvp = glGetUniformLocation(id, "u_mvp");
        textured = glGetUniformLocation(id, "u_textured");
        pointSprite = glGetUniformLocation(id, "u_pointSprite");
        glUniform1i(glGetUniformLocation(id, "u_texture"), 0);
        return true;
    }
};

// A colour target of our own (and its depth and stencil once a draw tests depth), or the
// window's own back buffer (`window`: framebuffer 0, with the depth and stencil of the context),
// where the window is shown by copying parts of it and never swapped, so that it keeps its pixels.
struct GlTarget {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    bool window = false;
    bool made = false;

    void destroy() {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (colour) glDeleteRenderbuffers(1, &colour);
        if (depth) glDeleteRenderbuffers(1, &depth);
        const bool inWindow = window;
        *this = GlTarget{};
        window = inWindow;
    }
    // True when the target was made anew (its pixels are undefined).
    bool ensure(int w, int h, bool alpha) {
        if (made && width == w && height == h) return false;
        destroy();
        width = w;
        height = h;
        made = true;
        if (window) return true;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, alpha ? GL_RGBA8 : GL_RGB8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        return true;
    }
    void ensureDepth() {
        if (depth || !framebuffer) return;
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
};

constexpr int kMeshStride = 36;
constexpr int kPointStride = 20;
constexpr std::size_t kNotStreamed = static_cast<std::size_t>(-1);
// A draw of this many triangles or more redrawn in a rectangle sends only those inside it.
constexpr int kCulledPrimitives = 8;

// Where each draw of a list went in the two streams this frame, as long as the streams kept
// their storage (a stream that outgrew it starts over in new storage, without the old bytes).
struct StreamOffsets {
    int storage = -1;
    std::vector<std::size_t> at;  // vertices and indices of each draw

    void clear() {
        storage = -1;
        at.clear();
    }
};

GpuRedraw redrawFromEnvironment() {
    const char* value = std::getenv("ZEMVO_REDRAW");
    if (value == nullptr) return GpuRedraw::Changes;
    const std::string text = value;
    if (text == "every") return GpuRedraw::EveryFrame;
    if (text == "whole") return GpuRedraw::Whole;
    return GpuRedraw::Changes;
}

// Frames are recorded, not drawn, as they are given (GpuDrawList). present() hands the frame to
// the device's own thread (GlRenderThread), which holds the GL context, and returns while that
// thread compares the frame with the one presented last and, in a picture that persists, draws
// nothing (an unchanged frame is not presented either), only the rectangles that changed, with a
// scissor, or the whole frame. The next present() waits for it first; so do the calls that read
// the picture or the statistics, so that to the caller every frame is done once presented.
// That picture is our own colour target, copied whole to the window and swapped; or, on a GLX
// window that can show parts of its back buffer, the back buffer itself, never swapped, of which
// only the rectangles that changed are shown.
class GlDevice final : public GpuDevice {
public:
    GlDevice(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {
        setOwningThread(m_render.id());
    }

    ~GlDevice() override {
        m_render.run([this] { releaseGl(); });
        m_render.stop();
    }

    // Makes the context current on the device's thread and builds what every frame uses; false
    // when the shader pipeline cannot be built.
    bool start() {
        bool built = false;
        m_render.run([&] {
            const std::lock_guard<RecursiveLock> display(x11DisplayLock());
            // The GL libraries ask about the window here: it must not go while they do.
            if (!x11HoldWindowForGl(m_window)) return;
            SDL_GL_MakeCurrent(m_window, m_context);
            // Vsync when the driver offers it; the engine caps its frame rate itself either way.
            SDL_GL_SetSwapInterval(1);
            x11ReleaseWindowForGl(m_window);
            built = build();
        });
        return built;
    }

    bool reset(const GpuMode& mode) override {
        m_render.wait();
        // The window itself is switched to full screen or back by its owner (the platform
        // window); the device takes the drawable it finds, at its real size.
        Size size = drawableSize(m_window);
        bool windowFull = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
        if ((size.w != mode.width || size.h != mode.height) && mode.width > 0 && mode.height > 0 && !windowFull &&
            !mode.followWindow) {
            // A window that was not sized for this mode yet, or a test's stand-in desktop: the
            // back buffer takes the size asked for.
            {
                const std::lock_guard<RecursiveLock> display(x11DisplayLock());
                if (!x11ConnectionLost()) SDL_SetWindowSize(m_window, mode.width, mode.height);
            }
            size = drawableSize(m_window);
        }
        m_width = size.w;
        m_height = size.h;
        bool ok = false;
        m_render.run([&] { ok = resetGl(); });
        // What the next draws are recorded under.
        m_state = GpuDrawState{};
        m_mvpVersion += 1;
        m_list.begin(m_width, m_height);
        return ok;
    }

    bool beginScene() override {
        startFrame();
        return true;
    }
    void endScene() override {}

    bool clear(std::uint32_t argb, float depth, int stencil) override {
        if (!m_inFrame) startFrame();
        m_list.clear(argb, depth, stencil);
        return true;
    }

    void present() override {
        if (!m_inFrame) startFrame();
        m_inFrame = false;
        endFrameArea();
        const bool windowChanged = takeWindowChanges();
        const GpuRedraw redraw = m_redraw;
        // The frame before is drawn: its list, and the slots of the work it was given, are free.
        // A close request that comes while it is still drawn is not kept waiting behind it (the
        // drawing thread may be compiling the shader of a new kind of draw, seconds on a busy
        // machine without a shader cache): this frame is left out, and the engine's next pump
        // takes the request. The next frame given is compared with the last one drawn, so
        // leaving one out loses none of its changes (nor a change of the window's, noted again).
        if (!m_render.waitUnless(closeRequestWaiting, kCloseWatchMs)) {
            if (windowChanged) noteWindowChange();
            return;
        }
        m_given.swap(m_list);
        takeUploads(m_givenUploads);
        m_givenKept = takeKeptTextures();
        m_render.post([this, windowChanged, redraw] { presentGiven(windowChanged, redraw); });
    }
    void finish() override {
        m_render.run([this] { m_frames.drain(); });
    }
    GpuFrameStats frameStats() const override {
        m_render.wait();
        return m_stats;
    }
    GpuCaps caps() const override { return m_caps; }
    void backBufferSize(int& width, int& height) const override {
        width = m_width;
        height = m_height;
    }

    // Within a frame: the frame so far, drawn whole into the target (the frame is then drawn
    // whole again when it is presented). Between frames: the picture last presented.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        if (m_width <= 0 || m_height <= 0) return false;
        bool ok = false;
        if (m_inFrame) {
            std::vector<Upload> uploads;
            takeUploads(uploads);
            m_render.run([&] {
                uploadTaken(uploads);
                // The target may be the window's back buffer.
                const std::lock_guard<RecursiveLock> display(x11DisplayLock());
                m_target.ensure(m_width, m_height, m_targetAlpha);
                StreamOffsets offsets;
                replay(m_list, offsets, m_target, nullptr);
                // The target holds this frame so far, not the one presented last.
                m_haveLast = false;
                ok = readTarget(m_target, rgba, width, height);
            });
        } else {
            m_render.run([&] {
                const std::lock_guard<RecursiveLock> display(x11DisplayLock());
                ok = m_target.made && readTarget(m_target, rgba, width, height);
            });
        }
        return ok;
    }

    bool readWholeRedraw(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        if (m_inFrame) return false;
        bool ok = false;
        m_render.run([&] {
            if (m_last.width() <= 0 || m_last.height() <= 0) return;
            m_scratch.ensure(m_last.width(), m_last.height(), m_targetAlpha);
            StreamOffsets offsets;
            replay(m_last, offsets, m_scratch, nullptr);
            ok = readTarget(m_scratch, rgba, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, m_target.framebuffer);
        });
        return ok;
    }

    // Makes the target and copies it to the window once, without showing it: the driver builds
    // what a copy needs (a software rasteriser compiles its code) now, not in the first frame.
    void warmUp() {
        if (m_width <= 0 || m_height <= 0) return;
        m_render.run([this] { warmUpGl(); });
    }

    void setRedraw(GpuRedraw redraw) override { m_redraw = redraw; }
    GpuRedraw redraw() const override { return m_redraw; }

private:
    // --- on the device's thread ---

    void releaseGl() {
        keepDestroyedTextures(false);
        destroyTextures(m_keptDrawn);
        destroyTextures(m_givenKept);
        releaseKeptTextures();
        // Objects of textures destroyed on other threads go; pixels still waiting are never
        // drawn, so they are not uploaded just before the context goes too.
        std::vector<Upload> none;
        uploadTaken(none);
        m_frames.clear();
        for (GlProgram* program : {&m_meshProgram, &m_pointProgram})
            if (program->id) glDeleteProgram(program->id);
        GLuint arrays[2] = {m_meshArray, m_pointArray};
        glDeleteVertexArrays(2, arrays);
        m_vertexStream.destroy();
        m_indexStream.destroy();
        m_target.destroy();
        m_scratch.destroy();
        if (m_sampler) glDeleteSamplers(1, &m_sampler);
        // The context of a lost connection is left as it is: releasing it would ask the X server.
        const std::lock_guard<RecursiveLock> display(x11DisplayLock());
        if (!x11ConnectionLost()) {
            SDL_GL_MakeCurrent(m_window, nullptr);
            SDL_GL_DeleteContext(m_context);
        }
        // SDL keeps per-thread state (the current context, the last error) for a thread it did not
        // start until told: this thread ends with the device.
        SDL_TLSCleanup();
    }

    bool build() {
        if (!m_meshProgram.build(false)) return false;
        if (!m_pointProgram.build(true)) return false;
        m_current = &m_pointProgram;

        m_vertexStream.create();
        m_indexStream.create();

        // Both layouts read the one vertex stream; a draw picks its part by base vertex.
        glGenVertexArrays(1, &m_meshArray);
        glBindVertexArray(m_meshArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexStream.name());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kMeshStride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kMeshStride,
                              reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kMeshStride, reinterpret_cast<void*>(28));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexStream.name());

        glGenVertexArrays(1, &m_pointArray);
        glBindVertexArray(m_pointArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexStream.name());
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kPointStride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, kPointStride, reinterpret_cast<void*>(12));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, kPointStride,
                              reinterpret_cast<void*>(16));
        glBindVertexArray(0);
        // Values of the attributes a layout does not carry.
        glVertexAttrib2f(2, 0.0f, 0.0f);
        glVertexAttrib1f(3, 1.0f);

        GLint maxSize = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
        if (maxSize > 0) m_maxTextureSize = maxSize;
        if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
            epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
            m_caps.anisotropic = true;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &m_caps.maxAnisotropy);
            if (m_caps.maxAnisotropy < 1.0f) m_caps.maxAnisotropy = 1.0f;
        }
        // Our target holds alpha exactly when the window's pixels do, so that what is read back
        // is what the window would hold.
        GLint alphaBits = 8;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alphaBits);
        if (glGetError() != GL_NO_ERROR) alphaBits = 8;
        m_targetAlpha = alphaBits > 0;
        glGenSamplers(1, &m_sampler);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, m_sampler);
        glEnable(GL_PROGRAM_POINT_SIZE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // A texture destroyed while a frame is recorded is still drawn by it.
        keepDestroyedTextures(true);
        m_redraw = redrawFromEnvironment();
        m_partialPresent = GlxPartialPresent::forCurrentContext();
        // A window shown in parts is drawn in directly: its back buffer is never swapped.
        m_target.window = m_partialPresent != nullptr;
        return glGetError() == GL_NO_ERROR;
    }

    bool resetGl() {
        glViewport(0, 0, m_width, m_height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_MULTISAMPLE);
        glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        if (m_caps.anisotropic) glSamplerParameterf(m_sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
        glBindTexture(GL_TEXTURE_2D, 0);
        // What the GL state is now.
        m_gl = Applied{};
        // The picture is made again from the next frame on.
        m_haveLast = false;
        return glGetError() == GL_NO_ERROR;
    }

    // Draws the frame given by present().
    void presentGiven(bool windowChanged, GpuRedraw redraw) {
        GpuDrawList& list = m_given;
        // The textures the frame draws are in use, whether it is shown or not; then one more
        // frame, in which those unused for long give their objects back.
        for (const GpuListedDraw& draw : list.recorded())
            if (draw.state.texture != nullptr) noteTextureUse(*draw.state.texture);
        nextTextureFrame();
        uploadTaken(m_givenUploads);
        m_offsets.clear();
        drawGiven(list, windowChanged, redraw);
        // What was destroyed before this frame was recorded is drawn by no frame any more (the
        // one kept for comparison and tests is this one); what was destroyed while it was
        // recorded goes after the next.
        destroyTextures(m_keptDrawn);
        m_keptDrawn.swap(m_givenKept);
        m_givenKept.clear();
    }

    void drawGiven(GpuDrawList& list, bool windowChanged, GpuRedraw redraw) {
        m_stats.frames += 1;
        // The frame is drawn in the window's back buffer, or copied there, and shown: the GL
        // libraries ask the X server about the window on the way (its size, after a change).
        const std::lock_guard<RecursiveLock> display(x11DisplayLock());
        // Nothing reaches a window whose connection to the X server is gone.
        if (x11ConnectionLost()) {
            m_haveLast = false;
            m_last.swap(list);
            return;
        }
        const int width = list.width(), height = list.height();
        if (m_partialPresent && !windowFits(width, height)) {
            // A frame drawn for one size is never shown in a window of another (a resize in
            // flight): the window keeps what it shows until a frame of its new size comes, which
            // is shown whole.
            m_haveLast = false;
            m_last.swap(list);
            noteWindowResized();
            return;
        }
        const bool fresh = m_target.ensure(width, height, m_targetAlpha);
        if (fresh) m_haveLast = false;
        const bool canCompare = m_haveLast && list.cleared() && redraw != GpuRedraw::EveryFrame;
        m_stats.pixelsRedrawn = 0;
        if (canCompare && !windowChanged && list.sameAs(m_last)) {
            // The window keeps its picture.
            m_stats.skipped += 1;
            m_last.swap(list);
            return;
        }
        GpuDamage damage;
        damage.whole = !canCompare || redraw != GpuRedraw::Changes;
        if (!damage.whole) damage = GpuDamage::between(m_last, list);
        m_versionsDrawn = true;
        if (damage.whole) {
            replay(list, m_offsets, m_target, nullptr);
            m_stats.wholeRedraws += 1;
            m_stats.pixelsRedrawn = static_cast<long long>(width) * height;
        } else if (!damage.rects.empty()) {
            for (const GpuRect& rect : damage.rects) {
                replay(list, m_offsets, m_target, &rect);
                m_stats.pixelsRedrawn += rect.area();
            }
            m_stats.partialRedraws += 1;
            m_stats.rectangles = static_cast<int>(damage.rects.size());
        }
        // A texture that got a newer image while the frame was drawn: its recorded version is
        // not what was drawn, so the next frame may not be compared with this one.
        const bool comparable = list.cleared() && m_versionsDrawn;
        if (m_partialPresent) {
            // The frame was drawn in the back buffer, which keeps the picture: the window shows
            // the places that changed, or all of it after a whole redraw or a change to the
            // window (an expose has lost what it showed).
            if (damage.whole || windowChanged || !insideWindow(damage.rects, width, height)) {
                m_partialPresent->show(0, 0, width, height);
            } else {
                for (const GpuRect& r : damage.rects) m_partialPresent->show(r.x0, r.y0, r.x1, r.y1);
                m_stats.shownInParts += 1;
            }
        } else {
            copyTargetToWindow(width, height);
            SDL_GL_SwapWindow(m_window);
        }
        m_stats.presented += 1;
        m_frames.framePresented();
        m_vertexStream.nextFrame();
        m_indexStream.nextFrame();
        m_last.swap(list);
        m_haveLast = comparable;
    }

    // Whether the window, as the X server has it now, has the size of a frame drawn for
    // width x height. Before the first frame and after a change of the window's size the back
    // buffer, cleared, is swapped once: the rasteriser takes the window's new size for the back buffer from the next draw on
    // (it asks only at a swap), and the window shows black, not a picture of the old size, until
    // the frame of its size is drawn. On the partial-present path only.
    bool windowFits(int width, int height) {
        // The X server is asked only when the window's size can have changed since it was last
        // asked (a configure event, a mode switch): an idle or hidden window costs no round trip.
        const unsigned reshapes = windowReshapes();
        if (!m_sizeAsked || reshapes != m_reshapesAsked) {
            int w = 0, h = 0;
            if (!m_partialPresent->drawableSize(w, h)) return true;
            m_askedWidth = w;
            m_askedHeight = h;
            m_reshapesAsked = reshapes;
            m_sizeAsked = true;
        }
        const int realW = m_askedWidth, realH = m_askedHeight;
        if (realW != m_swappedWidth || realH != m_swappedHeight) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(m_window);
            m_swappedWidth = realW;
            m_swappedHeight = realH;
            // None of the picture is left in the back buffer.
            m_haveLast = false;
        }
        return realW == width && realH == height;
    }

    // Every rectangle lies within the frame of width x height (which the window has).
    static bool insideWindow(const std::vector<GpuRect>& rects, int width, int height) {
        for (const GpuRect& r : rects)
            if (r.x0 < 0 || r.y0 < 0 || r.x1 > width || r.y1 > height || r.x0 > r.x1 || r.y0 > r.y1) return false;
        return true;
    }

    void warmUpGl() {
        const std::lock_guard<RecursiveLock> display(x11DisplayLock());
        m_target.ensure(m_width, m_height, m_targetAlpha);
        if (m_target.window) return;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        copyTargetToWindow(m_width, m_height);
        glFinish();
    }

    // Copies our target's width x height pixels into the window's back buffer; draws go to the
    // target again after it.
    void copyTargetToWindow(int width, int height) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_target.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_target.framebuffer);
    }

public:
    // --- recording, on the thread that made the device ---

    void setBlend(bool on) override { m_state.blend = on; }
    void setAdditive(bool destOne) override { m_state.additive = destOne; }
    void setDepthTest(bool on) override { m_state.depthTest = on; }
    void setLighting(bool) override {}
    void setFilter(GpuFilter mag, GpuFilter min) override {
        m_state.magFilter = mag;
        m_state.minFilter = min;
        m_state.anisotropic = mag == GpuFilter::Anisotropic || min == GpuFilter::Anisotropic;
    }
    void setAddress(GpuAddress u, GpuAddress v) override {
        m_state.addressU = u;
        m_state.addressV = v;
    }
    void setPointSprites(bool on) override { m_state.pointSprites = on; }
    void setAntialias(bool on) override { m_state.antialias = on; }
    // The texture's pixels go to the GPU on the device's thread, before the frame is drawn.
    void setTexture(GpuTexture* texture) override { m_state.texture = texture; }

    // The renderer gives the camera again before every draw call; an unchanged matrix costs
    // no new product.
    void setWorld(const GpuMatrix& world) override { setMatrix(m_world, world); }
    void setView(const GpuMatrix& view) override { setMatrix(m_view, view); }
    void setProjection(const GpuMatrix& projection) override { setMatrix(m_projection, projection); }

    void draw(GpuLayout layout, const void* vertices, int vertexCount, const std::uint16_t* indices,
              int indexCount, GpuPrimitive primitive, int primitiveCount) override {
        if (vertices == nullptr || vertexCount <= 0 || primitiveCount <= 0) return;
        if (!m_inFrame) startFrame();
        if (m_mvpBuiltVersion != m_mvpVersion) {
            // Row vectors times World x View x Projection; the same 16 floats read
            // column-major are the GL matrix for column vectors.
            m_state.mvp = matrixMultiply(matrixMultiply(m_world, m_view), m_projection);
            m_mvpBuiltVersion = m_mvpVersion;
        }
        GpuTexture* texture = m_state.texture;
        m_state.textureSerial = texture ? texture->serial : 0;
        m_state.textureVersion = texture ? texture->version.load() : 0;
        if (countingArea())
            addDrawnArea(coveredPixels(m_world, m_view, m_projection, m_width, m_height, layout, vertices, vertexCount,
                                       indices, indexCount, primitive, primitiveCount));
        // An opaque picture in opaque vertex colours gives the same pixels blended or not: it is
        // drawn without blending, which spares the rasteriser reading what lies beneath.
        if (m_state.blend && !m_state.additive && layout == GpuLayout::Mesh && (texture == nullptr || texture->opaque) &&
            opaqueColours(vertices, vertexCount)) {
            GpuDrawState unblended = m_state;
            unblended.blend = false;
            m_list.add(unblended, layout, vertices, vertexCount, indices, indexCount, primitive, primitiveCount);
            return;
        }
        m_list.add(m_state, layout, vertices, vertexCount, indices, indexCount, primitive, primitiveCount);
    }

protected:
    // Every mesh vertex's ARGB colour (after position and normal) has alpha 255.
    static bool opaqueColours(const void* vertices, int vertexCount) {
        const auto* bytes = static_cast<const std::uint8_t*>(vertices);
        for (int i = 0; i < vertexCount; ++i) {
            std::uint32_t argb = 0;
            std::memcpy(&argb, bytes + static_cast<std::size_t>(i) * kMeshStride + 24, sizeof argb);
            if ((argb >> 24) != 0xff) return false;
        }
        return true;
    }

    void uploadTexture(GpuTexture& texture, const std::uint8_t* rgba) override {
        if (texture.handle == 0) glGenTextures(1, &texture.handle);
        glBindTexture(GL_TEXTURE_2D, texture.handle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        glBindTexture(GL_TEXTURE_2D, m_gl.handle);
    }

    void releaseTextureObject(unsigned handle) override {
        GLuint name = handle;
        if (name == m_gl.handle) m_gl.handle = 0;
        glDeleteTextures(1, &name);
    }

    int maxTextureSize() const override { return m_maxTextureSize; }

private:
    // The state GL is in.
    struct Applied {
        bool blend = true, additive = false, depthTest = false, antialias = false;
        GpuFilter magFilter = GpuFilter::Point, minFilter = GpuFilter::Point;
        GpuAddress addressU = GpuAddress::Clamp, addressV = GpuAddress::Clamp;
        GLuint handle = 0;
        int levels = 1;
        float anisotropy = 1.0f;
    };

    void startFrame() {
        m_inFrame = true;
        m_list.begin(m_width, m_height);
    }

    void setMatrix(GpuMatrix& target, const GpuMatrix& value) {
        if (std::memcmp(target.m, value.m, sizeof target.m) == 0) return;
        target = value;
        m_mvpVersion += 1;
    }

    bool readTarget(const GlTarget& target, std::vector<std::uint8_t>& rgba, int& width, int& height) {
        width = target.width;
        height = target.height;
        std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<std::uint8_t> bottomUp(row * height);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
        glReadBuffer(target.window ? GL_BACK : GL_COLOR_ATTACHMENT0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        rgba.resize(bottomUp.size());
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[y * row], &bottomUp[(height - 1 - y) * row], row);
        return glGetError() == GL_NO_ERROR;
    }

    // Draws `list` into `target`: whole, or only inside `rect` (its clear included), where the
    // draws outside it are left out. `offsets` keeps where each draw's vertices went in the
    // streams this frame, so that a second rectangle sends nothing again.
    void replay(const GpuDrawList& list, StreamOffsets& offsets, GlTarget& target, const GpuRect* rect) {
        glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
        if (list.usesDepth()) target.ensureDepth();
        glViewport(0, 0, list.width(), list.height());
        if (rect) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(rect->x0, rect->y0, rect->x1 - rect->x0, rect->y1 - rect->y0);
        }
        // Bounds are needed only to leave out the draws outside a rectangle.
        const auto& draws = rect ? list.draws() : list.recorded();
        bool depthClearPending = false;
        if (list.cleared()) {
            // A rectangle that the first draw paints over entirely (the screen's opaque background)
            // needs no clear: a clear within a scissor costs a software rasteriser a draw of its own.
            const GpuRect painted = rect && !draws.empty() ? list.solidCover(draws.front()) : GpuRect{};
            const bool hidden = rect && painted.x0 <= rect->x0 && painted.y0 <= rect->y0 && painted.x1 >= rect->x1 &&
                                painted.y1 >= rect->y1;
            const std::uint32_t argb = list.clearColour();
            glClearColor(((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f, (argb & 0xff) / 255.0f,
                         ((argb >> 24) & 0xff) / 255.0f);
            if (!hidden) glClear(GL_COLOR_BUFFER_BIT);
            // Depth and stencil are cleared when a draw first tests depth: only such draws read or
            // write them, and most frames have none, which saves a second full-screen fill.
            depthClearPending = true;
        }
        const int storage = m_vertexStream.allocations() * 65536 + m_indexStream.allocations();
        if (offsets.storage != storage) offsets.at.clear();
        offsets.storage = storage;
        offsets.at.resize(draws.size() * 2, kNotStreamed);
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const GpuListedDraw& draw = draws[i];
            if (rect && !draw.bounds.intersects(*rect)) continue;
            // A batch of many triangles (a field of cells) sends only those that reach into the
            // rectangle, in their order: the others touch none of its pixels.
            const bool culled = rect && draw.indexCount > 0 && draw.primitive == GpuPrimitive::Triangles &&
                                list.drawnPrimitives(draw) >= kCulledPrimitives;
            if (culled) {
                const GpuRect* bounds = list.primitiveBoundsOf(i);
                const std::uint16_t* indices = list.indexData(draw);
                m_culledIndices.clear();
                for (int p = 0, n = list.drawnPrimitives(draw); p < n; ++p)
                    if (bounds[p].intersects(*rect))
                        m_culledIndices.insert(m_culledIndices.end(), indices + p * 3, indices + p * 3 + 3);
                if (m_culledIndices.empty()) continue;
            }
            apply(draw.state);
            if (draw.state.depthTest && depthClearPending) {
                glClearDepth(list.clearDepth());
                glClearStencil(list.clearStencil());
                glDepthMask(GL_TRUE);
                glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
                depthClearPending = false;
            }
            drawNow(list, draw, offsets.at[i * 2], offsets.at[i * 2 + 1], culled ? &m_culledIndices : nullptr);
            const int now = m_vertexStream.allocations() * 65536 + m_indexStream.allocations();
            if (now != offsets.storage) {
                // This draw's bytes went to new storage; what earlier draws wrote is not there.
                const std::size_t vertexAt = offsets.at[i * 2], indexAt = offsets.at[i * 2 + 1];
                std::fill(offsets.at.begin(), offsets.at.end(), kNotStreamed);
                offsets.at[i * 2] = vertexAt;
                offsets.at[i * 2 + 1] = indexAt;
                offsets.storage = now;
            }
        }
        if (rect) glDisable(GL_SCISSOR_TEST);
    }

    // Brings GL into `s` for what differs from the state it is in.
    void apply(const GpuDrawState& s) {
        if (s.blend != m_gl.blend) {
            s.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            m_gl.blend = s.blend;
        }
        if (s.additive != m_gl.additive) {
            glBlendFunc(GL_SRC_ALPHA, s.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            m_gl.additive = s.additive;
        }
        if (s.depthTest != m_gl.depthTest) {
            if (s.depthTest) {
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
            m_gl.depthTest = s.depthTest;
        }
        if (s.antialias != m_gl.antialias) {
            s.antialias ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE);
            m_gl.antialias = s.antialias;
        }
        auto glFilter = [](GpuFilter f) { return f == GpuFilter::Point ? GL_NEAREST : GL_LINEAR; };
        if (s.magFilter != m_gl.magFilter) {
            glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, glFilter(s.magFilter));
            m_gl.magFilter = s.magFilter;
        }
        if (s.minFilter != m_gl.minFilter) {
            glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, glFilter(s.minFilter));
            m_gl.minFilter = s.minFilter;
        }
        auto glWrap = [](GpuAddress a) { return a == GpuAddress::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
        if (s.addressU != m_gl.addressU) {
            glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, glWrap(s.addressU));
            m_gl.addressU = s.addressU;
        }
        if (s.addressV != m_gl.addressV) {
            glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, glWrap(s.addressV));
            m_gl.addressV = s.addressV;
        }
        if (s.texture != nullptr) {
            restoreReleased(s.texture);
            if (s.texture->uploadedVersion != s.textureVersion) m_versionsDrawn = false;
        }
        const GLuint handle = s.texture != nullptr ? s.texture->handle : 0;
        if (handle != m_gl.handle) {
            glBindTexture(GL_TEXTURE_2D, handle);
            m_gl.handle = handle;
        }
        m_gl.levels = s.texture != nullptr ? s.texture->levels : 1;
        // Anisotropy only on a texture with further mip levels (ours have none). Upright and at
        // its size or larger, as the game draws, a one-level texture then samples exactly as
        // with linear filtering, at a fraction of the fill cost on a software rasteriser.
        if (m_caps.anisotropic) {
            const float wanted = s.anisotropic && m_gl.levels > 1 ? m_caps.maxAnisotropy : 1.0f;
            if (wanted != m_gl.anisotropy) {
                glSamplerParameterf(m_sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, wanted);
                m_gl.anisotropy = wanted;
            }
        }
        m_pointSprite = s.pointSprites;
        m_mvp = s.mvp;
    }

    // Makes `program` current and brings its uniforms up to the state applied.
    void useProgram(GlProgram& program) {
        if (m_current != &program) {
            glUseProgram(program.id);
            m_current = &program;
        }
        if (!program.mvpSet || std::memcmp(program.mvpValue.m, m_mvp.m, sizeof m_mvp.m) != 0) {
            glUniformMatrix4fv(program.mvp, 1, GL_FALSE, m_mvp.m);
            program.mvpValue = m_mvp;
            program.mvpSet = true;
        }
        const int textured = m_gl.handle != 0 ? 1 : 0;
        if (program.texturedValue != textured) {
            glUniform1i(program.textured, textured);
            program.texturedValue = textured;
        }
        const int sprite = m_pointSprite ? 1 : 0;
        if (program.pointSprite >= 0 && program.pointSpriteValue != sprite) {
            glUniform1i(program.pointSprite, sprite);
            program.pointSpriteValue = sprite;
        }
    }

    // Draws `d`, or only the triangles of `someIndices` (indices of its own vertices) when given.
    void drawNow(const GpuDrawList& list, const GpuListedDraw& d, std::size_t& vertexAt, std::size_t& indexAt,
                 const std::vector<std::uint16_t>* someIndices = nullptr) {
        useProgram(d.primitive == GpuPrimitive::Points ? m_pointProgram : m_meshProgram);
        const bool mesh = d.layout == GpuLayout::Mesh;
        const std::size_t stride = mesh ? kMeshStride : kPointStride;
        if (vertexAt == kNotStreamed)
            vertexAt = m_vertexStream.write(list.vertexData(d), static_cast<std::size_t>(d.vertexCount) * stride, stride);
        const auto baseVertex = static_cast<GLint>(vertexAt / stride);
        // The vertex array stays bound between draws: binding another makes the driver validate
        // the vertex fetch again, which a software rasteriser pays for with every draw.
        const GLuint array = mesh ? m_meshArray : m_pointArray;
        if (array != m_boundArray) {
            glBindVertexArray(array);
            m_boundArray = array;
        }
        GLenum mode = d.primitive == GpuPrimitive::Points  ? GL_POINTS
                      : d.primitive == GpuPrimitive::Lines ? GL_LINES
                                                           : GL_TRIANGLES;
        GLsizei count = static_cast<GLsizei>(d.primitiveCount) * GpuDrawList::verticesPerPrimitive(d.primitive);
        if (someIndices != nullptr) {
            const std::size_t at = m_indexStream.write(someIndices->data(), someIndices->size() * 2, 2);
            glDrawElementsBaseVertex(mode, static_cast<GLsizei>(someIndices->size()), GL_UNSIGNED_SHORT,
                                     reinterpret_cast<void*>(at), baseVertex);
        } else if (d.indexCount > 0) {
            if (count > d.indexCount) count = d.indexCount;
            if (indexAt == kNotStreamed)
                indexAt = m_indexStream.write(list.indexData(d), static_cast<std::size_t>(d.indexCount) * 2, 2);
            glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<void*>(indexAt), baseVertex);
        } else {
            if (count > d.vertexCount) count = d.vertexCount;
            glDrawArrays(mode, baseVertex, count);
        }
    }

    SDL_Window* m_window;
    SDL_GLContext m_context;
    GlProgram m_meshProgram, m_pointProgram;
    GlProgram* m_current = nullptr;
    bool m_pointSprite = false;
    GpuMatrix m_mvp;  // of the draw applied last
    GLuint m_meshArray = 0, m_pointArray = 0;
    GLuint m_boundArray = 0;  // the vertex array bound now
    // One region per queued frame and one for the frame being drawn; first sizes: one full batch.
    GlStreamBuffer m_vertexStream{8192 * kMeshStride, GlFrameQueue::kFrameLatency + 1};
    GlStreamBuffer m_indexStream{8192 * 6, GlFrameQueue::kFrameLatency + 1};
    GLuint m_sampler = 0;
    Applied m_gl;
    GpuCaps m_caps;
    std::atomic<int> m_maxTextureSize{16384};
    int m_width = 0, m_height = 0;
    // The state the next draw is recorded under, and the matrices its mvp is made of.
    GpuDrawState m_state;
    GpuMatrix m_world, m_view, m_projection;
    unsigned m_mvpVersion = 1;       // counts changes of world, view and projection
    unsigned m_mvpBuiltVersion = 0;  // the version m_state.mvp was built from
    // The frame being recorded (on the recording thread), and on the device's thread: the frame
    // given by present() and the one the target shows (when m_haveLast).
    GpuDrawList m_list, m_given, m_last;
    StreamOffsets m_offsets;  // of the frame given
    // Given with the frame: the textures' pixels taken for it, and the textures destroyed up to
    // its end; and those destroyed up to the end of the frame before, destroyed after this one.
    std::vector<Upload> m_givenUploads;
    std::vector<GpuTexture*> m_givenKept, m_keptDrawn;
    bool m_inFrame = false;
    bool m_haveLast = false;
    bool m_versionsDrawn = true;
    bool m_targetAlpha = true;
    GlTarget m_target, m_scratch;
    GpuRedraw m_redraw = GpuRedraw::Changes;
    GlFrameQueue m_frames{GlFrameQueue::kFrameLatency};
    // Indices of the triangles of one batch that reach into the rectangle being redrawn.
    std::vector<std::uint16_t> m_culledIndices;
    // Shows only the changed places of a frame redrawn in parts, where the window system can.
    std::unique_ptr<GlxPartialPresent> m_partialPresent;
    // The window's size when the back buffer last took it (partial present only), at the swap
    // before the first frame or after a change of the window's size.
    int m_swappedWidth = 0, m_swappedHeight = 0;
    // The window's size as the X server last told it, and the count of possible changes then.
    bool m_sizeAsked = false;
    unsigned m_reshapesAsked = 0;
    int m_askedWidth = 0, m_askedHeight = 0;
    // Holds the context and draws the frames; stopped first thing when the device goes.
    mutable GlRenderThread m_render;
};

}  // namespace

std::unique_ptr<GpuDevice> createGlDevice(void* nativeWindow, const GpuMode& mode) {
    auto* window = static_cast<SDL_Window*>(nativeWindow);
    if (window == nullptr) return nullptr;
    // The depth buffer is never needed by the game's drawing, so a context without stencil and
    // with a shallower depth buffer is an acceptable second choice.
    const int attempts[][2] = {{24, 8}, {16, 0}};
    SDL_GLContext context = nullptr;
    // SDL makes the context from the window's attributes as the X server answers them, with an
    // error handler of its own in place: the window must stay there until it is made.
    if (!x11HoldWindowForGl(window)) {
        std::fprintf(stderr, "GL context: the window is gone\n");
        return nullptr;
    }
    holdStartAt("gl");
    for (const auto& attempt : attempts) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attempt[0]);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attempt[1]);
        context = SDL_GL_CreateContext(window);
        if (context != nullptr) break;
    }
    x11ReleaseWindowForGl(window);
    if (context == nullptr) {
        std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
        return nullptr;
    }
    // The context is the device's thread's from now on.
    SDL_GL_MakeCurrent(window, nullptr);
    auto device = std::make_unique<GlDevice>(window, context);
    if (!device->start()) {
        std::fprintf(stderr, "GL device: the shader pipeline could not be built\n");
        return nullptr;
    }
    if (!device->reset(mode)) return nullptr;
    device->warmUp();
    return device;
}

bool desktopSizeOverride(int& width, int& height) {
    int ow = gDesktopOverrideWidth.load(), oh = gDesktopOverrideHeight.load();
    if (ow <= 0 || oh <= 0) return false;
    width = ow;
    height = oh;
    return true;
}

void overrideDesktopSize(int width, int height) {
    gDesktopOverrideWidth = width;
    gDesktopOverrideHeight = height;
}

}  // namespace plat
