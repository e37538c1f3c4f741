#pragma once
// The one application window, its event procedure and the pump that the update step runs.
// Presses, releases, mouse moves, focus changes and the close request reach the game through the
// callback slots.
#include <cstdint>
#include <string>

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/gDesktopSize.h"
#include "platform/PlatformEvents.h"

class ZCPlatformWindow {
public:
    // The design size, windowed; captures the desktop size into gDesktopWidth/Height.
    ZCPlatformWindow();
    // Closes the window.
    ~ZCPlatformWindow();
    ZCPlatformWindow(const ZCPlatformWindow&) = delete;
    ZCPlatformWindow& operator=(const ZCPlatformWindow&) = delete;

    // Creates and shows the window (title in UTF-8): 1, or RESULT_ERROR when no window could be
    // made (no display), which ends the start-up.
    int create(const std::string& title);
    // Full screen over the desktop, or a centred window of client size width x height. Full
    // screen asked for while the window is out of sight (minimised, not mapped yet) leaves it as
    // it is, with fullScreenOnShow set: the window goes full screen when it is shown.
    void setMode(int width, int height, bool fullScreen, bool stretch);
    // Windowed decoration from the caption option.
    void applyWindowStyle();
    // Scale and offset that map the window, at its real size, back to the width x height
    // picture drawn in it (1 and 0 when the window has that size).
    void updateMouseMapping();
    // Whether the window, at its real size, covers the whole desktop (what full screen is).
    bool coversDesktop() const;
    // The pump's mapping of a client position to picture pixels (truncated toward zero).
    plat::Point mapMouse(int x, int y) const;

    void* handle = nullptr;  // the native window, for the GPU layer
    int width = ZEM::DESIGN_WIDTH;
    int height = ZEM::DESIGN_HEIGHT;
    std::uint8_t fullScreen = 0;
    // Full screen was asked for while the window was out of sight; it is entered when it shows.
    std::uint8_t fullScreenOnShow = 0;
    std::string className = "ZEMVO";
    // Windowed style: the caption (and with it the border) on. The window is always sizable with
    // its manager's boxes, so there are no options for a sizing border or the boxes.
    std::uint8_t captionOn = 1;
    // Written by the game; the window itself does not read it.
    std::uint8_t systemCursorVisible = 1;
    float mouseScale = 1.0f;
    float mouseOffsetX = 0.0f;
    float mouseOffsetY = 0.0f;
    // Mouse positions are mapped back to the picture only when this is set.
    std::uint8_t stretch = 0;
};

extern ZCPlatformWindow* gPlatformWindow;

// The window's procedure: focus changes, the close request (the window is not destroyed), a
// new size of the window, and the window shown (a full screen waiting for it is entered).
int windowProc(const plat::Event& event);
// Drains the event queue without blocking; keys, buttons and mouse moves go to the input state
// and the slots, and every event also passes through windowProc. Result 0.
int pumpMessages();
