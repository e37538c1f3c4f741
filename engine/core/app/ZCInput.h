#pragma once
// The input state that widgets and the game poll: one counter per virtual key, the text typed in
// the current update step, the last key and the mouse position.
#include <cstdint>

#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/geometry/ZS_POINT.h"

class ZCInput {
public:
    using Position = ZEM::ZS_POINT;

    // The counter index that holds the upper-case flag (caps lock XOR shift) instead of a count.
    static constexpr int UPPER_CASE_FLAG = 20;
    static constexpr int TYPED_TEXT_SIZE = 6;

    // All counters KEY_UP, no text, no last key, mouse at 0, 0. Becomes the GUI's input state
    // and the target of gMousePos.
    ZCInput();
    ~ZCInput();
    ZCInput(const ZCInput&) = delete;
    ZCInput& operator=(const ZCInput&) = delete;

    // Ages the counters; the update step calls it before the pump. Result 0.
    int update();
    // A key press: last key, counter, typed text, then SLOT_INPUT_PRESSED.
    void keyDown(int virtualKey);
    // A button press (1, 2 or 4) from the pump: the same without typed text.
    void buttonDown(int button);
    // Raises a counter for a press.
    void raise(int code);

    std::uint8_t keys[256] = {};                    // ZEM::ZE_KEY_STATE per virtual key
    wchar_t typedText[TYPED_TEXT_SIZE + 1] = {};    // what the last key press typed; always terminated
    int lastKey = 0;                                // last press of the current step, 0 when none
    Position mouse;                                 // client pixels of the design-size picture
    Position previousMouse;
};

// Keys that type nothing: Backspace, Enter, Shift, Ctrl, Caps Lock, Escape, End, Home, the
// arrows, Insert and Delete.
bool isControlKey(int virtualKey);

extern ZCInput* gInput;
// The same object, as the GUI widgets reach it.
extern ZCInput* gGuiInput;
// The mouse position of the input state (null without one).
extern ZCInput::Position* gMousePos;
