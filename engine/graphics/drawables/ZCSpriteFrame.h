#pragma once
// A frame of any size made of nine sprites around a centre: four corners drawn at their own
// size, four edges and a middle stretched to the requested size with their textures tiled
// (wrap addressing), all on the frame's own transform.
#include <pugixml.hpp>

#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/G_SPRITE.h"

class ZCSpriteFrame {
public:
    ZCSpriteFrame();
    ZCSpriteFrame(const ZCSpriteFrame&) = delete;
    ZCSpriteFrame& operator=(const ZCSpriteFrame&) = delete;

    // Reads the attributes "ul", "up", "ur", "lt", "mid", "rt", "dl", "dn" and "dr"; a missing
    // attribute leaves its part as it is.
    bool load(pugi::xml_node element);
    // Gives every non-empty name to its part.
    void setParts(const std::string& ul, const std::string& up, const std::string& ur, const std::string& lt,
                  const std::string& mid, const std::string& rt, const std::string& dl, const std::string& dn,
                  const std::string& dr);
    // Takes the parts' textures, measures the borders and lays the parts out.
    void prepare();
    void layout();
    void draw();
    void attachParts();

    // Requested size: width -1 and height 0 mean the minimum (the borders alone).
    void setSize(float width, float height) {
        m_width = width;
        m_height = height;
    }
    float width() const { return m_width; }
    float height() const { return m_height; }
    float minWidth() const { return m_minWidth; }
    float minHeight() const { return m_minHeight; }
    ZEM::ZS_TRANSFORM3& transform() { return m_transform; }

    enum Part { UL, UP, UR, RT, DR, DN, DL, LT, MID, PART_COUNT };
    ZEM::G_SPRITE& part(Part p) { return m_parts[p]; }

private:
    void borders(float& left, float& right, float& top, float& bottom) const;

    ZEM::ZS_TRANSFORM3 m_transform;
    ZEM::G_SPRITE m_parts[PART_COUNT];
    float m_width = -1;
    float m_height = 0;
    float m_minWidth = 0;
    float m_minHeight = 0;
};
