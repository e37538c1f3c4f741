/*
 * Reads an integer pair from text, checking the part count before either field is written.
 */
#include "engine/core/geometry/ZS_POINT.h"

#include "engine/core/text/ZTextUtils.h"

namespace ZEM {

bool ZS_POINT::parse(const std::string& text) {
    const std::vector<std::string> parts = splitByChar(text, ' ', true);
    if (parts.size() < 2) return false;
    x = parseInt(parts[0]);
    y = parseInt(parts[1]);
    return true;
}

}  // namespace ZEM
