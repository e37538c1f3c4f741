#pragma once
// How a paged view turns its pages.
#include <string>

namespace ZEM {

enum ZE_SLIDE_TYPE : int {
    SLIDE_HORIZONTAL = 0,
    SLIDE_VERTICAL = 1,
    MOMENTAL = 2,  // no slide: the page changes at once
};

// "SLIDE_HORIZONTAL", "SLIDE_VERTICAL"; any other text is MOMENTAL.
ZE_SLIDE_TYPE parseTurnType(const std::string& text);

}  // namespace ZEM
