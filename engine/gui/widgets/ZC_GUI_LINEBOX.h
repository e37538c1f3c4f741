#pragma once
// A one-line text input over a background picture, drawn with a bitmap font and a blinking
// caret. A left click inside its input area (the background less its insets) focuses it and a
// click outside takes the focus away, unless its holder keeps the focus on it. While focused,
// every key press that reaches it edits the text: Backspace, Delete and the left and right
// arrows move the caret or erase, and any other key inserts the character the keyboard typed
// at the caret, within the box's character and pixel limits and unless it is refused.
#include <cstdint>
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/graphics/fonts/ZCBitmapFont.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_GUI_LINEBOX : public ZC_GUI_OBJECT {
public:
    // Windows key numbers of the editing keys.
    static constexpr int KEY_BACK = 8, KEY_TAB = 9, KEY_LEFT = 37, KEY_RIGHT = 39, KEY_DELETE = 46;
    static constexpr std::uint32_t UNLIMITED_CHARACTERS = 0xffffffffu;
    static constexpr std::int32_t UNLIMITED_PIXELS = 2147483647;
    // Caret alignments: the middle row of hot spots.
    static constexpr int ALIGN_LEFT = 3, ALIGN_CENTRE = 4, ALIGN_RIGHT = 5;

    ZC_GUI_LINEBOX(int id, const std::string& backgroundName, const std::string& fontTextureName,
                   const std::string& fontDescriptionName);
    ~ZC_GUI_LINEBOX() override;

    // Blinks the caret while focused and hides it while not.
    ZS_GUI_EVENT* update() override;
    // The background, then the text and the caret, whatever the visible flag says; nothing
    // before the first load.
    void draw() override;
    // Focus by a left click; editing by keys.
    ZS_GUI_EVENT* onPress() override;
    // The first load makes the font, the background and the input area; later loads only take
    // the textures again.
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;

    // Takes `text` only when the box is loaded and it fits the limits and the input area; the
    // caret then goes to its start. Otherwise nothing changes.
    void setText(const std::wstring& text);
    std::wstring text() const { return editText; }
    // The input area's insets from the background's edges; laid out again once loaded.
    void setInsets(float left, float top, float right, float bottom);
    // Places the start of the text line for the column of `hotSpot` (0 to 8): left, centre or
    // right. Nothing without a font.
    void applyAlignment(int hotSpot);
    // The text colour, for the glyphs too once the font exists.
    void setTextColor(std::uint32_t argb);

    float insetLeft = 4.0f, insetTop = 4.0f, insetRight = 4.0f, insetBottom = 4.0f;
    std::int32_t letterSpacing = 0;  // added to every advance; copied into the font when it is made
    std::wstring editText;           // the text; the description's TEXT until the user edits it
    std::wstring refusedCharacters;  // typed characters that never go in
    ZCHitArea* inputArea = nullptr;  // made by the first load
    ZCBitmapFont* font = nullptr;    // made by the first load when the description is found
    ZC_QUAD* background = nullptr;   // made by the first load, on the widget's transform
    std::string backgroundName;
    std::string fontTextureName;
    std::string fontDescriptionName;
    std::uint32_t textColor = 0xffffffffu;
    // The input area's place: a child of the widget's transform at the insets' offset, its
    // pivot at half the area, so the area is the background less the insets.
    ZS_TRANSFORM3 inputTransform;
    // The origin of the text line, a child of the input area's transform.
    ZS_TRANSFORM3 caretTransform;
    int alignment = ALIGN_LEFT;
    std::int32_t caret = 0;  // the index of the character the caret stands before
    std::uint32_t characterLimit = UNLIMITED_CHARACTERS;
    std::int32_t pixelLimit = UNLIMITED_PIXELS;
    bool caretVisible = true;
    bool keepFocus = false;  // a click no longer changes the focus (the text dialog sets it)
    float blinkTime = 0.5f;
    float blinkTimer = 0.5f;
    bool created = false;

private:
    void create();
    void layoutInputArea();
    // The key of the current press, and what it typed; true when the text grew.
    bool edit(int key, wchar_t typed);
    float inputWidth() const { return inputArea != nullptr ? inputArea->first : 0.0f; }
};

}  // namespace ZEM
