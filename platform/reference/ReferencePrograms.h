#pragma once
// Reference programs the benchmarks measure the engine against, written the plain way with SDL
// and OpenGL directly: the floor (a bare OpenGL 3.3 program that uploads its prebuilt vertices
// in one call and draws them in one call), SDL2's own batched renderer, and a window that is
// only cleared and presented at a fixed rate. Only the benchmarks link them; the game never does.
//
// Both sprite programs draw the same scene as the engine's benchmark: `sprites` copies of one
// square RGBA texture at the given top-left corners, alpha-blended, unrotated, in a window of
// the design size cleared to the game's grey. Each keeps at most as many frames queued on the
// GPU as the engine's device does.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat::reference {

struct SpriteSceneData {
    int width = 1024;
    int height = 768;
    int spriteSize = 32;
    std::vector<std::uint8_t> rgba;  // spriteSize x spriteSize, top row first
    std::vector<float> corners;      // x, y of each sprite's top-left corner, in pixels
    std::uint32_t clearColor = 0xff444444;
};

class SpriteProgram {
public:
    virtual ~SpriteProgram() = default;
    // One whole frame: clear, every sprite, present.
    virtual void drawFrame() = 0;
    // Waits until the GPU has finished everything asked so far.
    virtual void finish() = 0;
    // A frame of the scene as RGBA bytes, top row first (drawn once more and read back before
    // it would be presented).
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
};

// Null when the window, context or shaders could not be made (the reason goes to stderr).
std::unique_ptr<SpriteProgram> openBareGlSprites(const SpriteSceneData& scene);
std::unique_ptr<SpriteProgram> openSdlRendererSprites(const SpriteSceneData& scene);

// Shows a window of the design size and clears and presents it `fps` times a second, on a grid
// of absolute deadlines, pumping its events, until `seconds` have passed or a close request
// (the close box, SIGTERM, SIGINT) came. 0, or 1 when no window could be made. With `presented`
// the frames presented are counted there. With `pictureAndSound` every frame also draws one
// blended, textured quad through a program of its own, and an OpenAL context stays open: the
// least a program that shows a picture and plays sound carries.
int runClearPresentLoop(double seconds, int fps, std::uint64_t* presented = nullptr, bool pictureAndSound = false);

}  // namespace plat::reference
