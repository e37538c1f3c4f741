// OpenGL 3.3 core back-end of the GPU device, on an SDL window through SDL's GL context and
// libepoxy. One shader pair draws both vertex layouts: the fragment is the vertex colour, times
// the texture when one is bound (sampled at the point coordinate for point sprites). Filter and
// addressing live in one sampler object on unit 0, so a texture's own GL defaults (a mipmap
// filter under which a one-level texture samples black) never show.
//
// Draws stream their vertices and indices through two buffers (GlStreamBuffer): appended within
// a frame without waiting, each frame in a region the GPU is done with, so no draw allocates.
#include <SDL.h>
#include <epoxy/gl.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/GlFrameQueue.h"
#include "platform/GlShaderProgram.h"
#include "platform/GlStreamBuffer.h"
#include "platform/GpuCoverage.h"
#include "platform/GpuDevice.h"
#include "platform/GpuMatrixMath.h"

namespace plat {

namespace {

std::atomic<int> gDesktopOverrideWidth{0};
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

// A linked program and what its uniforms hold (-1: not set yet), so that a draw sets only what
// changed since this program last drew.
struct GlProgram {
    GLuint id = 0;
    GLint mvp = -1, textured = -1, pointSprite = -1;
    unsigned mvpVersion = 0;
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

constexpr int kMeshStride = 36;
constexpr int kPointStride = 20;

class GlDevice final : public GpuDevice {
public:
    GlDevice(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context) {}

    ~GlDevice() override {
        SDL_GL_MakeCurrent(m_window, m_context);
        flushPendingUploads();
        m_frames.clear();
        for (GlProgram* program : {&m_meshProgram, &m_pointProgram})
            if (program->id) glDeleteProgram(program->id);
        GLuint arrays[2] = {m_meshArray, m_pointArray};
        glDeleteVertexArrays(2, arrays);
        m_vertexStream.destroy();
        m_indexStream.destroy();
        if (m_sampler) glDeleteSamplers(1, &m_sampler);
        SDL_GL_DeleteContext(m_context);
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
        glGenSamplers(1, &m_sampler);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, m_sampler);
        glEnable(GL_PROGRAM_POINT_SIZE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        return glGetError() == GL_NO_ERROR;
    }

    bool reset(const GpuMode& mode) override {
        SDL_GL_MakeCurrent(m_window, m_context);
        // The window itself is switched to full screen or back by its owner (the platform
        // window); the device takes the drawable it finds.
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(m_window, &w, &h);
        bool windowFull = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
        if ((w != mode.width || h != mode.height) && mode.width > 0 && mode.height > 0 && !windowFull) {
            // A window that was not sized for this mode yet, or a test's stand-in desktop: the
            // back buffer takes the size asked for.
            SDL_SetWindowSize(m_window, mode.width, mode.height);
            SDL_GL_GetDrawableSize(m_window, &w, &h);
        }
        m_width = w;
        m_height = h;
        glViewport(0, 0, w, h);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_MULTISAMPLE);
        m_blend = m_blendApplied = true;
        m_destOne = false;
        m_depthTest = false;
        m_depthClearPending = false;
        glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        if (m_caps.anisotropic) glSamplerParameterf(m_sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
        m_anisotropyAsked = false;
        m_anisotropy = 1.0f;
        m_boundLevels = 1;
        m_pointSprite = false;
        glBindTexture(GL_TEXTURE_2D, 0);
        m_boundHandle = 0;
        m_mvpVersion += 1;
        return glGetError() == GL_NO_ERROR;
    }

    bool beginScene() override {
        flushPendingUploads();
        return true;
    }
    void endScene() override {}

