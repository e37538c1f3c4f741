#pragma once
// A panel on a nine-part stretchable frame: four corners at their textures' sizes, the edges
// and the middle stretched to the frame's size with their textures repeated, the whole frame
// centred on the widget's position. It takes input like the textured panel (not movable unless
// told), in a hit area of the frame's size centred on the position.
#include <array>
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "engine/gui/widgets/ZCPanelDrag.h"

namespace ZEM {

class ZC_GUI_PANEL9 : public ZC_GUI_OBJECT {
public:
    // The parts, row then column: TX_1_1 is the upper left corner, TX_2_2 the middle.
    enum Part : int { TX_1_1, TX_1_2, TX_1_3, TX_2_1, TX_2_2, TX_2_3, TX_3_1, TX_3_2, TX_3_3, PART_COUNT };

    ZC_GUI_PANEL9(int id, const std::array<std::string, PART_COUNT>& textureNames);
    ~ZC_GUI_PANEL9() override;

    // The nine parts, whatever the visible flag says.
    void draw() override;
    ZS_GUI_EVENT* onRelease() override { return input.release(*this); }
    ZS_GUI_EVENT* onPress() override { return input.press(*this, hitArea); }
    ZS_GUI_EVENT* onMove() override { return input.move(*this, hitArea); }
    // At least the minimum size; laid out again once the parts exist.
    void setSize(int width, int height) override;
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;

    ZCPanelDrag input{false};
    float frameWidth = 0.0f;   // 0 until set: the minimum size then
    float frameHeight = 0.0f;
    float minimumWidth = 0.0f;   // the corners' widths, known once the parts exist
    float minimumHeight = 0.0f;  // the corners' heights
    std::array<ZC_QUAD*, PART_COUNT> parts{};  // made by the first load, each on a transform of its own
    std::array<std::string, PART_COUNT> textureNames;
    ZCHitArea* hitArea = nullptr;
    // The hit area's transform: a child of the widget's with its pivot at half the frame's
    // size, so the area lies over the drawn frame.
    ZS_TRANSFORM3 hitTransform;
    bool created = false;

private:
    void create();
    // Sizes the middle and the edges for the frame's size and anchors every part around the
    // position.
    void layout();
    void sizeHitArea();
};

}  // namespace ZEM
