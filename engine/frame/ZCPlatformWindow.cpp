#include "engine/frame/ZCPlatformWindow.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_CLOSE_REASON.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/frame/AppFrame.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/PlatformWindow.h"

ZCPlatformWindow* gPlatformWindow = nullptr;

namespace {

constexpr int kIconSize = 32;

// The program's icon: a small puzzle grid, five by five cells with a filled picture (a heart),
// drawn in code so that it needs no file.
std::vector<std::uint32_t> makeIcon() {
    static const char* const kPicture[5] = {".#.#.", "#####", "#####", ".###.", "..#.."};
    std::vector<std::uint32_t> pixels(kIconSize * kIconSize, 0xff303030u);
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            int cx = (x - 1) / 6, cy = (y - 1) / 6;
            bool line = x == 0 || y == 0 || (x - 1) % 6 == 5 || (y - 1) % 6 == 5 || cx > 4 || cy > 4;
            if (line) pixels[y * kIconSize + x] = 0xff808080u;
            else pixels[y * kIconSize + x] = kPicture[cy][cx] == '#' ? 0xffd83a4au : 0xfff2efe6u;
        }
    }
    return pixels;
}

}  // namespace

ZCPlatformWindow::ZCPlatformWindow() {
    // The desktop groups the window under its class name (X11 WM_CLASS, the Wayland app id).
    // The video layer reads it once, when it starts, and asking for the desktop size below
    // starts it, so it is set first. A user's own choice in the environment wins.
    setenv("SDL_VIDEO_X11_WMCLASS", className.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", className.c_str(), 0);
    plat::Size desk = plat::desktopSize();
    gDesktopWidth = desk.w;
    gDesktopHeight = desk.h;
}

ZCPlatformWindow::~ZCPlatformWindow() {
    if (handle) plat::destroyWindow();
    handle = nullptr;
}

int ZCPlatformWindow::create(const std::string& title) {
    plat::saveCursorClip();
    // No window, no game: there is nothing the player could see it in.
    if (!plat::createWindow(title, width, height)) return ZEM::RESULT_ERROR;
    handle = plat::nativeWindowHandle();
    std::vector<std::uint32_t> icon = makeIcon();
    plat::setWindowIcon(icon.data(), kIconSize, kIconSize);
    applyWindowStyle();
    setMode(width, height, fullScreen != 0, stretch != 0);
    return 1;
}

void ZCPlatformWindow::setMode(int w, int h, bool full, bool stretchOn) {
    width = w;
    height = h;
    fullScreen = full ? 1 : 0;
    stretch = stretchOn ? 1 : 0;
    fullScreenOnShow = 0;
    if (fullScreen && !plat::windowModeFullScreen() && plat::windowHidden()) {
        // A window manager gives no full screen to a minimised window, nor to one it has not
        // shown yet: the window stays as it is until the player sees it, and goes full screen
        // then (windowProc, on its Shown event).
        fullScreenOnShow = 1;
        fullScreen = 0;
        updateMouseMapping();
        return;
    }
    if (fullScreen && !plat::setWindowMode(width, height, true)) {
        // The window could not be made to cover the desktop: it stays a window, and says so.
        std::fprintf(stderr, "Full screen could not be entered; the game goes on in a window\n");
        fullScreen = 0;
    }
    if (!fullScreen) {
        applyWindowStyle();
        plat::setWindowMode(width, height, false);
        plat::restoreCursorClip();
    }
    updateMouseMapping();
}

void ZCPlatformWindow::applyWindowStyle() {
    // The platform window is always sizable with its manager's boxes; only the caption (and with
    // it the border) can be switched off.
    if (fullScreen || !handle) return;
    plat::setWindowBordered(captionOn != 0);
}

void ZCPlatformWindow::updateMouseMapping() {
    // The window as it really is: a full-screen request that no window manager answered leaves
    // it at its old size, and the picture is drawn for that size (the renderer's letterbox).
    plat::Size client = plat::windowClientSize();
    if (client.w <= 0 || client.h <= 0) client = fullScreen ? plat::Size{gDesktopWidth, gDesktopHeight} : plat::Size{width, height};
    if ((client.w == width && client.h == height) || width <= 0 || height <= 0) {
        mouseScale = 1.0f;
        mouseOffsetX = mouseOffsetY = 0.0f;
        if (fullScreen) plat::restoreCursorClip();
        return;
    }
    float cw = static_cast<float>(client.w);
    float ch = static_cast<float>(client.h);
    mouseScale = std::min(cw / static_cast<float>(width), ch / static_cast<float>(height));
    mouseOffsetX = (cw - static_cast<float>(width) * mouseScale) * 0.5f;
    mouseOffsetY = (ch - static_cast<float>(height) * mouseScale) * 0.5f;
}

bool ZCPlatformWindow::coversDesktop() const {
    const plat::Size client = plat::windowClientSize();
    // Without a size to go by, the window is taken to be as it was asked.
    if (client.w <= 0 || client.h <= 0) return fullScreen != 0;
    return client.w >= gDesktopWidth && client.h >= gDesktopHeight;
}

plat::Point ZCPlatformWindow::mapMouse(int x, int y) const {
    // With stretch on, the picture keeps its shape in whatever the window's size is.
    if (!stretch) return {x, y};
    return {static_cast<int>((static_cast<float>(x) - mouseOffsetX) / mouseScale),
            static_cast<int>((static_cast<float>(y) - mouseOffsetY) / mouseScale)};
}

int windowProc(const plat::Event& event) {
    switch (event.kind) {
    case plat::Event::FocusLost: gAppCallbacks.call(ZEM::SLOT_FOCUS_LOST); break;
    case plat::Event::FocusGained: gAppCallbacks.call(ZEM::SLOT_FOCUS_GAINED); break;
    case plat::Event::CloseRequested:
        gAppCallbacks.call(ZEM::SLOT_CLOSE_REQUEST, event.bySystem ? ZEM::CLOSE_BY_SYSTEM : ZEM::CLOSE_BY_PLAYER);
        break;
    case plat::Event::Shown:
        // Full screen asked for while the window was out of sight is entered now.
        if (gPlatformWindow && gPlatformWindow->fullScreenOnShow) setDisplayMode(true);
        break;
    case plat::Event::FullScreenChanged:
        // The window manager put the window in full screen or took it out: the game follows, as
        // if the player had chosen it.
        setDisplayMode(event.x != 0);
        break;
    case plat::Event::Resized:
        // A full-screen window that no longer covers the desktop has left full screen (its
        // manager quit, or another client sized it): the game follows, as if the player had
        // chosen the window. A minimised one has not: it is sized back at its restore. A window
        // not shown yet has entered no mode to leave.
        if (gPlatformWindow && gPlatformWindow->fullScreen && !gPlatformWindow->coversDesktop() &&
            !plat::windowHidden() && !plat::windowShowHeld()) {
            setDisplayMode(false);
            break;
        }
        // Drawn for the window's new size, and the pointer mapped back through the same shape.
        if (gRenderer) gRenderer->windowResized();
        if (gPlatformWindow) gPlatformWindow->updateMouseMapping();
        break;
    default: break;
    }
    return 0;
}

namespace {
// The pointer at client pixel x, y of a move or a button event. A move always tells the game;
// a button event tells it only when it found the pointer elsewhere, so that the hover the GUI
// keeps is brought to the button's place before the press or release is handled there.
void movePointer(int x, int y, bool always) {
    const plat::Point p = gPlatformWindow ? gPlatformWindow->mapMouse(x, y) : plat::Point{x, y};
    if (!always && gInput->mouse.x == p.x && gInput->mouse.y == p.y) return;
    gInput->previousMouse = gInput->mouse;
    gInput->mouse = {p.x, p.y};
    gAppCallbacks.call(ZEM::SLOT_POINTER_MOVED);
}
}  // namespace

int pumpMessages() {
    plat::Event event;
    while (plat::pollEvent(event)) {
        if (gInput) {
            switch (event.kind) {
            case plat::Event::KeyDown:
                gInput->keys[ZCInput::UPPER_CASE_FLAG] = (event.capsLock != event.shift) ? 1 : 0;
                gInput->keyDown(event.vk);
                break;
            case plat::Event::KeyUp:
                if (event.vk != ZCInput::UPPER_CASE_FLAG) gInput->keys[event.vk & 0xff] = ZEM::KEY_RELEASED;
                gAppCallbacks.call(ZEM::SLOT_INPUT_RELEASED, static_cast<ZCCallback::Word>(event.vk));
                break;
            case plat::Event::MouseMove:
                movePointer(event.x, event.y, true);
                break;
            case plat::Event::ButtonDown:
                // A button event carries its own place: the press is judged there, even when no
                // move came before it or the move came in the same step.
                movePointer(event.x, event.y, false);
                gInput->buttonDown(event.button);
                break;
            case plat::Event::ButtonUp:
                movePointer(event.x, event.y, false);
                gInput->keys[event.button] = ZEM::KEY_RELEASED;
                gAppCallbacks.call(ZEM::SLOT_INPUT_RELEASED, static_cast<ZCCallback::Word>(event.button));
                break;
            default:
                break;
            }
        }
        windowProc(event);
    }
    return 0;
}
