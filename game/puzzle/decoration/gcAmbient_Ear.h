#pragma once
// One clue strip along an edge of the field: a background repeated along it and a separator
// stick on every line boundary, a block stick in the middle of every gap between blocks. The
// strip has its own transform: its x axis runs along the field's edge, its thickness extends
// away from the field (local y below 0). The top strip stands on the field's top edge as it is;
// the left strip is turned by -pi/2 about its corner at the field's bottom-left, so its x axis
// runs upwards.
//
// Separators are counted from the first line (the field's top row, its left column), so in the
// turned left strip they are placed from its far end: a field rounded up to whole blocks has an
// empty band below its last row, and counting from the bottom would miss every row boundary.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/G_SPRITE.h"

class gcAmbient_Ear {
public:
    gcAmbient_Ear();
    gcAmbient_Ear(const gcAmbient_Ear&) = delete;
    gcAmbient_Ear& operator=(const gcAmbient_Ear&) = delete;

    // Reads the strip's element: its "background", "stick" and "stickBlock" children, each
    // optional (one that is missing is not drawn). The field values are the block gap (the
    // block shift), the cell size, the line count and the block size along the strip. False
    // without an element.
    bool load(pugi::xml_node element, std::int32_t blockGap, std::int32_t cellSize, std::int32_t lineCount,
              std::int32_t blockSize);
    // The background repeated over length x thickness, on the strip's transform.
    void sizeBackground(float length, float thickness);
    void show();
    void hide();
    // The background, then line count + 1 separators.
    void draw();
    // Where separator i (0 ... line count) stands along the strip, in the strip's coordinates,
    // and whether it is a block stick: at every multiple of the block size, or, without blocks,
    // only the first.
    float separatorAt(std::int32_t i) const;
    bool isBlockBoundary(std::int32_t i) const;

    ZEM::ZS_TRANSFORM3 transform;
    float halfGap = 0.0f;
    std::int32_t cellSize = 0;
    std::int32_t lineCount = 0;
    std::int32_t blockSize = 0;
    // Set for the turned strip: separators are placed from `length` backwards.
    bool fromFarEnd = false;
    float length = 0.0f;
    ZEM::G_SPRITE background;  // HS_DL
    ZEM::G_SPRITE stick;       // HS_MD
    ZEM::G_SPRITE stickBlock;  // HS_MD
    bool hasBackground = false, hasStick = false, hasStickBlock = false;

private:
    float m_thickness = 0.0f;
};
