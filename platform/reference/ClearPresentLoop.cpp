// The idle floor: a window that is cleared and presented at a fixed rate and does nothing else;
// and the same window drawing one picture, with a sound device open.
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/reference/ReferencePrograms.h"

namespace plat::reference {

namespace {

// One textured quad over the middle of the window, blended: a program of its own, a vertex
// array, a 64 x 64 texture. What it needs stays bound.
bool preparePicture(GLuint& program, GLuint& array, GLuint& buffer, GLuint& texture) {
    // Corners of -0.5 and 0.5 are already clip coordinates, so the quad covers half the window's
    // width and height; adding 0.5 gives texture coordinates from 0 to 1.
    const char* const vertexShader =
        "#version 330 core\nlayout(location = 0) in vec2 p;\nout vec2 uv;\n"
        "void main() { uv = p + 0.5; gl_Position = vec4(p, 0.0, 1.0); }\n";
    // The texture itself is opaque; the factor 0.8 on alpha is what makes the blend mix in the
    // background.
    const char* const fragmentShader =
        "#version 330 core\nin vec2 uv;\nuniform sampler2D picture;\nout vec4 colour;\n"
        "void main() { colour = texture(picture, uv) * vec4(1.0, 1.0, 1.0, 0.8); }\n";
    // Compile status is not read here: a shader that did not compile makes the link fail, and that
    // is tested below.
    auto compile = [](GLenum kind, const char* source) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    };
    program = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexShader), fragment = compile(GL_FRAGMENT_SHADER, fragmentShader);
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion; it goes when the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(program);
    // Two triangles of three x, y pairs: six vertices, the count the draw call in the loop passes.
    const float quad[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    std::vector<std::uint32_t> pixels(64 * 64);
    // Diagonal stripes 8 pixels wide. In row 0, columns 0 to 7 get the first colour and 8 to 15
    // the second; each row below shifts the pattern one column to the left.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = (i / 64 + i % 64) % 16 < 8 ? 0xffc08040u : 0xff4080c0u;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The default minifying filter needs mipmaps. With only level 0 uploaded the texture would be
    // incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

// fps must be above zero, as it divides below. The count in presented is added to, not reset, so
// the caller sets its start value.
int runClearPresentLoop(double seconds, int fps, std::uint64_t* presented, bool pictureAndSound) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "clear loop: SDL video: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("clear loop", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // A null window leaves the context null too, so one test covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "clear loop: window or context: %s\n", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return 1;
    }
    SDL_GL_MakeCurrent(window, context);
    // The pace comes from sleep_until below, so the swap must not wait for the display as well.
    SDL_GL_SetSwapInterval(0);
    glClearColor(0x44 / 255.0f, 0x44 / 255.0f, 0x44 / 255.0f, 1.0f);
    GLuint program = 0, array = 0, buffer = 0, texture = 0;
    ALCdevice* sound = nullptr;
    ALCcontext* listener = nullptr;
    if (pictureAndSound) {
        sound = alcOpenDevice(nullptr);
        listener = sound ? alcCreateContext(sound, nullptr) : nullptr;
        const bool drawable = preparePicture(program, array, buffer, texture);
        if (listener == nullptr || !drawable) {
            // When both the sound and the picture failed, the message names the picture.
            std::fprintf(stderr, "clear loop: %s\n", drawable ? "no sound device" : "the picture's program could not be built");
            if (sound != nullptr) alcCloseDevice(sound);
            SDL_GL_DeleteContext(context);
            SDL_DestroyWindow(window);
            return 1;
        }
        alcMakeContextCurrent(listener);
    }
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    auto next = Clock::now();
    bool running = true;
    while (running && Clock::now() < end) {
        SDL_Event event;
        // Empties the queue every frame. After a quit event the current frame is still drawn,
        // presented and counted, since running is tested only at the top of the loop.
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        glClear(GL_COLOR_BUFFER_BIT);
        if (pictureAndSound) glDrawArrays(GL_TRIANGLES, 0, 6);
        SDL_GL_SwapWindow(window);
        if (presented) ++*presented;
        // Deadlines advance from the last deadline, not from now, so delays do not add up. At 100
        // fps, a first frame that takes 25 ms has missed the deadlines at 10 and 20 ms; the next
        // frame follows without sleep, and the one after waits for 30 ms.
        next += period;
        std::this_thread::sleep_until(next);
    }
    if (listener != nullptr) {
        // The context is released before it is destroyed, and the device is closed last, since it
        // cannot close while it has a context.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(listener);
        alcCloseDevice(sound);
    }
    // program is non-zero only when the picture was made. These deletes need the GL context, so
    // they come before it is deleted.
    if (program != 0) {
        glDeleteTextures(1, &texture);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &array);
        glDeleteProgram(program);
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return 0;
}

}  // namespace plat::reference
