#pragma once
// Shows parts of a GLX window's back buffer without swapping (GLX_MESA_copy_sub_buffer): the
// rest of the window keeps what it showed. Where the back buffer is put on the screen by the
// CPU (a software rasteriser on X puts the whole image with every swap), a frame that changed a
// few places then costs those places.
//
// The back buffer is never swapped, and a software rasteriser learns the window's new size only
// at a swap: until then it places the parts shown by the old size (which the X server refuses,
// or shows in the wrong place). The device swaps once after the window changed its size.
#include <memory>

namespace plat {

class GlxPartialPresent {
public:
    // Null unless the current GL context is a GLX one, on SDL's X11 driver, whose display offers
    // copying parts of the back buffer.
    static std::unique_ptr<GlxPartialPresent> forCurrentContext();

    // The window's size as the X server has it now (one round trip); false when it could not be
    // asked.
    bool drawableSize(int& width, int& height) const;

    // Puts the back buffer's pixels x0 <= x < x1, y0 <= y < y1 (GL's window coordinates, origin
    // at the bottom left) on the window.
    void show(int x0, int y0, int x1, int y1) const;

private:
    GlxPartialPresent(void* display, unsigned long drawable) : m_display(display), m_drawable(drawable) {}

    void* m_display;
    unsigned long m_drawable;
};

}  // namespace plat
