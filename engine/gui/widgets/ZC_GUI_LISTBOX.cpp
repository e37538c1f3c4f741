/*
 * Shows text rows on a panel and keeps track of which one is selected. Drawing and presses both
 * count rows from the panel's top edge in steps of rowHeight, so a change to that arithmetic in
 * one has to be made in the other. The panel loads before the list builds its own quads, because
 * its size decides the row height and the hit area. The cursor test sets the focus, and the arrow
 * keys move the selection only while that focus holds.
 */
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/drawables/DescriptionNumbers.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

namespace {

bool keyReleased(int key) { return gGuiInput != nullptr && gGuiInput->keys[key] == KEY_RELEASED; }

// The height each of `rows` rows gets from `height`; 0 for no rows.
std::int32_t shareOf(float height, std::int32_t rows) {
    return rows > 0 ? static_cast<std::int32_t>(height) / rows : 0;
}

}  // namespace

// The panel gets the list as its parent but is not added to the list's children here, so the list
// itself forwards loading, drawing, alpha and size to it. The bars' transforms hang on the list's
// transform, which makes row positions relative to the list.
ZC_GUI_LISTBOX::ZC_GUI_LISTBOX(int id, const std::string& selection, const std::string& panelTexture,
                               const std::string& scroll, const std::string& fontTexture,
                               const std::string& fontDescription, float distance)
    : ZC_GUI_OBJECT(id), selectionName(selection), fontTextureName(fontTexture), scrollName(scroll),
      panelName(panelTexture), fontDescriptionName(fontDescription), panel(new ZC_GUI_PANEL(1, panelTexture)),
      buttonDistance(distance) {
    kind = GUI_KIND_LISTBOX;
    panel->input.movable = false;
    panel->parent = this;
    panel->transform->parent = transform;
    m_selectionTransform.parent = transform;
    m_rowTransform.parent = transform;
}

ZC_GUI_LISTBOX::~ZC_GUI_LISTBOX() {
    delete hitArea;
    delete panel;
    delete font;
    delete selectionBar;
    delete rowBackground;
}

// Needs the panel loaded first: without its quad there is no height to share and no size for the
// hit area.
void ZC_GUI_LISTBOX::create() {
    created = true;
    const float panelHeight = panel->quad != nullptr ? panel->quad->height() : 0.0f;
    rowHeight = shareOf(panelHeight, shownRows);
    font = createGuiBitmapFont(fontDescriptionName, fontTextureName, textColor);
    if (rowBackground == nullptr && !rowTextureName.empty()) {
        rowBackground = createGuiQuad(acquireGuiTexture(rowTextureName), &m_rowTransform);
        rowBackground->setHotSpot(0.0f, 0.0f, HS_MID);
        // The picture's height replaces the share. With ALL_ROWS this is what makes rows visible:
        // a panel 300 high shared by 99999 rows gives 0 in integer division, and rows of height 0
        // are not drawn.
        rowHeight = static_cast<std::int32_t>(rowBackground->height());
    }
    selectionBar = createGuiQuad(acquireGuiTexture(selectionName), &m_selectionTransform);
    selectionBar->setHotSpot(0.0f, 0.0f, HS_MID);
    hitArea = ZCHitArea::rectangle(panel->panelWidth, panel->panelHeight, panel->transform);
}

void ZC_GUI_LISTBOX::loadResources() {
    panel->loadResources();
    for (std::size_t i = 0; i < panel->children.size(); ++i) panel->children[i]->loadTree();
    if (!created) {
        create();
    } else {
        rebindGuiTexture(selectionBar, selectionName);
        rebindGuiTexture(rowBackground, rowTextureName);
        if (font != nullptr) rebindGuiTexture(font->quad(), fontTextureName);
    }
    onAlphaChanged(alpha);
}

