/*
 * Captures the current GLX display and drawable once, then uses them for size queries and
 * back-buffer copies; the object owns neither, so both must outlive it.
 */
#include "platform/GlxPartialPresent.h"

#include <SDL.h>
#include <epoxy/glx.h>

#include <cstring>

namespace plat {

std::unique_ptr<GlxPartialPresent> GlxPartialPresent::forCurrentContext() {
    // Only SDL's X11 driver makes GLX contexts; asking GLX about another driver's (EGL) context
    // would load GLX for nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return nullptr;
    if (glXGetCurrentContext() == nullptr) return nullptr;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (display == nullptr || drawable == 0) return nullptr;
    // Checked before an object exists, so that show() can call the extension's function without
    // asking again.
    if (!epoxy_has_glx_extension(display, DefaultScreen(display), "GLX_MESA_copy_sub_buffer")) return nullptr;
    return std::unique_ptr<GlxPartialPresent>(new GlxPartialPresent(display, drawable));
}

bool GlxPartialPresent::drawableSize(int& width, int& height) const {
    Window root = 0;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(static_cast<Display*>(m_display), m_drawable, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    // A zero size answers false although both outputs have been written; after a failed query they
    // keep their old values.
    return width > 0 && height > 0;
}

void GlxPartialPresent::show(int x0, int y0, int x1, int y1) const {
    // GLX takes a corner and a size: x0 = 10, x1 = 14 copies the 4 columns 10 to 13.
    glXCopySubBufferMESA(static_cast<Display*>(m_display), m_drawable, x0, y0, x1 - x0, y1 - y0);
}

}  // namespace plat