    bool clear(std::uint32_t argb, float depth, int stencil) override {
        glClearColor(((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f,
                     (argb & 0xff) / 255.0f, ((argb >> 24) & 0xff) / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Depth and stencil are cleared when a draw first tests depth: only such draws read or
        // write them, and most frames have none, which saves a second full-screen fill.
        m_clearDepth = depth;
        m_clearStencil = stencil;
        m_depthClearPending = true;
        return true;
    }

    void present() override {
        SDL_GL_SwapWindow(m_window);
        countPresent();
        m_frames.framePresented();
        m_vertexStream.nextFrame();
        m_indexStream.nextFrame();
    }
    void finish() override { m_frames.drain(); }
    GpuCaps caps() const override { return m_caps; }
    void backBufferSize(int& width, int& height) const override {
        width = m_width;
        height = m_height;
    }

    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        if (m_width <= 0 || m_height <= 0) return false;
        width = m_width;
        height = m_height;
        std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<std::uint8_t> bottomUp(row * height);
        glFinish();
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        rgba.resize(bottomUp.size());
        for (int y = 0; y < height; ++y)
            std::memcpy(&rgba[y * row], &bottomUp[(height - 1 - y) * row], row);
        return glGetError() == GL_NO_ERROR;
    }

    void setBlend(bool on) override {
        m_blend = on;
        applyBlend(on);
    }
    void setAdditive(bool destOne) override {
        m_destOne = destOne;
        glBlendFunc(GL_SRC_ALPHA, destOne ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    void setDepthTest(bool on) override {
        m_depthTest = on;
        if (on) {
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
    }
    void setLighting(bool) override {}

    void setFilter(GpuFilter mag, GpuFilter min) override {
        auto glFilter = [](GpuFilter f) { return f == GpuFilter::Point ? GL_NEAREST : GL_LINEAR; };
        glSamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, glFilter(mag));
        glSamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, glFilter(min));
        m_anisotropyAsked = mag == GpuFilter::Anisotropic || min == GpuFilter::Anisotropic;
        applyAnisotropy();
    }

    void setAddress(GpuAddress u, GpuAddress v) override {
        auto glWrap = [](GpuAddress a) { return a == GpuAddress::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE; };
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, glWrap(u));
        glSamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, glWrap(v));
    }

    void setPointSprites(bool on) override { m_pointSprite = on; }
    void setAntialias(bool on) override { on ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE); }

    void setTexture(GpuTexture* texture) override {
        uploadIfPending(texture);
        GLuint handle = texture != nullptr ? texture->handle : 0;
        glBindTexture(GL_TEXTURE_2D, handle);
        m_boundHandle = handle;
        m_boundOpaque = texture == nullptr || texture->opaque;
        m_boundLevels = texture != nullptr ? texture->levels : 1;
        applyAnisotropy();
    }

    // The renderer gives the camera again before every draw call; an unchanged matrix costs
    // no new product.
    void setWorld(const GpuMatrix& world) override { setMatrix(m_world, world); }
    void setView(const GpuMatrix& view) override { setMatrix(m_view, view); }
    void setProjection(const GpuMatrix& projection) override { setMatrix(m_projection, projection); }

    void draw(GpuLayout layout, const void* vertices, int vertexCount, const std::uint16_t* indices,
              int indexCount, GpuPrimitive primitive, int primitiveCount) override {
        if (vertices == nullptr || vertexCount <= 0 || primitiveCount <= 0) return;
        if (countingArea())
            addDrawnArea(coveredPixels(m_world, m_view, m_projection, m_width, m_height, layout, vertices, vertexCount,
                                       indices, indexCount, primitive, primitiveCount));
        if (m_depthTest && m_depthClearPending) {
            glClearDepth(m_clearDepth);
            glClearStencil(m_clearStencil);
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            m_depthClearPending = false;
        }
        useProgram(primitive == GpuPrimitive::Points ? m_pointProgram : m_meshProgram);
        const bool mesh = layout == GpuLayout::Mesh;
        // An opaque picture in opaque vertex colours gives the same pixels blended or not:
        // it is drawn without blending, which spares the rasteriser reading what lies beneath.
        applyBlend(m_blend && !(mesh && !m_destOne && m_boundOpaque && opaqueColours(vertices, vertexCount)));
        const std::size_t stride = mesh ? kMeshStride : kPointStride;
        const std::size_t at = m_vertexStream.write(vertices, static_cast<std::size_t>(vertexCount) * stride, stride);
        const auto baseVertex = static_cast<GLint>(at / stride);
        glBindVertexArray(mesh ? m_meshArray : m_pointArray);
        GLenum mode = primitive == GpuPrimitive::Points  ? GL_POINTS
                      : primitive == GpuPrimitive::Lines ? GL_LINES
                                                         : GL_TRIANGLES;
        int perPrimitive = primitive == GpuPrimitive::Points ? 1 : primitive == GpuPrimitive::Lines ? 2 : 3;
        GLsizei count = static_cast<GLsizei>(primitiveCount) * perPrimitive;
        if (indices != nullptr && indexCount > 0 && mesh) {
            if (count > indexCount) count = indexCount;
            const std::size_t indexAt = m_indexStream.write(indices, static_cast<std::size_t>(indexCount) * 2, 2);
            glDrawElementsBaseVertex(mode, count, GL_UNSIGNED_SHORT, reinterpret_cast<void*>(indexAt), baseVertex);
        } else {
            if (count > vertexCount) count = vertexCount;
            glDrawArrays(mode, baseVertex, count);
        }
        glBindVertexArray(0);
    }

protected:
    void applyBlend(bool on) {
        if (on == m_blendApplied) return;
        on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        m_blendApplied = on;
    }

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
        SDL_GL_MakeCurrent(m_window, m_context);
        if (texture.handle == 0) glGenTextures(1, &texture.handle);
        glBindTexture(GL_TEXTURE_2D, texture.handle);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba);
        glBindTexture(GL_TEXTURE_2D, m_boundHandle);
    }

