/*
 * Turns elapsed seconds into frame numbers and the texture coordinates of a grid cell. advance()
 * collects time, shows the pending frame through setFrame() and then works out the next one, so
 * `frame` runs ahead of `shownFrame`. It clears `playing` at an end but does not test it.
 */
#include "engine/graphics/drawables/ZS_FRAME_CLOCK.h"

#include <cstdlib>

namespace ZEM {

void ZS_FRAME_CLOCK::reset() {
    setGrid(1, 1);
    frameCount = 1;
    fps = 1.0f;
    step = 1;
    frame = 0;
    reverese = true;
    pingPong = false;
    loop = true;
    flip = false;
    accumulator = 0;
    playing = false;
    // Comes after the grid, count and flip, from which the cell is computed.
    setFrame(0);
    startDelay = 0;
}

void ZS_FRAME_CLOCK::setGrid(int c, int r) {
    columns = c < 1 ? 1 : c;
    rows = r < 1 ? 1 : r;
}

void ZS_FRAME_CLOCK::setFrame(int n) {
    accumulator = 0;
    const int count = frameCount < 1 ? 1 : frameCount;
    // A negative frame (only an owner can set one) shows the cell counted back from the end.
    int f = n % count;
    if (f < 0) f += count;
    frame = f;
    shownFrame = f;
    // In a grid of 4 columns and 2 rows, frame 5 is column 1, row 1: u 0.25 to 0.5, v 0.5 to 1.
    const int c = f % columns;
    const int r = f / columns;
    const float left = static_cast<float>(c) / static_cast<float>(columns);
    const float right = static_cast<float>(c + 1) / static_cast<float>(columns);
    u0 = flip ? right : left;
    u1 = flip ? left : right;
    v0 = static_cast<float>(r) / static_cast<float>(rows);
    v1 = static_cast<float>(r + 1) / static_cast<float>(rows);
}

int ZS_FRAME_CLOCK::advance(float stepSeconds) {
    if (startDelay > 0) {
        startDelay -= stepSeconds;
        if (startDelay > 0) return 0;
    }
    // At most one frame passes per call, and setFrame() drops the surplus: at 10 fps, two steps of
    // 0.06 reach 1.2 and the 0.2 is lost.
    accumulator += fps * stepSeconds;
    if (!(accumulator > 1.0f)) return 0;

    setFrame(frame);
    frame += step;

    const bool L = loop, P = pingPong, R = reverese;
    if (std::abs(frame) > frameCount - 1) {
        // Ran past the last frame.
        if (L && !P && R) {
            frame = 0;
        } else if (L && P) {
            const int old = step;
            step = -step;
            // Steps back over the end: with 4 frames, 4 becomes 2, so frame 3 is not shown twice.
            frame -= 2 * old;
        } else if (!L && P && R) {
            const int old = step;
            step = -step;
            frame -= 2 * old;
        } else if (!L && P && !R) {
            playing = false;
        } else if (!L && !P && R) {
            playing = false;
        }
        // loop on, ping-pong off, reverese off: the next setFrame wraps by the modulo;
        // all off: nothing.
    }
    if (frame < 0) {
        // Ran before the first frame.
        if (L && P) {
            step = -step;
            frame = 1;
        } else if (L && !P && !R) {
            frame = frameCount - 1;
        } else if (!L && P && R) {
            if (step == -1) playing = false;
        } else if (!L && P && !R) {
            const int old = step;
            step = -step;
            frame -= 2 * old;
        } else if (!L && !P && !R) {
            playing = false;
        }
    }
    return 1;
}

}  // namespace ZEM
