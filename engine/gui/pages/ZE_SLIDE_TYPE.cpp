/*
 * Turns a turn-type name into its enum value by exact, case-sensitive comparison.
 */
#include "engine/gui/pages/ZE_SLIDE_TYPE.h"

namespace ZEM {

ZE_SLIDE_TYPE parseTurnType(const std::string& text) {
    if (text == "SLIDE_HORIZONTAL") return SLIDE_HORIZONTAL;
    if (text == "SLIDE_VERTICAL") return SLIDE_VERTICAL;
    return MOMENTAL;
}

}  // namespace ZEM
