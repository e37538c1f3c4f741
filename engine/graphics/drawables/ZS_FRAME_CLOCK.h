#pragma once
// The timing and frame choice of a grid animation: a texture divided into columns x rows equal
// cells, numbered row by row, stepped at a frame rate once, in a loop or back and forth.
// `G_ANIMATION` holds one and maps the shown cell onto its sprite's texture coordinates.
namespace ZEM {

struct ZS_FRAME_CLOCK {
    // Flags, as the content names them ("reverese" is spelled so on purpose).
    bool reverese = true;
    bool pingPong = false;
    bool loop = true;
    bool flip = false;
    bool playing = false;

    int columns = 1, rows = 1;
    int frame = 0;       // the next frame to show
    int frameCount = 1;
    int step = 1;        // +1 or -1
    float fps = 1.0f;
    float accumulator = 0;
    float startDelay = 0;

    // The cell last shown, as texture coordinates of the top-left and bottom-right corners
    // (u0 > u1 when flipped).
    int shownFrame = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;

    // Grid 1 x 1, one frame at 1 fps, forward, looping, stopped, frame 0 shown, no delay.
    void reset();
    // Stores the grid; a count below 1 is taken as 1 (a grid of 0 cells has no frame to show).
    void setGrid(int columns, int rows);
    // Shows frame n modulo the frame count and zeroes the accumulator.
    void setFrame(int n);
    // Advances by `stepSeconds`: 1 when a frame was shown in this call, else 0. A stopped clock
    // answers here: a field holds thousands of them, most stopped, updated every frame.
    int update(float stepSeconds) { return playing && stepSeconds != 0 ? advance(stepSeconds) : 0; }
    // update() of a playing clock.
    int advance(float stepSeconds);
};

}  // namespace ZEM
