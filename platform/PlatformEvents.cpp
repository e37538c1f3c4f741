#include "platform/PlatformEvents.h"
#include "platform/PlatformProcess.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <cwctype>
#include <mutex>

#include "platform/PlatformWindow.h"
#include "platform/X11WindowWatch.h"

namespace plat {

namespace {

// Windows virtual-key numbers used below.
enum : int {
    VK_BACK = 8, VK_TAB = 9, VK_CLEAR = 12, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35,
    VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_SNAPSHOT = 44, VK_INSERT = 45,
    VK_DELETE = 46, VK_LWIN = 91, VK_RWIN = 92, VK_APPS = 93, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107,
    VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112, VK_F4 = 115, VK_F10 = 121,
    VK_NUMLOCK = 144, VK_SCROLL = 145, VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188,
    VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220,
    VK_OEM_6 = 221, VK_OEM_7 = 222, VK_OEM_102 = 226,
};

// The keys that type a character, with the scancode of their place on a US keyboard and the
// character they type there (used when the layout has nothing better to say).
struct CharKey {
    int vk;
    SDL_Scancode scancode;
    wchar_t usChar;
};
constexpr CharKey kCharKeys[] = {
    {VK_SPACE, SDL_SCANCODE_SPACE, L' '},          {VK_TAB, SDL_SCANCODE_TAB, L'\t'},
    {VK_OEM_1, SDL_SCANCODE_SEMICOLON, L';'},      {VK_OEM_PLUS, SDL_SCANCODE_EQUALS, L'='},
    {VK_OEM_COMMA, SDL_SCANCODE_COMMA, L','},      {VK_OEM_MINUS, SDL_SCANCODE_MINUS, L'-'},
    {VK_OEM_PERIOD, SDL_SCANCODE_PERIOD, L'.'},    {VK_OEM_2, SDL_SCANCODE_SLASH, L'/'},
    {VK_OEM_3, SDL_SCANCODE_GRAVE, L'`'},          {VK_OEM_4, SDL_SCANCODE_LEFTBRACKET, L'['},
    {VK_OEM_5, SDL_SCANCODE_BACKSLASH, L'\\'},     {VK_OEM_6, SDL_SCANCODE_RIGHTBRACKET, L']'},
    {VK_OEM_7, SDL_SCANCODE_APOSTROPHE, L'\''},    {VK_OEM_102, SDL_SCANCODE_NONUSBACKSLASH, L'\\'},
    {VK_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, L'*'}, {VK_ADD, SDL_SCANCODE_KP_PLUS, L'+'},
    {VK_SUBTRACT, SDL_SCANCODE_KP_MINUS, L'-'},    {VK_DECIMAL, SDL_SCANCODE_KP_PERIOD, L'.'},
    {VK_DIVIDE, SDL_SCANCODE_KP_DIVIDE, L'/'},
};

SDL_Scancode digitScancode(int digit) {
    return digit == 0 ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + digit - 1);
}

// The unshifted character the layout puts on a scancode, 0 when it is no character.
wchar_t layoutChar(SDL_Scancode scancode) {
    SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
    if (key <= 0 || (key & SDLK_SCANCODE_MASK) || key < 32 || key == SDLK_DELETE) return 0;
    return static_cast<wchar_t>(key);
}

int keypadKey(SDL_Scancode sc, bool numLock) {
    static const int kDigits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    static const int kNavigation[] = {VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,  VK_CLEAR,
                                      VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR, VK_INSERT};
    int index = sc - SDL_SCANCODE_KP_1;
    return numLock ? VK_NUMPAD0 + kDigits[index] : kNavigation[index];
}

bool isSystemKeyCombination(Uint16 mod) { return (mod & KMOD_LALT) && !(mod & KMOD_CTRL); }

std::atomic<bool> gWindowChanged{false};
std::atomic<bool> gWindowResized{false};
// The size last handed out with a Resized event, and the full-screen state last known (the
// game's own requests set it, so only the window manager's changes are handed out).
Size gReportedSize;

// Window events after which the window's picture must be shown again.
bool changesPicture(Uint8 event) {
    switch (event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_TAKE_FOCUS:
        return true;
    default:
        return false;
    }
}

}  // namespace

