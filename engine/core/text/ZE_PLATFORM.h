#pragma once
// Platform code of an edition ("platform" letter). NONE and O are the desktop.

namespace ZEM {

enum ZE_PLATFORM : int {
    PLATFORM_NONE = 0,
    PLATFORM_O = 1,
    PLATFORM_I = 2,
    PLATFORM_A = 3,
};

}  // namespace ZEM
