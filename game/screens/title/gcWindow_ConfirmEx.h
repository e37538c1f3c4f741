#pragma once
// A yes/no question with one more line of its own (_type "GG_WINDOW_CONFIRM_EX"; the game's
// "Players_Confirm_Del"): the engine's confirm window, plus a text the caller sets (the name
// of the profile to delete) drawn centred on the window's middle in a registry font:
//   <settings font_extra_text="large"/>
// The line is drawn as it stands, never read as a format, and not at all while the font is
// unknown or the text empty. Lay the message label out away from the window's middle.
#include <string>

#include "engine/gui/dialogs/ZCWindow_Confirm.h"

class ZCFont;

class gcWindow_ConfirmEx : public ZCWindow_Confirm {
public:
    // The confirm window, then the extra line.
    void draw() override;
    // "font_extra_text": the registry name of the extra line's font.
    void loadSettings(const pugi::xml_node& element) override;
    // Looks the font up in the font registry.
    void onPrepared() override;

    void setExtraText(const std::wstring& text) { extraText = text; }

    std::wstring extraText;
    float extraOffsetX = 0.0f;
    float extraOffsetY = 0.0f;
    std::string extraFontName;
    ZCFont* extraFont = nullptr;
};

// The creator of "GG_WINDOW_CONFIRM_EX".
ZCWindow* createConfirmExWindow();
// Enters "GG_WINDOW_CONFIRM_EX" into gWindowTypes (done by a static initialiser); true.
bool registerConfirmExWindow();
