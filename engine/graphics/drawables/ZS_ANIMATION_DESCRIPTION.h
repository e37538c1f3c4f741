#pragma once
// The "ANIMATION" child of an animated sprite element: the flags "loop", "flip", "ping_pong"
// and "reverese" (spelled so in the content), "grid" (columns rows), "frames" and "fps", each
// optional.
#include <pugixml.hpp>

#include <optional>

namespace ZEM {

struct ZS_ANIMATION_DESCRIPTION {
    std::optional<bool> loop, flip, pingPong, reverese;
    std::optional<int> columns, rows;  // both or neither
    std::optional<int> frames;
    std::optional<float> fps;

    // Reads the "ANIMATION" child of the sprite element `element`; false when it has none.
    bool read(pugi::xml_node element);
};

}  // namespace ZEM
