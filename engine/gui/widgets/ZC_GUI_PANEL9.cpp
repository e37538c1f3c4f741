/*
 * Builds a frame from nine quads around a middle part that takes up whatever the corners leave
 * free. The first load creates the quads, derives the minimum size from the corners and then lays
 * everything out; a later size change only repeats the layout. The frame size is shared by the
 * layout and the hit area, so both are updated whenever it changes.
 */
#include "engine/gui/widgets/ZC_GUI_PANEL9.h"

#include <algorithm>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

namespace {

// Texture addressing of each part: corners clamp, the top and bottom edges repeat along u, the
// side edges along v, the middle along both.
constexpr std::uint32_t kWrapU = 1u << RF_ADDRESS_SHIFT, kWrapV = 2u << RF_ADDRESS_SHIFT,
                        kWrapBoth = 3u << RF_ADDRESS_SHIFT;
// Indexed by Part, so the order has to match the enum.
constexpr std::uint32_t kAddressing[ZC_GUI_PANEL9::PART_COUNT] = {0, kWrapU, 0, kWrapV, kWrapBoth, kWrapV, 0, kWrapU, 0};

}  // namespace

ZC_GUI_PANEL9::ZC_GUI_PANEL9(int id, const std::array<std::string, PART_COUNT>& names)
    : ZC_GUI_OBJECT(id), textureNames(names) {
    kind = GUI_KIND_PANEL9;
    hitTransform.parent = transform;
}

ZC_GUI_PANEL9::~ZC_GUI_PANEL9() {
    for (ZC_QUAD* part : parts) delete part;
    delete hitArea;
}

void ZC_GUI_PANEL9::create() {
    for (int i = 0; i < PART_COUNT; ++i) {
        ZC_QUAD* part = createGuiQuad(acquireGuiTexture(textureNames[i]), nullptr);
        part->transform->parent = transform;
        // Clears the old addressing bits first, since a plain OR could mix two modes.
        part->flags = (part->flags & ~static_cast<std::uint32_t>(RF_ADDRESS_MASK)) | kAddressing[i];
        parts[i] = part;
    }
    minimumWidth = parts[TX_1_1]->width() + parts[TX_1_3]->width();
    minimumHeight = parts[TX_1_1]->height() + parts[TX_3_1]->height();
    if (frameWidth == 0.0f) frameWidth = minimumWidth;
    if (frameHeight == 0.0f) frameHeight = minimumHeight;
    // A size set before the load could not be checked against the corners, so it is raised here.
    // With corners 16 wide, a width of 10 becomes 32; less would give the middle a negative width.
    frameWidth = std::max(frameWidth, minimumWidth);
    frameHeight = std::max(frameHeight, minimumHeight);
    hitArea = ZCHitArea::rectangle(frameWidth, frameHeight, &hitTransform);
    sizeHitArea();
    created = true;
    layout();
}

// Needs all nine parts. A 100 by 80 frame with 16 by 16 corners leaves a middle of 68 by 48.
// Corners are never resized and each edge changes along one axis only, so repeated calls do not
// add up.
void ZC_GUI_PANEL9::layout() {
    const float mw = frameWidth - parts[TX_1_1]->width() - parts[TX_1_3]->width();
    const float mh = frameHeight - parts[TX_1_1]->height() - parts[TX_3_1]->height();
    parts[TX_2_2]->setSize(mw, mh);
    parts[TX_1_2]->setSize(mw, parts[TX_1_2]->height());
    parts[TX_3_2]->setSize(mw, parts[TX_3_2]->height());
    parts[TX_2_1]->setSize(parts[TX_2_1]->width(), mh);
    parts[TX_2_3]->setSize(parts[TX_2_3]->width(), mh);
    for (Part p : {TX_1_2, TX_2_1, TX_2_2, TX_2_3, TX_3_2}) parts[p]->tileTexCoords();
    // Each border part adjoins the middle, which is centred on the position.
    const struct {
        Part part;
        int hotSpot;
        float x, y;
    } anchors[] = {
        {TX_2_2, HS_MID, 0, 0},           {TX_1_1, HS_DR, mw / 2, mh / 2},  {TX_1_2, HS_MD, 0, mh / 2},
        {TX_1_3, HS_DL, -mw / 2, mh / 2}, {TX_2_1, HS_MR, mw / 2, 0},       {TX_2_3, HS_ML, -mw / 2, 0},
        {TX_3_1, HS_UR, mw / 2, -mh / 2}, {TX_3_2, HS_MU, 0, -mh / 2},      {TX_3_3, HS_UL, -mw / 2, -mh / 2},
    };
    // An anchor offset moves the part the opposite way: (34, 24) on the upper left corner's lower
    // right point puts that point at (-34, -24), the middle's own corner.
    for (const auto& a : anchors) parts[a.part]->setHotSpot(a.x, a.y, a.hotSpot);
}

void ZC_GUI_PANEL9::sizeHitArea() {
    if (hitArea == nullptr) return;
    hitArea->setSize(frameWidth, frameHeight);
    hitTransform.pivot = {frameWidth / 2.0f, frameHeight / 2.0f, 0.0f};
}

void ZC_GUI_PANEL9::setSize(int width, int height) {
    frameWidth = std::max(minimumWidth, static_cast<float>(width));
    frameHeight = std::max(minimumHeight, static_cast<float>(height));
    // Before the first load there are no parts to lay out; the size is kept for create().
    if (created) layout();
    sizeHitArea();
}

void ZC_GUI_PANEL9::draw() {
    if (!created) return;
    for (ZC_QUAD* part : parts) part->draw();
}

void ZC_GUI_PANEL9::loadResources() {
    if (!created)
        create();
    else
        for (int i = 0; i < PART_COUNT; ++i) rebindGuiTexture(parts[i], textureNames[i]);
    onAlphaChanged(alpha);
}

void ZC_GUI_PANEL9::unloadResources() {
    if (!created) return;
    for (ZC_QUAD* part : parts) unbindGuiTexture(part);
}

void ZC_GUI_PANEL9::onAlphaChanged(float value) {
    for (ZC_QUAD* part : parts) applyAlphaByte(part, value);
}

}  // namespace ZEM
