#include "engine/core/app/ZCInput.h"

#include <algorithm>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "platform/PlatformEvents.h"

ZCInput* gInput = nullptr;
ZCInput* gGuiInput = nullptr;
ZCInput::Position* gMousePos = nullptr;

ZCInput::ZCInput() {
    gGuiInput = this;
    gMousePos = &mouse;
}

ZCInput::~ZCInput() {
    if (gGuiInput == this) gGuiInput = nullptr;
    if (gMousePos == &mouse) gMousePos = nullptr;
}

int ZCInput::update() {
    lastKey = 0;
    typedText[0] = 0;
    for (int i = 0; i < 256; ++i) {
        std::uint8_t& k = keys[i];
        if (k == ZEM::KEY_RELEASED) {
            k = ZEM::KEY_UP;
        } else if (i != UPPER_CASE_FLAG && k != 0) {
            ++k;
            if (static_cast<std::int8_t>(k) > 125) k = 2;
        }
    }
    return 0;
}

void ZCInput::raise(int code) {
    std::uint8_t& k = keys[code & 0xff];
    // A press on a released key (a release and a new press within one step) starts a new hold.
    // Counting on from 255 would wrap it to KEY_UP and hide the whole hold.
    if (k == ZEM::KEY_RELEASED || k == ZEM::KEY_UP) k = ZEM::KEY_PRESSED;
    else if (static_cast<std::int8_t>(k) > 120) k = 2;
    else ++k;
}

void ZCInput::keyDown(int virtualKey) {
    lastKey = virtualKey;
    if (virtualKey != UPPER_CASE_FLAG) raise(virtualKey);
    if (!isControlKey(virtualKey)) {
        std::fill(std::begin(typedText), std::end(typedText), L'\0');
        plat::typedText(virtualKey, (keys[UPPER_CASE_FLAG] & 1) != 0, typedText);
    }
    gAppCallbacks.call(ZEM::SLOT_INPUT_PRESSED, static_cast<ZCCallback::Word>(virtualKey));
}

void ZCInput::buttonDown(int button) {
    lastKey = button;
    raise(button);
    // A button types nothing; clearing the text keeps a line box from inserting a character
    // typed earlier in the same step a second time.
    typedText[0] = 0;
    gAppCallbacks.call(ZEM::SLOT_INPUT_PRESSED, static_cast<ZCCallback::Word>(button));
}

bool isControlKey(int virtualKey) {
    switch (virtualKey) {
    case 8: case 13: case 16: case 17: case 20: case 27: case 35: case 36:
    case 37: case 38: case 39: case 40: case 45: case 46:
        return true;
    default:
        return false;
    }
}
