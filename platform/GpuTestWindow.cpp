/*
 * Creates a hidden OpenGL-capable SDL window and destroys it with the object; a failure goes to
 * stderr and leaves the handle null.
 */
#include "platform/GpuTestWindow.h"

#include <SDL.h>

#include <cstdio>

namespace plat {

GpuTestWindow::GpuTestWindow(int width, int height) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
        return;
    }
    m_window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (m_window == nullptr) std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
}

GpuTestWindow::~GpuTestWindow() {
    // The video subsystem is left running, even when the constructor started it.
    if (m_window != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
}

}  // namespace plat
