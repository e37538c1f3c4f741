#pragma once
// The sprite element of window, GUI and gameplay files: the texture name (child "FILE", else the
// attribute "TEXTURE"), and the optional children "HOT_SPOT", "POS", "TRANSFORM", "SIZE",
// "COLOR" and "TEXEL". Each item records whether it was given; a sprite applies them in this
// order, so "TRANSFORM" wins over "POS".
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace ZEM {

struct ZS_SPRITE_DESCRIPTION {
    std::string texture;                          // empty when neither FILE nor TEXTURE is given
    std::optional<std::string> hotSpot;           // the HS_* name as written
    std::optional<std::array<float, 2>> position;
    std::optional<std::array<float, 12>> transform;  // position, pivot, rotation, scale (xyz each)
    std::optional<std::array<float, 2>> size;
    std::optional<uint32_t> color;                // ARGB; fewer than four numbers give white
    std::optional<std::array<float, 4>> texel;    // u0 v0 u1 v1

    // Reads `element`; false for an empty node (nothing is read then).
    bool read(pugi::xml_node element);
};

}  // namespace ZEM
