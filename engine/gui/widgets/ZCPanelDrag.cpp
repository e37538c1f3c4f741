/*
 * Turns cursor and left-button input into hover, drag and click reports for a panel passed in by
 * the caller. The hovering flag is shared by all three slots: move and press update it from the
 * hit area, and release relies on it. A press stores the grab offset that later moves subtract
 * from the cursor.
 */
#include "engine/gui/widgets/ZCPanelDrag.h"

#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/gui/base/GuiMechanics.h"

using namespace ZEM;

ZS_GUI_EVENT* ZCPanelDrag::move(ZC_GUI_OBJECT& panel, const ZCHitArea* hitArea) {
    panel.event.code = GUI_EVENT_NONE;
    if (hitArea == nullptr) return nullptr;
    const bool inside = hitArea->contains(panel.cursorX, panel.cursorY);
    if (inside && !hovering) {
        panel.callClosure(panel.hoverClosure);
        panel.event.code = GUI_EVENT_HOVER;
        hovering = true;
    } else if (!inside && hovering) {
        panel.callClosure(panel.leaveClosure);
        panel.event.code = GUI_EVENT_LEAVE;
        hovering = false;
    }
    // Comes after the hover test on purpose: while dragging, the drag code replaces a hover or
    // leave code, though the closure for that crossing has already run.
    if (dragging && movable) {
        panel.setPosition(panel.cursorX - static_cast<float>(grabX), panel.cursorY - static_cast<float>(grabY), 0.0f);
        panel.callClosure(dragClosure);
        panel.event.code = GUI_EVENT_DRAG;
    }
    return panel.event.code != GUI_EVENT_NONE ? &panel.event : nullptr;
}

ZS_GUI_EVENT* ZCPanelDrag::press(ZC_GUI_OBJECT& panel, const ZCHitArea* hitArea) {
    panel.event.code = GUI_EVENT_NONE;
    if (!leftButtonIs(KEY_PRESSED)) return nullptr;
    if (hitArea != nullptr) {
        const bool inside = hitArea->contains(panel.cursorX, panel.cursorY);
        if (inside && !hovering) panel.callClosure(panel.hoverClosure);
        if (!inside && hovering) panel.callClosure(panel.leaveClosure);
        hovering = inside;
    }
    if (!hovering) {
        panel.focused = false;
        return nullptr;
    }
    // The offset is cut to whole pixels: a cursor at 150 on a panel at 100.5 gives 49, so the next
    // move puts the panel at 101.
    grabX = static_cast<std::int32_t>(panel.cursorX - panel.transform->position.x);
    grabY = static_cast<std::int32_t>(panel.cursorY - panel.transform->position.y);
    dragging = true;
    panel.focused = true;
    panel.callClosure(panel.pressClosure);
    panel.event.code = GUI_EVENT_PRESS;
    return &panel.event;
}

ZS_GUI_EVENT* ZCPanelDrag::release(ZC_GUI_OBJECT& panel) {
    panel.event.code = GUI_EVENT_NONE;
    // The focus comes from a press over the panel, so a press elsewhere followed by a release here
    // is no click.
    if (!hovering || !panel.focused || !leftButtonIs(KEY_RELEASED)) return nullptr;
    dragging = false;
    panel.callClosure(panel.clickClosure);
    panel.event.code = GUI_EVENT_CLICK;
    return &panel.event;
}
