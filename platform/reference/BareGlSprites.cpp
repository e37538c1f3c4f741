// The floor of the sprite benchmark: what one upload and one draw call cost. The vertices of
// every sprite are built once; each frame uploads all of them with one glBufferData and draws
// them with one glDrawElements over a static index buffer.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstring>

#include "platform/GlFrameQueue.h"
#include "platform/GlShaderProgram.h"
#include "platform/reference/ReferencePrograms.h"

namespace plat::reference {

namespace {

// The engine's vertex layout, so that both upload the same bytes: position, normal, ARGB
// colour, texture coordinates (36 bytes).
struct Vertex {
    // Pixels of the window, origin at the top left. The vertex shader uses x and y and writes 0
    // for depth, so z has no effect on the picture.
    float x, y, z;
    // No shader input reads the normal: open() sets up attributes at offsets 0, 24 and 28 and
    // skips bytes 12 to 23.
    float nx, ny, nz;
    std::uint32_t color;
    float u, v;
};
// The attribute offsets in open() are plain numbers: 12 bytes of position and 12 of normal put the
// colour at 24 and the texture coordinates at 28. A changed field needs those numbers changed too.
static_assert(sizeof(Vertex) == 36);

// Turns pixels into clip space and flips y, because GL's y axis points up. In a 1024 x 768 window
// (0, 0) becomes (-1, 1), (512, 384) the centre (0, 0), and (1024, 768) becomes (1, -1).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
uniform vec2 u_screen;
out vec4 v_colour;
out vec2 v_uv;
void main() {
    gl_Position = vec4(a_position.x / u_screen.x * 2.0 - 1.0, 1.0 - a_position.y / u_screen.y * 2.0, 0.0, 1.0);
    v_colour = a_colour;
    v_uv = a_uv;
}
)";

const char* const kFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
in vec4 v_colour;
in vec2 v_uv;
out vec4 o_colour;
void main() { o_colour = v_colour * texture(u_texture, v_uv); }
)";

// open() must have returned true before the other methods are used. It leaves the program, vertex
// array, buffers and texture bound, and render() binds nothing itself, so other GL work in this
// context must restore those bindings.
class BareGlSprites final : public SpriteProgram {
public:
    // Also cleans up after an open() that stopped half way: names still 0 are ignored by the
    // glDelete calls. m_frames is cleared here because, as a member, it is destroyed only after
    // this body, when the context is already gone.
    ~BareGlSprites() override {
        if (m_context != nullptr) {
            SDL_GL_MakeCurrent(m_window, m_context);
            m_frames.clear();
            glDeleteBuffers(1, &m_vertexBuffer);
            glDeleteBuffers(1, &m_indexBuffer);
            glDeleteVertexArrays(1, &m_array);
            glDeleteTextures(1, &m_texture);
            glDeleteProgram(m_program);
            SDL_GL_DeleteContext(m_context);
        }
        if (m_window != nullptr) SDL_DestroyWindow(m_window);
    }

    bool open(const SpriteSceneData& scene) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
        // SDL reads these attributes when the window and the context are created, so they must be
        // set first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        m_window = SDL_CreateWindow("bare GL", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, scene.width,
                                    scene.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (m_window == nullptr) return fail("window");
        m_context = SDL_GL_CreateContext(m_window);
        if (m_context == nullptr) return fail("GL context");
        SDL_GL_MakeCurrent(m_window, m_context);
        // Presenting must not wait for the display's refresh, or the benchmark would time the
        // monitor.
        SDL_GL_SetSwapInterval(0);
        m_width = scene.width;
        m_height = scene.height;
        m_clear = scene.clearColor;

