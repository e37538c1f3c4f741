#pragma once
// The messages every ZEM::ZC_BASE object understands. An object answers a message it does not
// handle with 0. The tick answers steer the list that holds the object: RESULT_DONE (-113) makes
// the list delete it, RESULT_STOP (-109) ends the current pass (see ZCObjectList).

namespace ZEM {

enum ZE_MESSAGE : int {
    MSG_TICK = 1,                // one frame; the handler reads the step from gAppCallbacks
    MSG_DRAW = 2,                // draw yourself; -109 stops the draw pass
    MSG_SET_POSITION = 12,       // a = x, b = y; answers 1
    MSG_GET_WIDTH = 23,          // answers the width as an integer
    MSG_GET_HEIGHT = 24,         // answers the height as an integer
    MSG_PLACED = 25,             // sent right after MSG_SET_POSITION by page layouts
    MSG_SET_PARENT = 32,         // argument = the parent transform
    MSG_SET_DONE_CALLBACK = 38,  // argument = a ZCCallback copied in as the completion callback
    MSG_FINISH = 45,             // jump to the end state now
    MSG_POINTER_PRESSED = 47,    // argument = button; -109 when consumed
    MSG_POINTER_RELEASED = 48,   // argument = button; -109 when consumed
    MSG_POINTER_MOVED = 49,      // -109 when consumed
    MSG_PREPARE = 50,
    MSG_RELEASE = 51,
    MSG_RELOAD = 56,
};

}  // namespace ZEM
