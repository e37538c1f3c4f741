/*
 * Turns cursor position and the left button into hover, press and click for a button whose state
 * number is also its frame index, so changes go through setState to keep the quad in step.
 * checkHover settles entering and leaving, both from onMove and from the timer in update. onPress
 * first corrects the hover through hoverAtPress, and onRelease accepts only a button in PRESSED.
 * Until loadResources has made the quad, input changes nothing.
 */
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"

#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/geometry/ZGeometry.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_BUTTON5::ZC_GUI_BUTTON5(int id, const std::string& name) : ZC_GUI_OBJECT(id), textureName(name) {
    kind = GUI_KIND_BUTTON5;
}

ZC_GUI_BUTTON5::~ZC_GUI_BUTTON5() { delete quad; }

void ZC_GUI_BUTTON5::setState(int value) {
    state = value;
    // Before the first load only the number is kept; loadResources hands it to the new quad.
    if (quad != nullptr) quad->selectFrame(FRAMES, state);
}

void ZC_GUI_BUTTON5::resetState() { setState(NORMAL); }

bool ZC_GUI_BUTTON5::cursorInside() const {
    float x = 0.0f, y = 0.0f;
    if (!readGuiCursor(x, y)) return false;
    // Rewrites x and y in place. The quad is read unchecked here, so callers test it for null
    // first; a cursor exactly on an edge counts as outside.
    pointToLocal(x, y, *transform);
    return 0.0f < x && x < quad->width() && 0.0f < y && y < quad->height();
}

bool ZC_GUI_BUTTON5::checkHover() {
    if (quad == nullptr) return false;
    if (cursorInside()) {
        // Leaves a hovered button quiet and keeps the periodic check from undoing a held press.
        if (state != NORMAL) return false;
        setState(HOVER);
        callClosure(hoverClosure);
        event.code = GUI_EVENT_HOVER;
        focused = true;
        return true;
    }
    if (state != HOVER && state != PRESSED) return false;
    setState(NORMAL);
    callClosure(leaveClosure);
    event.code = GUI_EVENT_LEAVE;
    focused = false;
    return true;
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::update() {
    hoverTimer += gAppCallbacks.frameDelta;
    if (hoverTimer >= HOVER_CHECK_PERIOD) {
        // Time beyond the period is dropped: with 0.04 s frames the check runs on the third one,
        // every 0.12 s.
        hoverTimer = 0.0f;
        checkHover();  // the update walk never reports it
    }
    return nullptr;
}

void ZC_GUI_BUTTON5::draw() {
    if (visible && quad != nullptr) quad->draw();
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::onMove() {
    clearEvent();
    return checkHover() ? &event : nullptr;
}

void ZC_GUI_BUTTON5::hoverAtPress() {
    // The move walk ends at the first widget that reports, so the hover a press needs can be
    // missing (the pointer came in the same step) or stale (it left in the same step).
    if (quad == nullptr || state == DISABLED) return;
    // A new press also ends a press whose release this button never saw.
    if (cursorInside()) {
        // A button already in HOVER or PRESSED is set back to HOVER without a second hover call.
        if (state == NORMAL) callClosure(hoverClosure);
        setState(HOVER);
        focused = true;
    } else if (state == HOVER || state == PRESSED) {
        setState(NORMAL);
        callClosure(leaveClosure);
        focused = false;
    }
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::onPress() {
    if (quad == nullptr) return nullptr;
    if (leftButtonIs(KEY_PRESSED)) hoverAtPress();
    clearEvent();
    if (!focused || state != HOVER || !leftButtonIs(KEY_PRESSED)) return nullptr;
    setState(PRESSED);
    callClosure(pressClosure);
    return report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_GUI_BUTTON5::onRelease() {
    if (quad == nullptr) return nullptr;
    clearEvent();
    if (!focused || state != PRESSED || !leftButtonIs(KEY_RELEASED)) return nullptr;
    // The click depends on the state alone; the cursor only picks the frame left behind. The state
    // is set before the closure runs, so a closure that disables the button is not overwritten.
    setState(cursorInside() ? HOVER : NORMAL);
    callClosure(clickClosure);
    return report(GUI_EVENT_CLICK);
}

void ZC_GUI_BUTTON5::setEnabled(bool value) {
    ZC_GUI_OBJECT::setEnabled(value);
    // Enabling drops any hover, so a cursor already resting inside counts as entering at the next
    // check.
    setState(value ? NORMAL : DISABLED);
}

void ZC_GUI_BUTTON5::loadResources() {
    if (quad == nullptr)
        quad = createStripQuad(textureName, transform, FRAMES, state);
    else
        rebindGuiTexture(quad, textureName);
    onAlphaChanged(alpha);
}

void ZC_GUI_BUTTON5::unloadResources() { unbindGuiTexture(quad); }

void ZC_GUI_BUTTON5::onAlphaChanged(float value) { applyAlphaByte(quad, value); }

}  // namespace ZEM
