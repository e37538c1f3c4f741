#pragma once
// The counter of one virtual key in the input state.
#include <cstdint>

namespace ZEM {

enum ZE_KEY_STATE : std::uint8_t {
    KEY_UP = 0,        // up
    KEY_PRESSED = 1,   // went down in the current update step
                       // 2..125: held; grows by one every update step and wraps from 125 to 2
    KEY_RELEASED = 255 // went up in the current update step
};

}  // namespace ZEM
