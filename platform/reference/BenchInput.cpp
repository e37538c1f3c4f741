/*
 * Builds SDL mouse and window events by hand and pushes them into SDL's queue, addressed to the
 * window that nativeWindowHandle() gives. A click is a move, a press and a release at one pixel,
 * queued in that order.
 */
#include "platform/reference/BenchInput.h"

#include <SDL.h>

#include "platform/PlatformWindow.h"

namespace plat::reference {

namespace {

// With no window the events carry id 0, which SDL gives to no window.
Uint32 windowId() {
    void* window = plat::nativeWindowHandle();
    return window ? SDL_GetWindowID(static_cast<SDL_Window*>(window)) : 0;
}

void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

}  // namespace

void pushPointerMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId();
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void pushClick(int x, int y) {
    pushPointerMove(x, y);
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
    pushButton(SDL_MOUSEBUTTONUP, x, y);
}

void pushCloseRequest() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
}

}  // namespace plat::reference
