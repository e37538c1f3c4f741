#include "platform/X11NamedScreen.h"

#include <SDL.h>

#include <cstdlib>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <xcb/xcb.h>
#endif

namespace plat {

void keepVideoOnNamedX11Screen() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // DISPLAY read as libX11 reads it when SDL opens the display (libX11 connects through xcb).
    char* host = nullptr;
    int display = 0, screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen)) return;
    std::free(host);
    // An environment variable of the same name outranks this hint.
    if (screen > 0) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
#endif
}

}  // namespace plat
