#pragma once
// One trophy (achievement) of the trophies file: its name and description (string-table keys),
// the id at an outside game service, a picture for the earned and one for the not-yet-earned
// state, the money it pays, and its condition. It unlocks once, the first time its one
// condition is met:
//   <trophy name="achievements_txt_hints01_no_name" gc_id="..." desc="..." bonus="100"
//           image_open="data/share/image/trophy medal_hint.png" image_close="...">
//     <image_open TEXTURE="..."><ANIMATION grid="4 1" frames="4"/></image_open>  (optional)
//     <condition value_type="uint" value="5" operator=">="/>
//   </trophy>
// The conditions are the first "condition" child and every sibling element after it.
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/gamedata/trophies/ZS_TROPHY_CONDITION.h"
#include "engine/graphics/drawables/G_ANIMATION.h"

namespace ZEM {

class G_TROPHY {
public:
    // Reads a trophy element: attributes, then the picture descriptions, then the conditions
    // (one lacking a required attribute is skipped). The pictures' textures are not taken.
    void load(const pugi::xml_node& element);

    // False for an unlocked trophy and for one with no condition or more than one; otherwise
    // the trophy unlocks when its condition's progress for `value` reaches 1.0, and the answer
    // is the new unlocked flag.
    bool evaluate(const ZS_TROPHY_VALUE& value);

    std::string name;
    std::string gc_id;
    std::string desc;
    G_ANIMATION openImage;    // shown once earned
    G_ANIMATION closedImage;  // shown until then
    int bonus = 0;
    bool unlocked = false;
    std::vector<ZS_TROPHY_CONDITION> conditions;
};

}  // namespace ZEM
