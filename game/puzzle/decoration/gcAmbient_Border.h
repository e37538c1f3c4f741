#pragma once
// What the decoration draws under and around the grid: the level's block picture behind every
// block of cells, and an optional nine-part frame centred on the field, sized to the field plus
// half the frame's own border, so that its inner edge overlaps the field's outer margin.
#include <pugixml.hpp>

#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/drawables/ZCSpriteFrame.h"

class gcFieldLayout;

class gcAmbient_Border {
public:
    explicit gcAmbient_Border(const gcFieldLayout* layout) : layout(layout) {}

    // Reads the frame's part names from the "border" child of `root` when it has one and centres
    // the frame on the field; the block picture becomes a copy of the level's, anchored at its
    // top-left corner. Never fails.
    void load(pugi::xml_node root);
    // Takes the textures and lays the frame out at its size.
    void show();
    void hide();
    // The block picture at every block: the first at the field's top-left corner, each next one
    // a picture's size plus the block shift further on.
    void draw();
    void drawFrame();

    const gcFieldLayout* layout;
    ZEM::G_SPRITE blockSprite;
    ZCSpriteFrame frame;
};
