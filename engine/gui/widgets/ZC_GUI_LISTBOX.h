#pragma once
// Rows of wide text over a background panel, one of them selected and drawn over a bar. A left
// press on a row selects it (a press below the last row selects the last one); while the
// cursor is over the list, releasing the up or down arrow moves the selection. The panel gives
// the list its size, and the shown rows share its height, unless a row picture gives the
// rows its own height. Texts are drawn as they stand, never read as formats.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/graphics/fonts/ZCBitmapFont.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "engine/gui/widgets/ZC_GUI_PANEL.h"

namespace ZEM {

class ZC_GUI_LISTBOX : public ZC_GUI_OBJECT {
public:
    // Windows key numbers of the arrows.
    static constexpr int KEY_UP = 38, KEY_DOWN = 40;
    static constexpr std::uint32_t UNLIMITED_ROWS = 0xffffffffu;
    // Rows drawn for a row picture given with a count of 0.
    static constexpr std::int32_t ALL_ROWS = 99999;

    ZC_GUI_LISTBOX(int id, const std::string& selectionName, const std::string& panelName,
                   const std::string& scrollName, const std::string& fontTextureName,
                   const std::string& fontDescriptionName, float buttonDistance);
    ~ZC_GUI_LISTBOX() override;

    // The panel, the rows' backgrounds, the bar and the texts, whatever the list's visible flag
    // says (the panel's own flag hides the panel); nothing before the first load.
    void draw() override;
    // Arrow keys move the selection; nothing is reported.
    ZS_GUI_EVENT* onRelease() override;
    // A left press picks a row.
    ZS_GUI_EVENT* onPress() override;
    // The list is focused while the cursor is over it; nothing is reported.
    ZS_GUI_EVENT* onMove() override;
    // Once loaded: the hit area, the panel, the rows' height and the bars' width.
    void setSize(int width, int height) override;
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;

    // Appends a row from UTF-8 while there are fewer rows than the limit.
    void addRow(const std::string& utf8);
    // The selected row's text; null when no row is selected (below 0 or past the rows).
    const std::wstring* selectedText() const;
    // The first row's text, empty without rows.
    std::wstring firstText() const;
    // Selects the last row equal to `text`; the selection stays when there is none.
    void selectText(const std::wstring& text);
    // Rows that share the panel's height, and rows drawn.
    void setShownRows(unsigned rows);
    // One colour for every row, the selected one included.
    void setColors(std::uint32_t argb);
    // A picture behind every row, whose height becomes the rows' height once loaded, and the
    // number of rows drawn (0: all).
    void setRowTexture(const std::string& name, int count);

    std::string rowTextureName;
    std::string selectionName;
    std::string fontTextureName;
    std::string scrollName;  // kept, not drawn
    std::string panelName;
    std::string fontDescriptionName;
    ZCHitArea* hitArea = nullptr;  // the panel's rectangle on the panel's transform, once loaded
    bool created = false;
    std::uint32_t rowLimit = UNLIMITED_ROWS;
    std::int32_t shownRows = 3;
    std::int32_t selected = 0;  // -1: none
    std::int32_t leftPaddingDivisor = 20;  // the texts start this fraction of the width inside
    std::int32_t rowHeight = 0;
    ZC_GUI_PANEL* panel;  // owned, outside the children: id 1, not movable
    ZCBitmapFont* font = nullptr;
    std::uint32_t textColor = 0xff000000u;
    std::uint32_t selectedTextColor = 0xff000000u;
    ZC_QUAD* selectionBar = nullptr;  // on a transform of its own, a child of the list's
    ZC_QUAD* rowBackground = nullptr; // likewise; only with a row picture
    float buttonDistance;             // kept, not used
    std::vector<std::wstring> rows;
    std::int32_t leftMargin = 0;
    std::int32_t upperMargin = 0;

private:
    void create();
    // The glyphs in `argb`, their alpha scaled by the list's.
    void colorGlyphs(std::uint32_t argb);
    ZS_TRANSFORM3 m_selectionTransform;
    ZS_TRANSFORM3 m_rowTransform;
};

}  // namespace ZEM
