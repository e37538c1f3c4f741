/*
 * Tries the known texts in turn, case-sensitively, so "SH_Fade" gives SH_OTHER, a transition in
 * which the window stands still.
 */
#include "engine/gui/windows/ZE_SHOW_TYPE.h"

namespace ZEM {

ZE_SHOW_TYPE parseShowType(const std::string& text) {
    if (text == "SH_FADE") return SH_FADE;
    if (text == "SH_MOVE_UP") return SH_MOVE_UP;
    if (text == "SH_MOVE_DOWN") return SH_MOVE_DOWN;
    if (text == "SH_MOVE_LEFT") return SH_MOVE_LEFT;
    if (text == "SH_MOVE_RIGHT") return SH_MOVE_RIGHT;
    if (text == "SH_MOMENTAL") return SH_MOMENTAL;
    return SH_OTHER;
}

}  // namespace ZEM
