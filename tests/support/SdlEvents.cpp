/*
 * Each function fills a zeroed SDL_Event and pushes it, and SDL copies it into its queue, so the
 * local may go out of scope. The code under test sees the event when it next polls. Key and text
 * events carry the application window's id when a window exists; the mouse and window events leave
 * it 0.
 */
#include "tests/support/SdlEvents.h"

#include "platform/PlatformWindow.h"

namespace ztest {

void pushKey(Uint32 type, SDL_Scancode scancode, Uint16 mod, bool repeat) {
    SDL_Event e{};
    e.type = type;
    if (void* window = plat::nativeWindowHandle()) e.key.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    // The key symbol follows the current keyboard layout, so it can differ between layouts for the
    // same scancode.
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    if (void* window = plat::nativeWindowHandle()) e.text.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window));
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void pushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

}  // namespace ztest
