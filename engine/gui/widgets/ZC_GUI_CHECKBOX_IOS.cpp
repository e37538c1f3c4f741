/*
 * Flips a switch between two knob places worked out once, at the first load, from the widths of
 * its pictures. onPress goes through setChecked, which changes the value, clears ready and queues
 * a slide in knobBots. update runs the slide, and onSlideDone sets ready again. The widget
 * therefore has to keep being updated, or it stays locked after its first animated change.
 */
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_IOS.h"

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Move.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_CHECKBOX_IOS::ZC_GUI_CHECKBOX_IOS(int id, const std::string& panel, const std::string& button)
    : ZC_GUI_CHECKBOX_INTERFACE(id), backgroundName(panel), knobName(button) {
    kind = GUI_KIND_CHECKBOX_IOS;
}

ZC_GUI_CHECKBOX_IOS::~ZC_GUI_CHECKBOX_IOS() {
    // The slides work on the knob's transform, so they go before the knob does.
    knobBots.clear();
    delete knob;
    delete background;
    delete hitArea;
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX_IOS::update() {
    knobBots.update();
    return nullptr;
}

void ZC_GUI_CHECKBOX_IOS::draw() {
    if (background != nullptr) background->draw();
    if (knob != nullptr) knob->draw();
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX_IOS::onPress() {
    clearEvent();
    float x = 0.0f, y = 0.0f;
    if (hitArea == nullptr || !readGuiCursor(x, y) || !hitArea->contains(x, y)) return nullptr;
    setChecked(!checked, false);
    // Reported even when the knob was still sliding and the press changed nothing.
    return report(GUI_EVENT_CLICK);
}

void ZC_GUI_CHECKBOX_IOS::setChecked(bool value, bool immediate) {
    if (knob == nullptr || value == checked || !ready) return;
    // isChecked gives the new value from the start of the slide, not from its end.
    checked = value;
    const ZS_VECTOR3 target = checked ? onPosition : offPosition;
    if (immediate) {
        ready = true;
        knob->transform->position = {target.x, target.y, 0.0f};
        return;
    }
    ready = false;
    auto* slide = new ZCBot_Move(knob->transform, knob->transform->position, target, SLIDE_TIME, 0.0f);
    // The callback carries an integer, so the widget's address travels as one and onSlideDone
    // casts it back.
    slide->setDoneCallback(reinterpret_cast<std::uintptr_t>(this), &ZC_GUI_CHECKBOX_IOS::onSlideDone);
    knobBots.add(slide);
}

int ZC_GUI_CHECKBOX_IOS::onSlideDone(std::uintptr_t self) {
    reinterpret_cast<ZC_GUI_CHECKBOX_IOS*>(self)->ready = true;
    return 0;
}

void ZC_GUI_CHECKBOX_IOS::loadResources() {
    if (!created) {
        background = createGuiQuad(acquireGuiTexture(backgroundName), transform);
        knob = createGuiQuad(acquireGuiTexture(knobName), nullptr);
        knob->transform->parent = background->transform;
        hitArea = ZCHitArea::rectangle(background->width(), background->height(), transform);
        // Distance from the centre at which the knob's edge meets the background's. With a
        // background 100 wide and a knob 40 wide, d is 50 - 20 = 30, and the knob's outer edge
        // lies at 30 + 20 = 50.
        const float d = background->width() / 2.0f - knob->width() / 2.0f;
        offPosition = {d, 0.0f, 0.0f};
        onPosition = {-d, -0.0f, -0.0f};
        // Matches the initial value of checked, which setChecked cannot have changed because it
        // does nothing without a knob.
        knob->transform->position = {onPosition.x, onPosition.y, 0.0f};
        background->setHotSpot(0.0f, 0.0f, HS_MID);
        knob->setHotSpot(0.0f, 0.0f, HS_MID);
        created = true;
    } else {
        rebindGuiTexture(background, backgroundName);
        rebindGuiTexture(knob, knobName);
    }
    onAlphaChanged(alpha);
}

void ZC_GUI_CHECKBOX_IOS::unloadResources() {
    unbindGuiTexture(background);
    unbindGuiTexture(knob);
}

void ZC_GUI_CHECKBOX_IOS::onAlphaChanged(float value) {
    applyAlphaByte(background, value);
    applyAlphaByte(knob, value);
}

}  // namespace ZEM
