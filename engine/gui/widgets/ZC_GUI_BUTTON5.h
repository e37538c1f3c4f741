#pragma once
// A push button drawn from a strip of five equal frames: 0 normal, 1 hover, 2 pressed,
// 3 (not used), 4 disabled. Its state is the frame it shows. The cursor entering makes it hover
// and focused; a left press while hovering presses it; the left release clicks it. The cursor
// leaving a hovered or pressed button puts it back to normal, so a press dragged off the button
// never clicks. Besides every move that reaches it, the button checks the cursor ten times a
// second from its update, so it notices a cursor that rests while the button slides under it.
#include <string>

#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_GUI_BUTTON5 : public ZC_GUI_OBJECT {
public:
    enum State : int { NORMAL = 0, HOVER = 1, PRESSED = 2, DISABLED = 4 };
    static constexpr int FRAMES = 5;
    static constexpr float HOVER_CHECK_PERIOD = 0.1f;

    ZC_GUI_BUTTON5(int id, const std::string& textureName);
    ~ZC_GUI_BUTTON5() override;

    ZS_GUI_EVENT* update() override;
    void draw() override;
    ZS_GUI_EVENT* onRelease() override;
    ZS_GUI_EVENT* onPress() override;
    ZS_GUI_EVENT* onMove() override;
    void setEnabled(bool enabled) override;
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;

    // Back to normal (the game clears a pressed look with it).
    void resetState();
    // The state, with the quad showing its frame.
    void setState(int state);

    int state = NORMAL;
    ZC_QUAD* quad = nullptr;  // made by the first load
    std::string textureName;
    float hoverTimer = 0.0f;  // seconds since the last periodic hover check

private:
    // Whether the cursor lies inside the quad (in the button's frame, scale not undone).
    bool cursorInside() const;
    // Hover or leave as the cursor says; true when it set a code.
    bool checkHover();
    // Brings the hover state to the pointer's place before a press is judged (nothing reported).
    void hoverAtPress();
};

}  // namespace ZEM
