#pragma once
// A textured rectangle at its texture's size (or a size set later), centred on its position,
// that reports hover, leave, press, click and, when movable, drag (see ZCPanelDrag).
#include <string>

#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "engine/gui/widgets/ZCPanelDrag.h"

namespace ZEM {

class ZC_GUI_PANEL : public ZC_GUI_OBJECT {
public:
    ZC_GUI_PANEL(int id, const std::string& textureName);
    ~ZC_GUI_PANEL() override;

    void draw() override;
    ZS_GUI_EVENT* onRelease() override { return input.release(*this); }
    ZS_GUI_EVENT* onPress() override { return input.press(*this, hitArea); }
    ZS_GUI_EVENT* onMove() override { return input.move(*this, hitArea); }
    // The quad and the hit area take the size; a size set before the first load gives way to
    // the texture's.
    void setSize(int width, int height) override;
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;

    ZCPanelDrag input{true};  // movable, the drag closure, hovering, dragging, the grab
    std::string textureName;
    float panelWidth = 0.0f;
    float panelHeight = 0.0f;
    ZC_QUAD* quad = nullptr;        // made by the first load
    ZCHitArea* hitArea = nullptr;   // the quad's rectangle on the panel's transform
    bool created = false;
};

}  // namespace ZEM
