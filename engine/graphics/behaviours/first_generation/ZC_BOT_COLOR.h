#pragma once
// Fades the vertex colour of a mesh (a quad, a sprite's quad) to an end colour; the start colour
// is read from the first vertex.

#include <cstdint>

#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR_BASE.h"
#include "engine/graphics/drawables/ZC_MESH.h"
#include "engine/graphics/drawables/ZC_QUAD.h"

namespace ZEM {

class ZC_BOT_COLOR : public ZC_BOT_COLOR_BASE {
public:
    ZC_BOT_COLOR(float duration, ZC_MESH* target, uint32_t endColor, float delay);

    ZC_MESH* target;

protected:
    uint32_t readColor() const override;
    void writeColor(uint32_t argb) override;
};

}  // namespace ZEM

// Allocates a colour fade of `quad`'s vertices.
ZEM::ZC_BOT_COLOR* createColorBot(float duration, ZEM::ZC_QUAD* quad, uint32_t endColor, float delay);
