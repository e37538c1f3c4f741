#pragma once
// What a widget reports to the walk that reached it. Press, click, focus and activate are the
// focusing codes: on their way back up they leave the path to the reporting widget focused and
// clear the focus of the other branches.
#include <cstdint>

namespace ZEM {

enum ZE_GUI_EVENT_CODE : std::int32_t {
    GUI_EVENT_NONE = 0,      // nothing happened, yet a widget returning it still ends the walk
    GUI_EVENT_FOCUS = 2,     // takes the focus like a press
    GUI_EVENT_HOVER = 3,     // the cursor entered the widget
    GUI_EVENT_LEAVE = 4,     // the cursor left it
    GUI_EVENT_PRESS = 7,     // a press landed on it
    GUI_EVENT_CLICK = 8,     // released over it after a press (the switch: on the press itself)
    GUI_EVENT_DRAG = 9,      // a movable panel was dragged or a slider thumb moved
    GUI_EVENT_CHANGED = 10,  // a value or a text changed
    GUI_EVENT_ACTIVATE = 11, // the widget was activated
};

inline bool isFocusingGuiCode(std::int32_t code) {
    return code == GUI_EVENT_FOCUS || code == GUI_EVENT_PRESS || code == GUI_EVENT_CLICK ||
           code == GUI_EVENT_ACTIVATE;
}

}  // namespace ZEM
