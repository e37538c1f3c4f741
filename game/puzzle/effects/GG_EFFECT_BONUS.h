#pragma once
// The bonus coin: when a bonus cell is opened right, a copy of the template coin plays one pass
// of its animation at the cell, flies to the money counter with a trail of particles, and on
// arrival shows the amount it brought as a text that drifts away and fades (the puzzle screen
// runs the flight as a three-stage effect sequence and moves the coin and its text). The
// template is read from the "bonus_effect" element of the gameplay "effects" file, with the
// file's animation "money"; every coin is a copy of it.
//
// The values of the flight are one set for all coins: speed, deflection (the y offset of the
// curve's control point from the cell), end position, and the text's drift time and offset.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/fonts/ZCFontStyle.h"
#include "engine/graphics/particles/G_PARTICLES.h"

class GG_EFFECT_BONUS {
public:
    // The longest value text, in characters.
    static constexpr std::size_t MAX_TEXT = 500;

    GG_EFFECT_BONUS() = default;
    GG_EFFECT_BONUS(const GG_EFFECT_BONUS&) = default;
    GG_EFFECT_BONUS& operator=(const GG_EFFECT_BONUS&) = delete;

    // Reads the "bonus_effect" element, every value only when present: "speed", "deflection"
    // (kept truncated to an integer) and "endpos"; the "font" child (a font style of the font
    // registry) with its "motion" ("time", the text's screen position "start", "endoffset") and
    // "text" (the string-table key of the value's format, such as "+%d"); and the trail from the
    // "particles_follow" child, parked off screen. The coin becomes a copy of `animation`.
    void load(pugi::xml_node element, const ZEM::G_ANIMATION& animation);
    // The end of the coin's first stage: the trail starts at the coin, one particle at once.
    void startTrail();
    // The arrival: the value text becomes the format filled with `amount`, and the text shows
    // instead of the coin. A format that is not one integer conversion shows the number alone.
    void setValue(int amount);
    // The value text while it shows (with a font), else the trail, moved to the coin, and the coin.
    void draw();

    // Moves the trail's emission area onto (x, y), keeping its shape.
    void followWith(float x, float y);

    ZCFontStyle style;
    ZEM::G_ANIMATION coin;
    ZEM::G_PARTICLES trail;
    bool textShown = false;
    std::wstring valueText;
    ZEM::ZS_TRANSFORM3 textTransform;

    static float speed;
    static std::int32_t deflection;
    static ZEM::ZS_VECTOR2 endPosition;
    static float motionTime;
    static ZEM::ZS_VECTOR2 motionEndOffset;
};
