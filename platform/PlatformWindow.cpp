#include "platform/PlatformWindow.h"

#include <SDL.h>

#include "platform/SessionBus.h"

namespace plat {

namespace {

SDL_Window* gWindow = nullptr;
bool gVideoUp = false;
bool gCursorVisible = true;
int gClientW = 0;
int gClientH = 0;

}  // namespace

bool init() {
    if (gVideoUp) return true;
    // A click on the close box is one close request: the window event alone, no extra quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The pointer stays visible in full screen and focus loss never minimises the window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // No session bus started for SDL that would outlive the game.
    keepSessionBusFromAutolaunching();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
    // GL stays loaded for the life of the process: SDL would otherwise unload the GL driver with
    // every GL window it destroys and load it again with the next one.
    SDL_GL_LoadLibrary(nullptr);
    gVideoUp = true;
    return true;
}

void shutdown() {
    // Video itself stays up until the process ends; a later init() finds it running.
    destroyWindow();
}

Size desktopSize() {
    if (!init()) return {};
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
    return {mode.w, mode.h};
}

bool createWindow(const std::string& titleUtf8, int clientW, int clientH) {
    if (gWindow) return true;
    if (!init()) return false;
    gWindow = SDL_CreateWindow(titleUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, clientW,
                               clientH, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_INPUT_FOCUS);
    if (!gWindow) return false;
    gClientW = clientW;
    gClientH = clientH;
    SDL_SetWindowResizable(gWindow, SDL_FALSE);
    SDL_RaiseWindow(gWindow);
    SDL_ShowCursor(gCursorVisible ? SDL_ENABLE : SDL_DISABLE);
    return true;
}

bool windowExists() { return gWindow != nullptr; }

void destroyWindow() {
    if (!gWindow) return;
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    gClientW = gClientH = 0;
}

void setWindowMode(int w, int h, bool fullScreen) {
    if (!gWindow) return;
    if (fullScreen) {
        // Borderless over the whole desktop at its own resolution: no mode change.
        SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_SetWindowAlwaysOnTop(gWindow, SDL_TRUE);
        Size desk = desktopSize();
        gClientW = desk.w;
        gClientH = desk.h;
    } else {
        SDL_SetWindowFullscreen(gWindow, 0);
        SDL_SetWindowAlwaysOnTop(gWindow, SDL_FALSE);
        SDL_SetWindowSize(gWindow, w, h);
        // Centre the outer frame: desktop / 2 - outer / 2, as integer halves.
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(gWindow, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
        Size desk = desktopSize();
        int outerW = w + left + right;
        int outerH = h + top + bottom;
        SDL_SetWindowPosition(gWindow, desk.w / 2 - outerW / 2 + left, desk.h / 2 - outerH / 2 + top);
        gClientW = w;
        gClientH = h;
    }
    SDL_ShowWindow(gWindow);
}

Size windowClientSize() {
    if (!gWindow) return {};
    return {gClientW, gClientH};
}

void setWindowBordered(bool bordered) {
    if (gWindow) SDL_SetWindowBordered(gWindow, bordered ? SDL_TRUE : SDL_FALSE);
}

void setWindowIcon(const std::uint32_t* argb, int w, int h) {
    if (!gWindow || !argb) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb), w, h, 32, w * 4,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    SDL_SetWindowIcon(gWindow, icon);
    SDL_FreeSurface(icon);
}

void setWindowTitle(const std::string& titleUtf8) {
    if (gWindow) SDL_SetWindowTitle(gWindow, titleUtf8.c_str());
}

std::string windowTitle() { return gWindow ? SDL_GetWindowTitle(gWindow) : std::string(); }

void setSystemCursorVisible(bool visible) {
    gCursorVisible = visible;
    if (gVideoUp) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool systemCursorVisible() { return gCursorVisible; }

void saveCursorClip() {}

void restoreCursorClip() {
    if (gWindow) SDL_SetWindowGrab(gWindow, SDL_FALSE);
}

void* nativeWindowHandle() { return gWindow; }

}  // namespace plat
