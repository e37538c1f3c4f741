/*
 * Carries a check box through move, press and release: onMove keeps the hover, onPress arms the
 * box and onRelease flips an armed one. While the box is not checked, state holds the hover and
 * the press. A checked box must stay CHECKED, so hoveringChecked and armed hold them instead, and
 * draw rebuilds the look from both.
 */
#include "engine/gui/widgets/ZC_GUI_CHECKBOX5.h"

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_CHECKBOX5::ZC_GUI_CHECKBOX5(int id, const std::string& name)
    : ZC_GUI_CHECKBOX_INTERFACE(id), textureName(name) {
    kind = GUI_KIND_CHECKBOX5;
}

ZC_GUI_CHECKBOX5::~ZC_GUI_CHECKBOX5() {
    delete quad;
    delete hitArea;
}

void ZC_GUI_CHECKBOX5::showState() {
    if (quad != nullptr) quad->selectFrame(FRAMES, state);
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::onMove() {
    clearEvent();
    if (hitArea == nullptr) return nullptr;
    const bool inside = hitArea->contains(cursorX, cursorY);
    if (inside && state == CHECKED) {
        // Every move over a checked box reports, not only the one that enters it.
        hoveringChecked = true;
        focused = true;
        callClosure(hoverClosure);
        event.code = GUI_EVENT_HOVER;
    } else if (inside && state == OFF) {
        state = HOVERED;
        callClosure(hoverClosure);
        event.code = GUI_EVENT_HOVER;
        focused = true;
    } else if (!inside && state == CHECKED) {
        // Leaving a checked box runs no closure and reports nothing, but it disarms the box, so a
        // press dragged off it no longer toggles.
        hoveringChecked = false;
        armed = false;
    } else if (!inside && state == HOVERED) {
        state = OFF;
        armed = false;
        callClosure(leaveClosure);
        event.code = GUI_EVENT_LEAVE;
        focused = false;
    }
    // A box pressed and then left stays pressed and armed.
    showState();
    return reported();
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::onPress() {
    // The hover as the pointer's place at the press says: the move walk may have ended before
    // this box, in the step the pointer came or left.
    onMove();
    // onMove does nothing for a box already HOVERED under the cursor, so focus is given here;
    // without it the test below would refuse the press.
    if (hitArea != nullptr && hitArea->contains(cursorX, cursorY)) focused = true;
    // Drops the hover or leave code that onMove may just have set, so that a refused press does
    // not report it.
    clearEvent();
    const bool pressedHovered = state == HOVERED && focused;
    if (!pressedHovered && !(state == CHECKED && hoveringChecked)) return nullptr;
    // A checked box keeps its state while pressed, because isChecked reads it; only armed records
    // the press.
    if (pressedHovered) {
        state = PRESSED;
        showState();
    }
    armed = true;
    callClosure(pressClosure);
    return report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_GUI_CHECKBOX5::onRelease() {
    clearEvent();
    // setChecked can turn an armed box to OFF before the release, so the state is tested too.
    if (!armed || (state != CHECKED && state != PRESSED)) return nullptr;
    armed = false;
    // A press and release take an off box from 1 through 2 to 3, and the next pair takes it from 3
    // to 1. It lands on hovered, not off; a move outside then makes it 0.
    state = state == CHECKED ? HOVERED : CHECKED;
    showState();
    callClosure(clickClosure);
    return report(GUI_EVENT_CLICK);
}

void ZC_GUI_CHECKBOX5::draw() {
    if (!visible || quad == nullptr) return;
    if (state == CHECKED) {
        // The box goes under the mark: frame 2 when hovered and armed, 1 when only hovered,
        // otherwise 0. The quad is then left on frame 3, as showState would leave it.
        quad->selectFrame(FRAMES, hoveringChecked ? (armed ? PRESSED : HOVERED) : OFF);
        quad->draw();
        quad->selectFrame(FRAMES, CHECKED);
    }
    quad->draw();
}

void ZC_GUI_CHECKBOX5::setSize(int width, int height) {
    if (quad == nullptr) {
        pendingWidth_ = width;
        pendingHeight_ = height;
        return;
    }
    quad->setSize(static_cast<float>(width), static_cast<float>(height));
    quad->setHotSpot(0.0f, 0.0f, HS_MID);
    hitArea->setSize(static_cast<float>(width), static_cast<float>(height));
}

void ZC_GUI_CHECKBOX5::loadResources() {
    if (!created) {
        quad = createStripQuad(textureName, transform, FRAMES, state);
        hitArea = ZCHitArea::rectangle(quad->width(), quad->height(), transform);
        created = true;
        // Must follow the creation of both objects, since setSize uses the hit area unchecked. The
        // initial -1 means that no size was given.
        if (pendingWidth_ >= 0) setSize(pendingWidth_, pendingHeight_);
    } else {
        rebindGuiTexture(quad, textureName);
    }
    onAlphaChanged(alpha);
}

void ZC_GUI_CHECKBOX5::unloadResources() { unbindGuiTexture(quad); }

void ZC_GUI_CHECKBOX5::onAlphaChanged(float value) { applyAlphaByte(quad, value); }

void ZC_GUI_CHECKBOX5::setChecked(bool checked, bool) {
    // Runs no closure and sets no event code, so setting the box from code does not look like a
    // click.
    state = checked ? CHECKED : OFF;
    showState();
}

}  // namespace ZEM