int toVirtualKey(int nativeKey, bool numLock) {
    SDL_Scancode sc = static_cast<SDL_Scancode>(nativeKey);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
        // Letters follow the layout (the key marked A gives 65 wherever the layout puts it).
        SDL_Keycode key = SDL_GetKeyFromScancode(sc);
        if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
        return 'A' + (sc - SDL_SCANCODE_A);
    }
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) return keypadKey(sc, numLock);
    if (sc == SDL_SCANCODE_KP_PERIOD) return numLock ? VK_DECIMAL : VK_DELETE;
    for (const CharKey& key : kCharKeys)
        if (key.scancode == sc) return key.vk;
    switch (sc) {
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_BACKSPACE: return VK_BACK;
    case SDL_SCANCODE_CAPSLOCK: return VK_CAPITAL;
    case SDL_SCANCODE_PRINTSCREEN: return VK_SNAPSHOT;
    case SDL_SCANCODE_SCROLLLOCK: return VK_SCROLL;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_INSERT: return VK_INSERT;
    case SDL_SCANCODE_HOME: return VK_HOME;
    case SDL_SCANCODE_PAGEUP: return VK_PRIOR;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_END: return VK_END;
    case SDL_SCANCODE_PAGEDOWN: return VK_NEXT;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_NUMLOCKCLEAR: return VK_NUMLOCK;
    case SDL_SCANCODE_APPLICATION: return VK_APPS;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return VK_CONTROL;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return VK_SHIFT;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return VK_MENU;
    case SDL_SCANCODE_LGUI: return VK_LWIN;
    case SDL_SCANCODE_RGUI: return VK_RWIN;
    default: return 0;
    }
}

int typedText(int virtualKey, bool upperCase, wchar_t out[6]) {
    wchar_t c = 0;
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        c = static_cast<wchar_t>(virtualKey - 'A' + 'a');
    } else if (virtualKey >= '0' && virtualKey <= '9') {
        c = layoutChar(digitScancode(virtualKey - '0'));
        if (!c) c = static_cast<wchar_t>(virtualKey);
    } else if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD0 + 9) {
        c = static_cast<wchar_t>('0' + virtualKey - VK_NUMPAD0);
    } else {
        for (const CharKey& key : kCharKeys) {
            if (key.vk != virtualKey) continue;
            bool keypad = key.scancode >= SDL_SCANCODE_KP_DIVIDE && key.scancode <= SDL_SCANCODE_KP_PERIOD;
            bool fixed = keypad || key.vk == VK_SPACE || key.vk == VK_TAB;
            c = fixed ? 0 : layoutChar(key.scancode);
            if (!c) c = key.usChar;
            break;
        }
    }
    if (!c) return 0;
    if (upperCase) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    out[0] = c;
    return 1;
}

namespace {

bool pollOneEvent(Event& out) {
    // SDL reads the X events here, and the window's size may be asked.
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    // A window the X server refused as gone, before its DestroyNotify came: asked to close.
    if (takeX11WindowLoss()) {
        out = Event{};
        out.kind = Event::CloseRequested;
        out.bySystem = true;
        return true;
    }
    if (x11ConnectionLost()) return false;
    if (gWindowResized.exchange(false)) {
        noteWindowChange();
        // The size handed out is asked now; whoever keeps it asks again too.
        noteWindowReshape();
        const Size size = drawableSize(nativeWindowHandle());
        gReportedSize = size;
        out = Event{};
        out.kind = Event::Resized;
        out.x = size.w;
        out.y = size.h;
        return true;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        out = Event{};
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Uint16 mod = e.key.keysym.mod;
            int vk = toVirtualKey(e.key.keysym.scancode, (mod & KMOD_NUM) != 0);
            if (e.type == SDL_KEYDOWN && vk == VK_F4 && (mod & KMOD_ALT)) {
                if (e.key.repeat) continue;
                out.kind = Event::CloseRequested;
                return true;
            }
            // Alt combinations, Alt itself and F10 are system keys, which the engine never sees.
            if (vk == 0 || vk == VK_MENU || vk == VK_F10 || isSystemKeyCombination(mod)) continue;
            out.kind = e.type == SDL_KEYDOWN ? Event::KeyDown : Event::KeyUp;
            out.vk = vk;
            out.isRepeat = e.key.repeat != 0;
            out.capsLock = (mod & KMOD_CAPS) != 0;
            out.shift = (mod & KMOD_SHIFT) != 0;
            return true;
        }
        case SDL_MOUSEMOTION:
            out.kind = Event::MouseMove;
            out.x = e.motion.x;
            out.y = e.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = e.button.button == SDL_BUTTON_LEFT    ? 1
                         : e.button.button == SDL_BUTTON_RIGHT  ? 2
                         : e.button.button == SDL_BUTTON_MIDDLE ? 4
                                                                : 0;
            if (!button) continue;
            out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Event::ButtonDown : Event::ButtonUp;
            out.button = button;
            out.x = e.button.x;
            out.y = e.button.y;
            return true;
        }
        case SDL_WINDOWEVENT:
            if (changesPicture(e.window.event)) noteWindowChange();
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                noteWindowReshape();
                // The size the window really has, which is not always what the event says (a
                // full-screen request nobody answered).
                Size size = drawableSize(nativeWindowHandle());
                gReportedSize = size;
                out.kind = Event::Resized;
                out.x = size.w;
                out.y = size.h;
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.kind = Event::FocusGained;
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.kind = Event::FocusLost;
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.kind = Event::CloseRequested;
            else if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                     e.window.event == SDL_WINDOWEVENT_EXPOSED)
                out.kind = Event::Shown;
            else continue;
            return true;
        case SDL_QUIT:
            // With the last window's close not turned into a quit, only a termination signal is.
            out.kind = Event::CloseRequested;
            out.bySystem = true;
            return true;
        case SDL_SYSWMEVENT: {
            // The window destroyed under the game (by another client): asked to close, once.
            if (isX11WindowDestroyedEvent(&e)) {
                if (!takeX11WindowLoss()) continue;
                out.kind = Event::CloseRequested;
                out.bySystem = true;
                return true;
            }
            // Mapped by its manager (SDL tells no SHOWN for it when it took the window for shown
            // already, as it does for one its manager kept minimised from the first map).
            if (isX11WindowMappedEvent(&e)) {
                noteWindowChange();
                out.kind = Event::Shown;
                return true;
            }
            // Sized or put in full screen by its manager (SDL tells a new size only when it
            // differs from the one it assumed, which a full-screen request sets at once).
            int w = 0, h = 0;
            if (!isX11WindowReshapedEvent(&e, w, h)) continue;
            if (w != 0 || h != 0) noteWindowReshape();
            if (w == 0 && h == 0) {
                // Not shown yet: its manager has not taken or left any mode.
                if (windowShowHeld()) continue;
                const bool full = windowFullScreen();
                if (full == windowModeFullScreen()) continue;
                // SDL itself takes a minimised window out of full screen, and puts it back when
                // the window is restored: that is no change of the manager's.
                if (!full && windowHidden()) continue;
                out.kind = Event::FullScreenChanged;
                out.x = full ? 1 : 0;
                return true;
            }
            const Size size = drawableSize(nativeWindowHandle());
            if (size.w == gReportedSize.w && size.h == gReportedSize.h) continue;
            noteWindowChange();
            gReportedSize = size;
            out.kind = Event::Resized;
            out.x = size.w;
            out.y = size.h;
            return true;
        }
        default:
            continue;
        }
    }
    return false;
}

