/*
 * Keeps one GL context in a file-level pointer that doubles as the open flag: opening again
 * returns true at once, and presenting or closing without a context does nothing.
 */
#include "platform/StandInFrame.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/PlatformWindow.h"

namespace plat {

namespace {
SDL_GLContext gContext = nullptr;
}

bool standInFrameOpen() {
    if (gContext) return true;
    SDL_Window* window = static_cast<SDL_Window*>(nativeWindowHandle());
    if (!window) return false;
    gContext = SDL_GL_CreateContext(window);
    if (!gContext) return false;
    SDL_GL_SetSwapInterval(0);
    return true;
}

void standInFrameClearAndPresent(std::uint32_t argb) {
    SDL_Window* window = static_cast<SDL_Window*>(nativeWindowHandle());
    if (!gContext || !window) return;
    SDL_GL_MakeCurrent(window, gContext);
    Size size = windowClientSize();
    glViewport(0, 0, size.w, size.h);
    // 0xFF336699 gives red 51 / 255 = 0.2, green 0.4, blue 0.6 and alpha 1.
    glClearColor(((argb >> 16) & 0xff) / 255.0f, ((argb >> 8) & 0xff) / 255.0f, (argb & 0xff) / 255.0f,
                 ((argb >> 24) & 0xff) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
}

void standInFrameClose() {
    if (!gContext) return;
    SDL_GL_DeleteContext(gContext);
    // Null again, so a later open makes a new context.
    gContext = nullptr;
}

}  // namespace plat
