#pragma once
// A one-line text entry with OK and cancel (_type "G_WINDOW_EDITBOX"), used for profile names.
// Its look comes from its window file; the class fixes the roles of the widget ids: 2 the line
// box, 3 OK, 4 cancel, 5 a hint label shown when the text is refused. The settings element
// gives the text colours:
//   <settings text_color="FFFFFFFF" text_color_error="FFFF0000"/>
// The box keeps the focus while the window shows and refuses space and punctuation. After every
// release over the window the text is checked by the validation closure: OK is enabled only for
// a non-empty text it accepts; a refused text turns the error colour and shows the hint. OK and
// cancel hand (accepted, text) to the result closure and hide the window.
#include <cstdint>
#include <string>

#include "engine/core/events/Closure.h"
#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
class ZC_GUI_BUTTON5;
class ZC_GUI_LINEBOX;
class ZC_GUI_WLABEL;
}  // namespace ZEM

class ZCWindow_Editbox : public ZCWindow {
public:
    static constexpr int LINE_BOX_ID = 2, OK_ID = 3, CANCEL_ID = 4, HINT_ID = 5;
    // The characters a name may not hold.
    static const wchar_t* const REFUSED_CHARACTERS;

    ~ZCWindow_Editbox() override = default;

    // The base release, then the text check.
    ZEM::ZS_GUI_EVENT* onMouseUp(int button) override;
    // Finds the widgets; the line box keeps the focus and refuses REFUSED_CHARACTERS.
    void onGuiLoaded(const pugi::xml_node& element) override;
    // "text_color" and "text_color_error", hexadecimal; an absent one keeps its default.
    void loadSettings(const pugi::xml_node& element) override;
    // An empty text in the text colour, and OK disabled.
    void onBeforeShow() override;
    // Typing goes to the box at once.
    void onShown() override;
    // OK accepts and cancel refuses: the result closure hears it with the text, then the window
    // hides. Other ids do nothing.
    void onControl(int id) override;

    // Through the box's own setter (within its limits), the caret at the end.
    void setText(const std::wstring& text);
    // The box's text; empty without a box.
    std::wstring text() const;
    // OK in its normal (enabled) or disabled state; a disabled OK shows the hint when the box
    // holds a text. Nothing without an OK button.
    void setOkEnabled(bool enabled);

    ZEM::ZC_GUI_LINEBOX* lineBox = nullptr;  // each null when the file has no such widget
    ZEM::ZC_GUI_BUTTON5* okButton = nullptr;
    ZEM::ZC_GUI_BUTTON5* cancelButton = nullptr;
    ZEM::ZC_GUI_WLABEL* hintLabel = nullptr;
    std::uint32_t textColor = 0xFFFFFFFFu;
    std::uint32_t errorColor = 0xFFFF0000u;
    Closure<bool, const std::wstring&> resultClosure;              // (user, accepted, text)
    ResultClosure<bool, const std::wstring&> validationClosure;    // (user, text) -> accepted
};
