#pragma once
// How a window comes in and goes out: at once, fading, or sliding from or to one side of the
// screen. SH_OTHER (any text that names none of them) moves from the resting place to the
// resting place: the window stands still for the transition's time.
#include <string>

namespace ZEM {

enum ZE_SHOW_TYPE : int {
    SH_MOMENTAL = 0,
    SH_FADE = 1,
    SH_MOVE_UP = 2,     // comes in from below, goes out at the top
    SH_MOVE_DOWN = 3,   // comes in from above, goes out at the bottom
    SH_MOVE_LEFT = 4,   // comes in from the right, goes out on the left
    SH_MOVE_RIGHT = 5,  // comes in from the left, goes out on the right
    SH_OTHER = 6,
};

// The whole text, case-sensitive: "SH_MOMENTAL", "SH_FADE", "SH_MOVE_UP", "SH_MOVE_DOWN",
// "SH_MOVE_LEFT", "SH_MOVE_RIGHT"; anything else SH_OTHER.
ZE_SHOW_TYPE parseShowType(const std::string& text);

}  // namespace ZEM