bool answersFatalBox(const Event& event) {
    return event.kind == Event::CloseRequested ||
           (event.kind == Event::KeyDown && (event.vk == VK_RETURN || event.vk == VK_ESCAPE));
}

}  // namespace

bool pollEvent(Event& out) {
    if (!pollOneEvent(out)) return false;
    if (fatalBoxShowing() && answersFatalBox(out)) endFatalBox();
    return true;
}

bool pumpWhileFatal() {
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || x11ConnectionLost()) return false;
    SDL_PumpEvents();
    Event event;
    while (pollOneEvent(event))
        if (answersFatalBox(event)) return true;
    return false;
}

bool pumpWhileModal() {
    const std::lock_guard<RecursiveLock> display(x11DisplayLock());
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (x11ConnectionLost()) return true;
    // Also turns a caught SIGTERM or SIGINT into SDL_QUIT.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
    SDL_Event events[16];
    if (SDL_PeepEvents(events, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
    // The window's X events wait here while the box is up: a destroyed window is remembered (the
    // next pump hands out its close request), the rest are dropped so they cannot fill the queue.
    int wm = 0;
    while ((wm = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_SYSWMEVENT, SDL_SYSWMEVENT)) > 0)
        for (int i = 0; i < wm; ++i) isX11WindowDestroyedEvent(&events[i]);
    if (x11WindowLost()) return true;
    int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return false;
}

bool closeRequestWaiting() {
    if (gettid() != getpid()) return false;
    // Asked while the drawing thread draws: when it has the display (in the window, or showing
    // it), the events wait for the next pump, once that frame is drawn.
    const std::unique_lock<RecursiveLock> display(x11DisplayLock(), std::try_to_lock);
    if (!display.owns_lock() || SDL_WasInit(SDL_INIT_VIDEO) == 0 || x11ConnectionLost()) return false;
    // Also turns a caught SIGTERM or SIGINT into SDL_QUIT.
    SDL_PumpEvents();
    SDL_Event events[64];
    if (SDL_PeepEvents(events, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
    const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return false;
}

bool takeWindowChanges() { return gWindowChanged.exchange(false); }

void noteWindowChange() { gWindowChanged = true; }

void noteWindowResized() { gWindowResized = true; }

Point cursorClientPos() {
    Point p;
    SDL_GetMouseState(&p.x, &p.y);
    return p;
}

bool capsLockOn() { return (SDL_GetModState() & KMOD_CAPS) != 0; }

bool shiftHeld() { return (SDL_GetModState() & KMOD_SHIFT) != 0; }

}  // namespace plat
