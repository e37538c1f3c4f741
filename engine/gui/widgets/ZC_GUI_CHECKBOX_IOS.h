#pragma once
// A sliding switch: a background and a knob that sits at its left end when checked and at its
// right end when not. A press anywhere on the background toggles it and reports a click at
// once; the knob then slides over in 0.3 s, and presses during the slide report a click but
// change nothing. A new switch is checked.
#include <string>

#include "engine/core/geometry/ZS_VECTOR3.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"

namespace ZEM {

class ZC_GUI_CHECKBOX_IOS : public ZC_GUI_CHECKBOX_INTERFACE {
public:
    static constexpr float SLIDE_TIME = 0.3f;

    ZC_GUI_CHECKBOX_IOS(int id, const std::string& backgroundName, const std::string& knobName);
    ~ZC_GUI_CHECKBOX_IOS() override;

    // Runs the knob's slide.
    ZS_GUI_EVENT* update() override;
    // The background, then the knob, whatever the visible flag says.
    void draw() override;
    ZS_GUI_EVENT* onPress() override;
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;
    bool isChecked() override { return checked; }
    // Nothing before the first load, for the state it is in already, or while the knob slides.
    void setChecked(bool checked, bool immediate) override;

    ZCHitArea* hitArea = nullptr;  // the background's rectangle on the widget's transform
    bool ready = true;             // false while the knob slides
    bool checked = true;
    ZS_VECTOR3 onPosition;   // the knob's place when checked (left end)
    ZS_VECTOR3 offPosition;  // and when not (right end)
    ZC_QUAD* background = nullptr;
    ZC_QUAD* knob = nullptr;  // on a transform of its own, a child of the background's
    std::string backgroundName;
    std::string knobName;
    ZCObjectList knobBots;
    bool created = false;

private:
    static int onSlideDone(std::uintptr_t self);
};

}  // namespace ZEM
