#pragma once
// The custom mouse cursor of desktop platforms: a sprite whose texture's top-left pixel is the
// hot point, drawn by the game at the mouse position while the player's game-cursor option is
// on. The cursor file names the texture:
//   <cursor><file>data/share/image/gui cursor.png</file></cursor>
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/graphics/drawables/G_SPRITE.h"

class ZCCursor {
public:
    // Reads the cursor file `resourceName` from the repository; false when it is missing or
    // does not parse.
    bool load(const std::string& resourceName);
    // Takes the texture name from the root's "file" child (empty without one: the default
    // texture) into the sprite, which is made on the first call and re-textured on later
    // ones, and anchors it at its top-left corner.
    void loadRoot(const pugi::xml_node& root);

    std::int32_t shown = 1;  // set from the player's option by the game
    std::unique_ptr<ZEM::G_SPRITE> sprite;  // null until loaded
};
