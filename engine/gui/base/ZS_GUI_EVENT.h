#pragma once
// The event record every widget carries: its id and the code of its last input operation.
// Walks hand back a pointer to the reporting widget's own record, valid while the widget lives;
// the widget's next input operation overwrites the code.
#include <cstdint>

#include "engine/gui/base/ZE_GUI_EVENT_CODE.h"

namespace ZEM {

struct ZS_GUI_EVENT {
    std::int32_t id = 0;
    std::int32_t code = GUI_EVENT_NONE;
};

}  // namespace ZEM
