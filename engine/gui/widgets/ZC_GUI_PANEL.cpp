/*
 * Draws one textured quad centred on the widget and keeps a hit area of the same size on the same
 * transform. The first load creates both and takes the size from the texture; later loads only
 * bind the texture again, so a size set in between stands.
 */
#include "engine/gui/widgets/ZC_GUI_PANEL.h"

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_PANEL::ZC_GUI_PANEL(int id, const std::string& name) : ZC_GUI_OBJECT(id), textureName(name) {
    kind = GUI_KIND_PANEL;
}

ZC_GUI_PANEL::~ZC_GUI_PANEL() {
    delete quad;
    delete hitArea;
}

void ZC_GUI_PANEL::draw() {
    if (visible && quad != nullptr) quad->draw();
}

void ZC_GUI_PANEL::setSize(int width, int height) {
    panelWidth = static_cast<float>(width);
    panelHeight = static_cast<float>(height);
    if (quad != nullptr) {
        quad->setSize(panelWidth, panelHeight);
        quad->setHotSpot(0.0f, 0.0f, HS_MID);
    }
    // The hit area has to follow the quad's size, or the cursor would be tested against the old
    // rectangle.
    if (hitArea != nullptr) hitArea->setSize(panelWidth, panelHeight);
}

void ZC_GUI_PANEL::loadResources() {
    if (!created) {
        quad = createGuiQuad(acquireGuiTexture(textureName), transform);
        quad->setHotSpot(0.0f, 0.0f, HS_MID);
        panelWidth = quad->width();
        panelHeight = quad->height();
        hitArea = ZCHitArea::rectangle(panelWidth, panelHeight, transform);
        created = true;
    } else {
        rebindGuiTexture(quad, textureName);
    }
    onAlphaChanged(alpha);
}

void ZC_GUI_PANEL::unloadResources() { unbindGuiTexture(quad); }

void ZC_GUI_PANEL::onAlphaChanged(float value) { applyAlphaByte(quad, value); }

}  // namespace ZEM