    void releaseTextureObject(unsigned handle) override {
        GLuint name = handle;
        if (name == m_boundHandle) m_boundHandle = 0;
        glDeleteTextures(1, &name);
    }

    int maxTextureSize() const override { return m_maxTextureSize; }

private:
    void setMatrix(GpuMatrix& target, const GpuMatrix& value) {
        if (std::memcmp(target.m, value.m, sizeof target.m) == 0) return;
        target = value;
        m_mvpVersion += 1;
    }

    // Makes `program` current and brings its uniforms up to the device's state.
    void useProgram(GlProgram& program) {
        if (m_current != &program) {
            glUseProgram(program.id);
            m_current = &program;
        }
        if (program.mvpVersion != m_mvpVersion) {
            if (m_mvpBuiltVersion != m_mvpVersion) {
                // Row vectors times World x View x Projection; the same 16 floats read
                // column-major are the GL matrix for column vectors.
                m_mvp = matrixMultiply(matrixMultiply(m_world, m_view), m_projection);
                m_mvpBuiltVersion = m_mvpVersion;
            }
            glUniformMatrix4fv(program.mvp, 1, GL_FALSE, m_mvp.m);
            program.mvpVersion = m_mvpVersion;
        }
        const int textured = m_boundHandle != 0 ? 1 : 0;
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

    // Anisotropy only on a texture with further mip levels (ours have none). Upright and at
    // its size or larger, as the game draws, a one-level texture then samples exactly as with
    // linear filtering, at a fraction of the fill cost on a software rasteriser.
    void applyAnisotropy() {
        if (!m_caps.anisotropic) return;
        const float wanted = m_anisotropyAsked && m_boundLevels > 1 ? m_caps.maxAnisotropy : 1.0f;
        if (wanted == m_anisotropy) return;
        glSamplerParameterf(m_sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, wanted);
        m_anisotropy = wanted;
    }

    SDL_Window* m_window;
    SDL_GLContext m_context;
    GlProgram m_meshProgram, m_pointProgram;
    GlProgram* m_current = nullptr;
    bool m_pointSprite = false;
    GLuint m_meshArray = 0, m_pointArray = 0;
    // One region per queued frame and one for the frame being drawn; first sizes: one full batch.
    GlStreamBuffer m_vertexStream{8192 * kMeshStride, GlFrameQueue::kFrameLatency + 1};
    GlStreamBuffer m_indexStream{8192 * 6, GlFrameQueue::kFrameLatency + 1};
    GLuint m_sampler = 0;
    GLuint m_boundHandle = 0;
    bool m_boundOpaque = true;
    // Blending as the renderer asked for it, and as GL has it now.
    bool m_blend = true, m_blendApplied = true;
    int m_boundLevels = 1;
    bool m_anisotropyAsked = false;
    float m_anisotropy = 1.0f;
    GpuCaps m_caps;
    std::atomic<int> m_maxTextureSize{16384};
    int m_width = 0, m_height = 0;
    bool m_destOne = false;
    bool m_depthTest = false;
    bool m_depthClearPending = false;  // the frame's depth and stencil clear, not done yet
    float m_clearDepth = 1.0f;
    int m_clearStencil = 0;
    GpuMatrix m_world, m_view, m_projection, m_mvp;
    unsigned m_mvpVersion = 1;       // counts changes of world, view and projection
    unsigned m_mvpBuiltVersion = 0;  // the version m_mvp was built from
    GlFrameQueue m_frames{GlFrameQueue::kFrameLatency};
};

}  // namespace

std::unique_ptr<GpuDevice> createGlDevice(void* nativeWindow, const GpuMode& mode) {
    auto* window = static_cast<SDL_Window*>(nativeWindow);
    if (window == nullptr) return nullptr;
    // The depth buffer is never needed by the game's drawing, so a context without stencil and
    // with a shallower depth buffer is an acceptable second choice.
    const int attempts[][2] = {{24, 8}, {16, 0}};
    SDL_GLContext context = nullptr;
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
    if (context == nullptr) {
        std::fprintf(stderr, "GL context: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Vsync when the driver offers it; the engine caps its frame rate itself either way.
    SDL_GL_SetSwapInterval(1);
    auto device = std::make_unique<GlDevice>(window, context);
    if (!device->build()) {
        std::fprintf(stderr, "GL device: the shader pipeline could not be built\n");
        return nullptr;
    }
    if (!device->reset(mode)) return nullptr;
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
