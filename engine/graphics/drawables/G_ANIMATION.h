#pragma once
// A sprite whose texture is a grid of equal cells, showing one cell at a time and stepping
// through them at a frame rate: once, in a loop or back and forth. Described by a sprite element
// with an "ANIMATION" child. ZCBot_Animation plays one through its ZIBotAnimation side.
#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/drawables/ZS_FRAME_CLOCK.h"

namespace ZEM {

class G_ANIMATION : public G_SPRITE, public ZIBotAnimation {
public:
    G_ANIMATION();
    G_ANIMATION(const G_ANIMATION& other);
    G_ANIMATION& operator=(const G_ANIMATION& other);
    ~G_ANIMATION() override = default;

    // Reads the sprite and its "ANIMATION" child; false without that child (the sprite part is
    // read all the same).
    bool load(pugi::xml_node element) override;
    // Takes the texture, then applies the grid again (the cell size depends on the texture).
    void acquireTexture() override;

    void resetToSingleFrame();
    void setGrid(int columns, int rows);
    void setFrame(int n) override;
    // Advances by the frame step: 1 when a frame was shown in this call, else 0.
    int update() override;
    ZS_FRAME_CLOCK& frameClock() override { return m_clock; }

    ZS_FRAME_CLOCK& clock() { return m_clock; }
    const ZS_FRAME_CLOCK& clock() const { return m_clock; }
    bool playing() const { return m_clock.playing; }
    void setPlaying(bool on) { m_clock.playing = on; }
    int frame() const { return m_clock.frame; }
    int frameCount() const { return m_clock.frameCount; }
    void setFrameCount(int n) { m_clock.frameCount = n; }
    void setFps(float fps) { m_clock.fps = fps; }
    void setStartDelay(float seconds) { m_clock.startDelay = seconds; }

private:
    void showClockCell();

    ZS_FRAME_CLOCK m_clock;
};

}  // namespace ZEM
