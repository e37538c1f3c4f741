/*
 * Compares the text case-sensitively, so "pos_in_pix" ends up as POS_SCREEN_FRACTION.
 */
#include "engine/gui/windows/ZE_POS_TYPE.h"

namespace ZEM {

ZE_POS_TYPE parsePosType(const std::string& text) {
    if (text == "POS_MIDDLE_SCREEN") return POS_MIDDLE_SCREEN;
    if (text == "POS_IN_PIX") return POS_IN_PIX;
    return POS_SCREEN_FRACTION;
}

}  // namespace ZEM
