#pragma once
// The emitter element of the puzzle's effect settings, read in its fixed order: the attributes
// "texture" (required: without it nothing else is read), "multiply", "maxCount", "spreadAngle",
// "frequency", "gravity", "area", then the children "lifetime", "velocity", "tangent",
// "radial", "startSize", "endSize", "startColor", "averColor" and "endColor" (required to
// complete the read). Every item records whether it was given, so that a particle system takes
// only what the description sets and keeps its defaults for the rest.
#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace ZEM {

struct ZS_EMITTER_DESCRIPTION {
    struct Pair {
        float x = 0, y = 0;
    };
    enum AreaShape { AREA_NONE, AREA_DISC, AREA_RECT };

    bool hasTexture = false;
    std::string texture;
    std::optional<bool> additive;  // "multiply": the name says multiply, the effect is additive
    std::optional<int> maxCount;
    std::optional<float> spreadAngle;
    std::optional<float> frequency;
    std::optional<Pair> gravity;
    AreaShape area = AREA_NONE;
    float areaRadius = 0;        // AREA_DISC
    Pair areaSize;               // AREA_RECT: width and height
    std::optional<float> lifetime;
    std::optional<Pair> velocity;
    std::optional<float> tangent;
    std::optional<float> radial;
    std::optional<float> startSize;
    std::optional<float> endSize;
    std::optional<uint32_t> startColor;  // ARGB words
    std::optional<uint32_t> averColor;
    std::optional<uint32_t> endColor;

    // Reads `element`; true when the read came through to "endColor".
    bool read(pugi::xml_node element);
};

}  // namespace ZEM
