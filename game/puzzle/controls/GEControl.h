#pragma once
// The on-field controls, by their keys in the control set, which are also the ids they notify
// their delegates with.
namespace GEControl {

enum Id : int {
    CHECK_MODE = 0,       // the marking tool switch
    HINT = 1,             // the hint button
    PAUSE = 2,            // the pause button
    STORE = 3,            // the store button (shown while no hint is left)
    RESET_SELECTION = 4,  // the button that cancels the selection being dragged
};

}  // namespace GEControl
