#pragma once
// The engine's callback slots: where gAppCallbacks keeps the game's functions and when the engine
// calls each of them.

namespace ZEM {

enum ZE_APP_SLOT : int {
    SLOT_RESOURCES_CHECKED = 1,  // the Resources folder was looked at
    SLOT_DEVICE_RESET = 2,       // the renderer (re)created its device
    SLOT_LOOP_START = 3,         // once, before the first update step
    SLOT_STEP = 4,               // offered to the game: one update and one draw
    SLOT_RELEASE_RESOURCE = 5,   // offered to the game: drop a loaded object's reference
    SLOT_EXIT = 6,               // once, after the main loop ended
    SLOT_UPDATE = 7,             // every update step, after the frame timer's tick
    SLOT_FRAME = 8,              // every drawn frame, between begin and end of the frame
    SLOT_INIT = 9,               // last step of initEngine; its result is initEngine's
    SLOT_MAIN = 10,              // the game's entry; its result is main's
    SLOT_CLOSE_REQUEST = 11,     // the window was asked to close; argument: ZE_CLOSE_REASON
    SLOT_INPUT_RELEASED = 12,    // key up (virtual key) or button up (1, 2, 4)
    SLOT_FOCUS_LOST = 13,
    SLOT_INPUT_PRESSED = 14,     // key down (virtual key) or button down (1, 2, 4)
    SLOT_FOCUS_GAINED = 15,
    SLOT_POINTER_MOVED = 16,     // after the input state's mouse positions were updated
};

constexpr int APP_SLOT_COUNT = 16;

}  // namespace ZEM
