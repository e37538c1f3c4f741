/*
 * Draws two tiled bars that cross at a cell and moves them in answer to the dispatcher's events.
 * load takes textures from the element and sizes from the layout, so the layout must be loaded
 * before it. The event handlers change just the shown flag and the bar positions, which draw
 * reads. show and hide take and drop the bars' textures and leave the flag alone.
 */
#include "game/puzzle/decoration/gcAmbient_Highlight.h"

#include "engine/core/events/GEEvent.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/decoration/TiledSprite.h"
#include "game/puzzle/field/gcFieldLayout.h"

namespace {

// `self` is the `this` handed to registerHandler below, so the cast back to this class is exact.
void onChanged(void* self, gcElement* cell, GEElement::Type) { static_cast<gcAmbient_Highlight*>(self)->showAt(cell); }
void onHide(void* self) { static_cast<gcAmbient_Highlight*>(self)->conceal(); }

}  // namespace

gcAmbient_Highlight::gcAmbient_Highlight(const gcFieldLayout* layout, ZEM::gDispatcher& dispatcher)
    : layout(layout), m_dispatcher(&dispatcher) {
    // The handlers are in place before the listener joins, so the first event already finds them.
    registerHandler(EVENT_SELECTION_RESETTING, this, &onHide);
    registerHandler(EVENT_FIELD_LEFT, this, &onHide);
    registerHandler(EVENT_SELECTION_CHANGED, this, &onChanged);
    m_dispatcher->addListener(this);
}

// The dispatcher is kept by address and used here once more, so it must outlive this object.
gcAmbient_Highlight::~gcAmbient_Highlight() { m_dispatcher->removeListener(this); }

bool gcAmbient_Highlight::load(pugi::xml_node element) {
    const pugi::xml_attribute v = element.attribute("vertical"), h = element.attribute("horisontal"),
                              s = element.attribute("shift");
    // A new level starts without a highlight: the previous level's cell is not this one's.
    shown = false;
    // shown is already false here, so a failed load leaves the highlight hidden.
    if (!element || !v || !h || !s) return false;
    shift.parse(s.value());
    vertical.setTextureName(v.value());
    horizontal.setTextureName(h.value());
    vertical.setAnchor(ZEM::HS_MU);
    horizontal.setAnchor(ZEM::HS_ML);
    cellWidth = layout->elSize.x;
    cellHeight = layout->elSize.y;
    fieldWidth = layout->fieldSize.x;
    fieldHeight = layout->fieldSize.y;
    sizeBars();
    // Each bar gets one fixed coordinate here; showAt sets the other from the cell.
    horizontal.transform()->position.x = layout->topLeft.x;
    vertical.transform()->position.y = layout->topLeft.y;
    return true;
}

void gcAmbient_Highlight::sizeBars() {
    sizeTiled(horizontal, static_cast<float>(fieldWidth), static_cast<float>(cellHeight));
    sizeTiled(vertical, static_cast<float>(cellWidth), static_cast<float>(fieldHeight));
}

void gcAmbient_Highlight::show() {
    horizontal.acquireTexture();
    vertical.acquireTexture();
    sizeBars();
}

void gcAmbient_Highlight::hide() {
    horizontal.releaseTexture();
    vertical.releaseTexture();
}

void gcAmbient_Highlight::showAt(const gcElement* cell) {
    // Without a cell the bars stay as they were, shown or hidden.
    if (!cell) return;
    shown = true;
    horizontal.transform()->position.y = cell->transform.position.y;
    vertical.transform()->position.x = cell->transform.position.x;
}

void gcAmbient_Highlight::draw() {
    if (!shown) return;
    horizontal.draw();
    vertical.draw();
}