        m_program = linkGlProgram({kVertexShader}, {kFragmentShader}, "bare GL");
        if (m_program == 0) return fail("shader program");
        // glUniform calls act on the program in use, so this comes before them.
        glUseProgram(m_program);
        glUniform2f(glGetUniformLocation(m_program, "u_screen"), static_cast<float>(m_width),
                    static_cast<float>(m_height));
        glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);

        const float s = static_cast<float>(scene.spriteSize);
        // Two floats make one sprite; an odd float at the end is dropped, so 5 floats give 2
        // sprites.
        const std::size_t count = scene.corners.size() / 2;
        m_vertices.reserve(count * 4);
        std::vector<std::uint32_t> indices;
        indices.reserve(count * 6);
        for (std::size_t i = 0; i < count; ++i) {
            const float x = scene.corners[2 * i], y = scene.corners[2 * i + 1];
            // Index of this sprite's first vertex. For i = 2 it is 8, and the indices added below
            // are 8, 9, 10, 8, 10, 11.
            const auto base = static_cast<std::uint32_t>(m_vertices.size());
            // Corners go top left, top right, bottom right, bottom left. The texture is uploaded
            // top row first, so v = 0 is its top edge and needs no flip.
            m_vertices.push_back({x, y, 0, 0, 0, 0, 0xffffffffu, 0, 0});
            m_vertices.push_back({x + s, y, 0, 0, 0, 0, 0xffffffffu, 1, 0});
            m_vertices.push_back({x + s, y + s, 0, 0, 0, 0, 0xffffffffu, 1, 1});
            m_vertices.push_back({x, y + s, 0, 0, 0, 0, 0xffffffffu, 0, 1});
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + k);
        }
        m_indexCount = static_cast<GLsizei>(indices.size());

        glGenVertexArrays(1, &m_array);
        glBindVertexArray(m_array);
        glGenBuffers(1, &m_vertexBuffer);
        // glVertexAttribPointer records the buffer bound at that moment, so the binding comes
        // first. It also stays in place as the target of the upload in render().
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        // An ARGB integer lies in little-endian memory as B, G, R, A, which GL_BGRA puts back in
        // order. GL_TRUE scales each byte to 0..1.
        glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(24));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(28));
        glGenBuffers(1, &m_indexBuffer);
        // The index buffer binding belongs to the vertex array, so the array must already be bound
        // here.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(),
                     GL_STATIC_DRAW);

        glGenTextures(1, &m_texture);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Reads spriteSize x spriteSize x 4 bytes, 4096 for a 32-pixel sprite; scene.rgba must
        // hold at least that many.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, scene.spriteSize, scene.spriteSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     scene.rgba.data());

        glViewport(0, 0, m_width, m_height);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The colour is ARGB: 0xff444444 gives 0x44 / 255, about 0.267, for red, green and blue,
        // and 1 for alpha.
        glClearColor(((m_clear >> 16) & 0xff) / 255.0f, ((m_clear >> 8) & 0xff) / 255.0f, (m_clear & 0xff) / 255.0f,
                     ((m_clear >> 24) & 0xff) / 255.0f);
        return glGetError() == GL_NO_ERROR || fail("GL set-up");
    }

    void drawFrame() override {
        render();
        SDL_GL_SwapWindow(m_window);
        m_frames.framePresented();
    }

    void finish() override { m_frames.drain(); }

    // Does not present, so the frame queue is not told of this frame. The result is false when GL
    // has recorded an error.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override {
        width = m_width;
        height = m_height;
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        std::vector<std::uint8_t> bottomUp(row * height);
        // The frame drawn again, read before it would be presented.
        render();
        glFinish();
        // After a swap the back buffer's contents are undefined, so the read has to come before
        // one.
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
        rgba.resize(bottomUp.size());
        // GL returns the bottom row first. With a height of 768, output row 0 is copied from row
        // 767 and row 767 from row 0.
        for (int y = 0; y < height; ++y) std::memcpy(&rgba[y * row], &bottomUp[(height - 1 - y) * row], row);
        return glGetError() == GL_NO_ERROR;
    }

private:
    void render() {
        glClear(GL_COLOR_BUFFER_BIT);
        // Replaces the buffer's whole store, so the driver can hand out new memory while the GPU
        // still reads the last frame's vertices.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                     GL_STREAM_DRAW);
        // With an index buffer bound, the null pointer means byte offset 0 in that buffer.
        glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
    }

    bool fail(const char* what) {
        std::fprintf(stderr, "bare GL: %s failed: %s\n", what, SDL_GetError());
        return false;
    }

    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    GLuint m_program = 0, m_array = 0, m_vertexBuffer = 0, m_indexBuffer = 0, m_texture = 0;
    GLsizei m_indexCount = 0;
    // Kept after open() because render() uploads it again every frame.
    std::vector<Vertex> m_vertices;
    int m_width = 0, m_height = 0;
    std::uint32_t m_clear = 0;
    GlFrameQueue m_frames;
};

}  // namespace

std::unique_ptr<SpriteProgram> openBareGlSprites(const SpriteSceneData& scene) {
    auto program = std::make_unique<BareGlSprites>();
    // On failure the half-opened object is destroyed on return, and its destructor releases what
    // was made.
    if (!program->open(scene)) return nullptr;
    return program;
}

}  // namespace plat::reference
