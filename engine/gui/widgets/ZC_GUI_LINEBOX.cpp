/*
 * Edits and draws a single line held in editText, with caret as an index into it. onPress serves
 * mouse and keyboard alike: a left click settles the focus, and other presses go to edit while the
 * box is focused. Places come from a chain of transforms, from the widget's to inputTransform to
 * caretTransform, which layoutInputArea and applyAlignment set and draw reads. Without a font the
 * background still draws, but there is no text and no editing.
 */
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_LINEBOX::ZC_GUI_LINEBOX(int id, const std::string& background, const std::string& fontTexture,
                               const std::string& fontDescription)
    : ZC_GUI_OBJECT(id), backgroundName(background), fontTextureName(fontTexture),
      fontDescriptionName(fontDescription) {
    kind = GUI_KIND_LINEBOX;
    // These links point at members of this very object, so a copied box would still hang on the
    // transforms of the first.
    inputTransform.parent = transform;
    caretTransform.parent = &inputTransform;
}

ZC_GUI_LINEBOX::~ZC_GUI_LINEBOX() {
    delete inputArea;
    delete font;
    delete background;
}

void ZC_GUI_LINEBOX::create() {
    created = true;
    font = createGuiBitmapFont(fontDescriptionName, fontTextureName, textColor);
    if (font != nullptr) font->setExtraSpacing(letterSpacing);
    background = createGuiQuad(acquireGuiTexture(backgroundName), transform);
    background->setHotSpot(0.0f, 0.0f, HS_MID);
    // A transform of its own: a copy of the widget's would take its scale and rotation twice.
    inputArea = ZCHitArea::rectangle(0.0f, 0.0f, &inputTransform);
    // Gives the zero-sized area its real size; it reads the background and the area, so both must
    // exist by now.
    layoutInputArea();
}

void ZC_GUI_LINEBOX::layoutInputArea() {
    const float width = background->width() - insetLeft - insetRight;
    const float height = background->height() - insetTop - insetBottom;
    inputArea->setSize(width, height);
    // Unequal insets shift the centre by half their difference. On a background 200 wide with
    // insets of 10 left and 4 right, the area is 186 wide and runs from -90 to 96, so its centre
    // is at 3.
    inputTransform.position = {(insetLeft - insetRight) / 2.0f, (insetTop - insetBottom) / 2.0f, 0.0f};
    inputTransform.pivot = {width / 2.0f, height / 2.0f, 0.0f};
    // Runs last because the line's origin depends on the width just set.
    applyAlignment(alignment);
}

void ZC_GUI_LINEBOX::setInsets(float left, float top, float right, float bottom) {
    insetLeft = left;
    insetTop = top;
    insetRight = right;
    insetBottom = bottom;
    if (inputArea != nullptr) layoutInputArea();
}

void ZC_GUI_LINEBOX::applyAlignment(int hotSpot) {
    if (font == nullptr || hotSpot < 0 || hotSpot > 8) return;
    const float halfWidth = inputWidth() / 2.0f;
    const float margin = static_cast<float>(font->fixedValue()) / 2.0f;
    float x = 0.0f;
    // Hot spots count along rows of three, so the remainder is the column and the row is dropped:
    // 0, 3 and 6 all become ALIGN_LEFT.
    switch (hotSpot % 3) {
    case 0:
        // For an area 186 wide and a fixed value of 10, x is 5 - 93 = -88; the right column
        // mirrors it at 88.
        x = margin - halfWidth;
        alignment = ALIGN_LEFT;
        break;
    case 2:
        // As far inside the right edge as the left column is inside the left one.
        x = halfWidth - margin;
        alignment = ALIGN_RIGHT;
        break;
    default:
        alignment = ALIGN_CENTRE;
        break;
    }
    caretTransform.position = {x, 0.0f, 0.0f};
}

void ZC_GUI_LINEBOX::setText(const std::wstring& value) {
    if (font == nullptr || inputArea == nullptr) return;
    if (static_cast<std::uint32_t>(value.size()) > characterLimit) return;
    const int width = font->measureLine(value.c_str());
    if (static_cast<float>(width) > inputWidth() || width > pixelLimit) return;
    editText = value;
    // An index kept from a longer text could lie past the end of the new one.
    caret = 0;
}

void ZC_GUI_LINEBOX::setTextColor(std::uint32_t argb) {
    textColor = argb;
    if (font != nullptr) font->quad()->setColor(argb);
}

ZS_GUI_EVENT* ZC_GUI_LINEBOX::update() {
    if (!focused) {
        // The timer stands still while unfocused, so after a click the hidden caret appears when
        // the rest of the period has run out, or at the next key.
        caretVisible = false;
        return nullptr;
    }
    blinkTimer -= gAppCallbacks.frameDelta;
    if (!(blinkTimer > 0.0f)) {
        blinkTimer = blinkTime;
        caretVisible = !caretVisible;
    }
    return nullptr;
}