void ZC_GUI_LISTBOX::unloadResources() {
    unbindGuiTexture(selectionBar);
    unbindGuiTexture(rowBackground);
    if (font != nullptr) unbindGuiTexture(font->quad());
    panel->unloadTree();
}

void ZC_GUI_LISTBOX::onAlphaChanged(float value) {
    applyAlphaByte(rowBackground, value);
    applyAlphaByte(selectionBar, value);
    if (font != nullptr) applyAlphaByte(font->quad(), value);
    panel->setAlpha(value);
}

void ZC_GUI_LISTBOX::colorGlyphs(std::uint32_t argb) {
    // Scales the colour's own alpha by the list's: 0x80 in argb and 128 from alphaByte give 128 *
    // 128 / 255 = 64.
    const std::uint32_t a = (argb >> 24) * alphaByte(alpha) / 255u;
    font->quad()->setColor((argb & 0x00ffffffu) | (a << 24));
}

void ZC_GUI_LISTBOX::draw() {
    if (!created) return;
    panel->draw();
    const int w = static_cast<int>(panel->panelWidth);
    const int h = static_cast<int>(panel->panelHeight);
    ZS_TRANSFORM3 world;
    panel->transform->toWorld(world);
    float x0 = world.position.x;
    float y0 = world.position.y;
    if (font != nullptr) {
        // Moves from the panel's centre to the first text's place. With w 200, h 90, a divisor of
        // 20, rows 30 high and a line height of 16, the texts start 90 left of the centre and the
        // first one 38 above it, which is 8 above the middle of row 0. The divisor must not be 0.
        x0 -= static_cast<float>(w / 2 - w / leftPaddingDivisor);
        y0 -= static_cast<float>(h / 2 - rowHeight / 2 + font->lineHeight() / 2);
    }
    const std::int64_t count = static_cast<std::int64_t>(std::min<std::size_t>(rows.size(), 0x7fffffff));
    const std::int64_t height = rowHeight;
    // A row height of 0 leaves nothing to draw, neither rows nor bar. The 64-bit types keep row
    // index times height from overflowing when shownRows is huge.
    const std::int64_t drawn = height > 0 ? std::min<std::int64_t>(count, shownRows) : 0;
    // The middle of row i relative to the panel's centre: h 90 and rows 30 high give -30, 0 and
    // 30.
    auto rowY = [&](std::int64_t i) { return static_cast<float>(i * height - h / 2 + height / 2); };
    // Rows do not overlap, so the rows' backgrounds, the bar and the texts go in three passes,
    // one batch each, rather than switching pictures row by row.
    for (std::int64_t i = 0; i < drawn && rowBackground != nullptr; ++i) {
        m_rowTransform.position = {0.0f, rowY(i), 0.0f};
        rowBackground->draw();
    }
    if (selected >= 0 && selected < drawn) {
        m_selectionTransform.position = {0.0f, rowY(selected), 0.0f};
        selectionBar->draw();
    }
    for (std::int64_t i = 0; i < drawn && font != nullptr; ++i) {
        // The same font quad draws all the texts, so the colour has to be set again before each
        // one.
        colorGlyphs(i == selected ? selectedTextColor : textColor);
        // The place is cut to whole pixels before the margin is added, and widened first so that
        // the sum cannot overflow.
        font->drawText(static_cast<float>(static_cast<std::int64_t>(desc::truncateToInt(x0)) + leftMargin),
                       static_cast<float>(static_cast<std::int64_t>(desc::truncateToInt(static_cast<float>(i * height) + y0)) +
                                          upperMargin),
                       rows[static_cast<std::size_t>(i)].c_str());
    }
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::onMove() {
    focused = hitArea != nullptr && hitArea->contains(cursorX, cursorY);
    return nullptr;
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::onPress() {
    clearEvent();
    onMove();  // the focus as the press's place says, whatever the last move walk reached
    if (!focused || !leftButtonIs(KEY_PRESSED) || hitArea == nullptr || !hitArea->contains(cursorX, cursorY))
        return nullptr;
    // Without a row height there is no row under the cursor: the press lands, nothing is picked.
    if (rowHeight > 0) {
        ZS_TRANSFORM3 world;
        transform->toWorld(world);
        const int h = static_cast<int>(panel->panelHeight);
        // Distance from the panel's top edge, with the same integer h / 2 as in draw(). For h 90,
        // rows 30 high, the list at y 100 and the cursor at 120 it is 65, so row 2. The range is
        // checked on the double, so only a valid row number is ever cast.
        const double offset = static_cast<double>(cursorY) - world.position.y + static_cast<double>(h / 2);
        const double row = std::floor(offset / rowHeight);
        // Any place that is no row (past the last, or before the first) picks the last row.
        selected = row >= 0.0 && row < static_cast<double>(rows.size()) ? static_cast<std::int32_t>(row)
                                                                        : static_cast<std::int32_t>(rows.size()) - 1;
    }
    return report(GUI_EVENT_PRESS);
}

ZS_GUI_EVENT* ZC_GUI_LISTBOX::onRelease() {
    if (!focused) return nullptr;
    // The selection stops at both ends instead of wrapping. Without rows `last` is -1, so the down
    // arrow leaves -1, which means none. If both arrows are released together, down wins.
    const std::int32_t last = static_cast<std::int32_t>(rows.size()) - 1;
    if (keyReleased(KEY_DOWN)) {
        selected = selected + 1 > last ? last : selected + 1;
    } else if (keyReleased(KEY_UP)) {
        selected = selected - 1 < 0 ? 0 : selected - 1;
    }
    return nullptr;
}

void ZC_GUI_LISTBOX::setSize(int width, int height) {
    if (!created) return;
    hitArea->setSize(static_cast<float>(width), static_cast<float>(height));
    rowHeight = shareOf(static_cast<float>(height), shownRows);
    panel->setSize(width, height);
    if (font == nullptr) return;
    for (ZC_QUAD* bar : {selectionBar, rowBackground}) {
        if (bar == nullptr) continue;
        bar->setSize(static_cast<float>(width), bar->height());
        bar->setHotSpot(0.0f, 0.0f, HS_MID);
    }
}

void ZC_GUI_LISTBOX::addRow(const std::string& utf8) {
    if (rows.size() < rowLimit) rows.push_back(utf8ToWide(utf8));
}

const std::wstring* ZC_GUI_LISTBOX::selectedText() const {
    if (selected < 0 || static_cast<std::size_t>(selected) >= rows.size()) return nullptr;
    // Points into `rows`, so adding a row can leave the pointer dangling; copy the text to keep
    // it.
    return &rows[static_cast<std::size_t>(selected)];
}

std::wstring ZC_GUI_LISTBOX::firstText() const { return rows.empty() ? std::wstring() : rows.front(); }

void ZC_GUI_LISTBOX::selectText(const std::wstring& text) {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text) selected = static_cast<std::int32_t>(i);
}

void ZC_GUI_LISTBOX::setShownRows(unsigned count) {
    shownRows = count > 0x7fffffffu ? 0x7fffffff : static_cast<std::int32_t>(count);
    // Before the panel has a quad this gives 0, and create() works the height out at the first
    // load.
    rowHeight = shareOf(panel->quad != nullptr ? panel->quad->height() : 0.0f, shownRows);
}

void ZC_GUI_LISTBOX::setColors(std::uint32_t argb) {
    textColor = argb;
    selectedTextColor = argb;
    if (font != nullptr) font->quad()->setColor(argb);
}

// Only create() builds the picture's quad, so the name has to be set before the first load for the
// picture to appear.
void ZC_GUI_LISTBOX::setRowTexture(const std::string& name, int count) {
    rowTextureName = name;
    shownRows = count == 0 ? ALL_ROWS : count;
}

}  // namespace ZEM
