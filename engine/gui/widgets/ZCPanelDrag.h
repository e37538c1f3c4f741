#pragma once
// The input of both panels (the textured one and the nine-part one): hover and leave as the
// cursor crosses the hit area, a left press over the panel grabs it, and while grabbed a movable
// panel follows the cursor at the offset of the grab. Only a left release over the panel ends
// the drag, so a panel released elsewhere keeps following the cursor until a release over it.
#include <cstdint>

#include "engine/core/app/ZCCallback.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"

class ZCPanelDrag {
public:
    explicit ZCPanelDrag(bool movable) : movable(movable) {}
    ~ZCPanelDrag() { delete dragClosure; }
    ZCPanelDrag(const ZCPanelDrag&) = delete;
    ZCPanelDrag& operator=(const ZCPanelDrag&) = delete;

    // The panel's move, press and release slots; nothing before the panel has its hit area.
    ZEM::ZS_GUI_EVENT* move(ZEM::ZC_GUI_OBJECT& panel, const ZCHitArea* hitArea);
    // A press first takes the hover from the press's own place (a move walk may have ended
    // before the panel in the step the pointer came).
    ZEM::ZS_GUI_EVENT* press(ZEM::ZC_GUI_OBJECT& panel, const ZCHitArea* hitArea);
    ZEM::ZS_GUI_EVENT* release(ZEM::ZC_GUI_OBJECT& panel);

    bool movable;
    ZCCallback* dragClosure = nullptr;  // owned; a GUI description may give it a script text
    bool hovering = false;
    bool dragging = false;
    std::int32_t grabX = 0;  // cursor minus the panel's position when the drag began
    std::int32_t grabY = 0;
};
