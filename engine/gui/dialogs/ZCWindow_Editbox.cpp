/*
 * Runs a text entry whose OK button follows the content of the line box. Loading finds the widgets
 * and gives the box its rules; each show empties the box and disables OK. Each mouse release then
 * reads the text again, asks the validation closure and sets OK, hint and colour to match. The
 * widget pointers may be null, so the methods test them before use.
 */
#include "engine/gui/dialogs/ZCWindow_Editbox.h"

#include <algorithm>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"

namespace {
const char* const kTextColor = "text_color";
const char* const kErrorColor = "text_color_error";

}  // namespace

const wchar_t* const ZCWindow_Editbox::REFUSED_CHARACTERS = L" \\*/.-+=_?&^!@#$%(){}[]|><,`~;:";

void ZCWindow_Editbox::onGuiLoaded(const pugi::xml_node&) {
    okButton = ZEM::findWidgetOfKind<ZEM::ZC_GUI_BUTTON5>(gui->root, OK_ID, ZEM::GUI_KIND_BUTTON5);
    cancelButton = ZEM::findWidgetOfKind<ZEM::ZC_GUI_BUTTON5>(gui->root, CANCEL_ID, ZEM::GUI_KIND_BUTTON5);
    lineBox = ZEM::findWidgetOfKind<ZEM::ZC_GUI_LINEBOX>(gui->root, LINE_BOX_ID, ZEM::GUI_KIND_LINEBOX);
    if (lineBox) {
        lineBox->keepFocus = true;
        lineBox->refusedCharacters = REFUSED_CHARACTERS;
    }
    hintLabel = ZEM::findWidgetOfKind<ZEM::ZC_GUI_WLABEL>(gui->root, HINT_ID, ZEM::GUI_KIND_WLABEL);
}

void ZCWindow_Editbox::loadSettings(const pugi::xml_node& element) {
    if (pugi::xml_attribute a = element.attribute(kTextColor)) textColor = parseHex(a.value());
    if (pugi::xml_attribute a = element.attribute(kErrorColor)) errorColor = parseHex(a.value());
}

void ZCWindow_Editbox::onBeforeShow() {
    if (!lineBox) return;
    lineBox->setTextColor(textColor);
    // Emptied before OK is disabled: setOkEnabled(false) shows the hint when it still finds a
    // text, so the other order could open the window with the hint visible.
    lineBox->editText.clear();
    lineBox->caret = 0;
    setOkEnabled(false);
}

void ZCWindow_Editbox::onShown() {
    if (lineBox) lineBox->setFocused(true);
}

ZEM::ZS_GUI_EVENT* ZCWindow_Editbox::onMouseUp(int button) {
    ZEM::ZS_GUI_EVENT* event = ZCWindow::onMouseUp(button);
    if (!lineBox) return event;
    const std::wstring typed = lineBox->text();
    // An empty text disables OK without asking the validation closure, which therefore receives
    // only non-empty texts.
    if (typed.empty()) {
        setOkEnabled(false);
        return event;
    }
    // Without a validation closure, every non-empty text is accepted.
    bool accepted = true;
    if (validationClosure.function) accepted = validationClosure.function(validationClosure.user, typed);
    setOkEnabled(accepted);
    // Back to normal in state and frame alike: a button left in its disabled state ignores input.
    if (cancelButton) cancelButton->setState(ZEM::ZC_GUI_BUTTON5::NORMAL);
    if (validationClosure.function) lineBox->setTextColor(accepted ? textColor : errorColor);
    return event;
}

void ZCWindow_Editbox::setOkEnabled(bool enabled) {
    if (!okButton) return;
    // Hidden first in both cases, so the hint comes back only for a refused text that is not
    // empty.
    if (hintLabel) hintLabel->setVisible(false);
    okButton->setState(enabled ? ZEM::ZC_GUI_BUTTON5::NORMAL : ZEM::ZC_GUI_BUTTON5::DISABLED);
    if (!enabled && hintLabel && !text().empty()) hintLabel->setVisible(true);
}

void ZCWindow_Editbox::onControl(int id) {
    if (id != OK_ID && id != CANCEL_ID) return;
    if (resultClosure.function) resultClosure.function(resultClosure.user, id == OK_ID, text());
    hide(false);
}

void ZCWindow_Editbox::setText(const std::wstring& value) {
    if (!lineBox) return;
    lineBox->setText(value);
    // The box may keep fewer characters than it was given: if 20 are passed and 12 kept, the caret
    // goes to 12.
    lineBox->caret = std::clamp(static_cast<std::int32_t>(value.size()), 0, static_cast<std::int32_t>(lineBox->editText.size()));
}

std::wstring ZCWindow_Editbox::text() const { return lineBox ? lineBox->text() : std::wstring(); }
