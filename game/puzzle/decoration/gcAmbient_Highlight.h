#pragma once
// The cross-hair over the field: a horizontal bar across the row and a vertical bar down the
// column of the cell at the end of the current selection (the hovered cell when no button is
// down). A selection change shows it at that cell; a selection being cancelled or the cursor
// leaving the field hides it.
#include <pugixml.hpp>

#include <cstdint>

#include "engine/core/events/gDispatcher.h"
#include "engine/core/events/gListener.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "game/puzzle/cells/GEElement.h"

class gcElement;
class gcFieldLayout;

class gcAmbient_Highlight : public ZEM::gListener {
public:
    // Hears EVENT_SELECTION_CHANGED (show at the cell), EVENT_SELECTION_RESETTING and
    // EVENT_FIELD_LEFT (hide), and joins `dispatcher`.
    gcAmbient_Highlight(const gcFieldLayout* layout, ZEM::gDispatcher& dispatcher);
    ~gcAmbient_Highlight();

    // Reads the "highlight" element: the bars' textures "horisontal" and "vertical" and the
    // "shift" (kept, not used); false without the element or any of the three. The bars are
    // sized to a row (field width x cell height) and a column (cell width x field height) of the
    // field, their texture repeated, and stand on its left and top edges.
    bool load(pugi::xml_node element);
    void show();
    void hide();
    // Both bars while shown, the horizontal one first.
    void draw();

    void showAt(const gcElement* cell);
    void conceal() { shown = false; }

    const gcFieldLayout* layout;
    bool shown = false;
    std::int32_t fieldWidth = 0, fieldHeight = 0;
    std::int32_t cellWidth = 0, cellHeight = 0;
    ZEM::ZS_POINT shift;
    ZEM::G_SPRITE horizontal;  // HS_ML
    ZEM::G_SPRITE vertical;    // HS_MU

private:
    void sizeBars();

    ZEM::gDispatcher* m_dispatcher;
};
