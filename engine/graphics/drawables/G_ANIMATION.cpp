/*
 * Joins a frame clock to a sprite: the clock holds the current frame and its cell's texture
 * coordinates, and showClockCell() copies those to the quad. Code that changes the clock's frame
 * must call it afterwards, or the old cell stays on screen.
 */
#include "engine/graphics/drawables/G_ANIMATION.h"

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/graphics/drawables/ZS_ANIMATION_DESCRIPTION.h"

namespace ZEM {

G_ANIMATION::G_ANIMATION() { resetToSingleFrame(); }

G_ANIMATION::G_ANIMATION(const G_ANIMATION& other) : G_SPRITE(other), m_clock(other.m_clock) {
    m_clock.startDelay = 0;  // a copy starts at once
}

G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& other) {
    if (this == &other) return *this;
    G_SPRITE::operator=(other);
    // Assignment keeps this object's own start delay, unlike the copy constructor, which sets it
    // to 0.
    const float delay = m_clock.startDelay;
    m_clock = other.m_clock;
    m_clock.startDelay = delay;
    return *this;
}

void G_ANIMATION::showClockCell() { setTexCoords(m_clock.u0, m_clock.v0, m_clock.u1, m_clock.v1); }

void G_ANIMATION::resetToSingleFrame() {
    m_mesh.flags &= ~((1u << 15) | (1u << 16));  // clamp addressing
    m_clock.reset();
    showClockCell();
}

void G_ANIMATION::setGrid(int columns, int rows) {
    m_clock.setGrid(columns, rows);
    // A 1 x 1 grid leaves the sprite's size alone. With a larger one the cell size replaces it: a
    // 256 x 128 texture in 4 columns and 2 rows gives a 64 x 64 sprite.
    if (m_clock.columns == 1 && m_clock.rows == 1) return;
    const ZS_TEXTURE* t = m_mesh.texture;
    if (!t) return;
    m_width = static_cast<float>(t->width) / static_cast<float>(m_clock.columns);
    m_height = static_cast<float>(t->height) / static_cast<float>(m_clock.rows);
    placeVertices();
    applyHotSpot();
}

void G_ANIMATION::setFrame(int n) {
    m_clock.setFrame(n);
    showClockCell();
}

int G_ANIMATION::update() {
    const int shown = m_clock.update(gAppCallbacks.frameDelta);
    if (shown) showClockCell();
    return shown;
}

bool G_ANIMATION::load(pugi::xml_node element) {
    G_SPRITE::load(element);
    ZS_ANIMATION_DESCRIPTION d;
    if (!d.read(element)) return false;
    if (d.loop) m_clock.loop = *d.loop;
    if (d.flip) m_clock.flip = *d.flip;
    if (d.pingPong) m_clock.pingPong = *d.pingPong;
    if (d.reverese) m_clock.reverese = *d.reverese;
    if (d.columns && d.rows) setGrid(*d.columns, *d.rows);
    if (d.frames) m_clock.frameCount = *d.frames;
    if (d.fps) m_clock.fps = *d.fps;
    // Shows the current frame again, since the grid and frame count may have changed and the quad
    // needs matching cell coordinates.
    setFrame(m_clock.frame);
    return true;
}

void G_ANIMATION::acquireTexture() {
    G_SPRITE::acquireTexture();
    setGrid(m_clock.columns, m_clock.rows);
}

}  // namespace ZEM