void ZC_GUI_LINEBOX::draw() {
    if (!created) return;
    background->draw();
    if (font == nullptr) return;
    ZC_QUAD* glyphs = font->quad();
    if (glyphs->transform == nullptr) glyphs->setTransform(nullptr);
    // The glyphs are placed in the world form of the line's origin (a world form has no
    // parent of its own).
    ZS_TRANSFORM3 origin;
    caretTransform.toWorld(origin);
    origin.parent = nullptr;
    // origin lives only in this call, so the glyphs' old parent must be put back before returning
    // or they would keep a dangling pointer. The font's alignment is restored along with it.
    ZS_TRANSFORM3* const savedParent = glyphs->transform->parent;
    const int savedAlignment = font->alignment();
    glyphs->transform->parent = &origin;
    font->setAlignment(alignment);

    const float spacing = static_cast<float>(font->extraSpacing());
    const float y = -insetBottom;
    float pen = static_cast<float>(font->lineOffsetX(editText.c_str()));
    for (std::size_t i = 0; i < editText.size(); ++i) {
        // The caret does not advance the pen, so the text stays still while it blinks.
        if (caretVisible && static_cast<std::int32_t>(i) == caret) font->drawGlyph(L'|', pen - 2.0f, y);
        pen += static_cast<float>(font->drawGlyph(static_cast<unsigned>(editText[i]), pen, y)) + spacing;
    }
    // The loop stops before the position after the last character, so a caret there, or in an
    // empty text, is drawn here.
    if (caretVisible && caret >= static_cast<std::int32_t>(editText.size())) font->drawGlyph(L'|', pen - 2.0f, y);

    font->setAlignment(savedAlignment);
    glyphs->transform->parent = savedParent;
}

bool ZC_GUI_LINEBOX::edit(int key, wchar_t typed) {
    const std::int32_t length = static_cast<std::int32_t>(editText.size());
    switch (key) {
    case KEY_BACK:
        // With the caret at 3 in "abcd" this erases index 2, leaving "abd" and the caret at 2.
        if (caret > 0 && caret <= length) {
            editText.erase(static_cast<std::size_t>(caret - 1), 1);
            --caret;
        }
        return false;
    case KEY_LEFT:
        if (caret > 0) --caret;
        return false;
    case KEY_RIGHT:
        if (caret < length) ++caret;
        return false;
    case KEY_DELETE:
        if (caret >= 0 && caret < length) editText.erase(static_cast<std::size_t>(caret), 1);
        return false;
    default:
        break;
    }
    // Keys that type no character arrive as 0 and end here.
    if (typed == 0 || typed == KEY_TAB) return false;
    if (static_cast<std::uint32_t>(editText.size()) >= characterLimit) return false;
    const int width = font->measureLine(editText.c_str());
    if (width >= pixelLimit || isControlKey(key)) return false;
    if (refusedCharacters.find(typed) != std::wstring::npos) return false;
    // Counts the new character twice, so space for one more is left over. With a text 100 wide, an
    // advance of 8 and a spacing of 1, room is 118 and the area must be wider than that. setText
    // has no such reserve and accepts a text that fills the area.
    const float room = static_cast<float>(width) +
                       2.0f * static_cast<float>(font->glyphAdvance(static_cast<unsigned>(typed)) + font->extraSpacing());
    if (!(inputWidth() > room) || caret < 0 || caret > length) return false;
    editText.insert(static_cast<std::size_t>(caret), 1, typed);
    ++caret;
    return true;
}

ZS_GUI_EVENT* ZC_GUI_LINEBOX::onPress() {
    clearEvent();
    if (leftButtonIs(KEY_PRESSED) && !keepFocus) {
        focused = inputArea != nullptr && inputArea->contains(cursorX, cursorY);
        if (focused) event.code = GUI_EVENT_PRESS;
    } else if (focused && gGuiInput != nullptr && font != nullptr) {
        // edit uses the font unchecked, hence the test for it in this branch.
        const int key = gGuiInput->lastKey;
        if (key != 0) {
            // Any key restarts the blink, so the caret stays visible for a full period while the
            // user types or moves it.
            blinkTimer = blinkTime;
            caretVisible = true;
        }
        // Only an insertion counts as a change; erasing alters the text without setting a code.
        if (edit(key, gGuiInput->typedText[0])) event.code = GUI_EVENT_CHANGED;
    }
    return reported();
}

void ZC_GUI_LINEBOX::loadResources() {
    if (!created) {
        create();
    } else {
        rebindGuiTexture(background, backgroundName);
        // Later loads keep the font object, and with it the text colour and spacing already set.
        if (font != nullptr) rebindGuiTexture(font->quad(), fontTextureName);
    }
    onAlphaChanged(alpha);
}

void ZC_GUI_LINEBOX::unloadResources() {
    unbindGuiTexture(background);
    if (font != nullptr) unbindGuiTexture(font->quad());
}

void ZC_GUI_LINEBOX::onAlphaChanged(float value) {
    applyAlphaByte(background, value);
    if (font != nullptr) applyAlphaByte(font->quad(), value);
}

}  // namespace ZEM
