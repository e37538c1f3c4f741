#pragma once
// A check box drawn from a strip of five equal frames: 0 off, 1 off and hovered, 2 off and
// pressed, 3 the check mark (drawn over one of the first three), 4 not used. A press while
// hovered arms it and its release toggles it, wherever the cursor is by then; a checked box
// draws its box frame and then the mark over it.
#include <string>

#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"

namespace ZEM {

class ZC_GUI_CHECKBOX5 : public ZC_GUI_CHECKBOX_INTERFACE {
public:
    enum State : int { OFF = 0, HOVERED = 1, PRESSED = 2, CHECKED = 3 };
    static constexpr int FRAMES = 5;

    ZC_GUI_CHECKBOX5(int id, const std::string& textureName);
    ~ZC_GUI_CHECKBOX5() override;

    void draw() override;
    ZS_GUI_EVENT* onRelease() override;
    ZS_GUI_EVENT* onPress() override;
    ZS_GUI_EVENT* onMove() override;
    // The quad and the hit area take the size. A size given before the first load is kept for
    // it, since the quad does not exist yet.
    void setSize(int width, int height) override;
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;
    bool isChecked() override { return state == CHECKED; }
    // Checked or off at once (there is no animation to skip).
    void setChecked(bool checked, bool immediate) override;

    bool hoveringChecked = false;  // the cursor is over the box while it is checked
    bool armed = false;            // a press was taken and waits for its release
    ZCHitArea* hitArea = nullptr;  // made by the first load, on the widget's transform
    std::string textureName;
    int state = OFF;
    ZC_QUAD* quad = nullptr;
    bool created = false;

private:
    void showState();
    int pendingWidth_ = -1;  // a size set before the first load
    int pendingHeight_ = -1;
};

}  // namespace ZEM
