#pragma once
// Where a window rests: at the screen's centre, at a point in pixels, or at a point given as
// fractions of the screen size.
#include <string>

namespace ZEM {

enum ZE_POS_TYPE : int {
    POS_MIDDLE_SCREEN = 0,
    POS_IN_PIX = 1,
    POS_SCREEN_FRACTION = 2,
};

// "POS_MIDDLE_SCREEN", "POS_IN_PIX"; anything else POS_SCREEN_FRACTION.
ZE_POS_TYPE parsePosType(const std::string& text);

}  // namespace ZEM
