#pragma once
// The greeting line above the title screen ("Title_Top", _type "GG_WINDOW_TITLE_TOP"): a
// greeting that names the current player, drawn in the big font, and under it a link
// "change profile" in the medium font that lights up under the pointer and, clicked, opens the
// profile list (after the name prompt when there is no player yet). The window's own widget 1
// (any kind) anchors the text:
//   <settings text_color_highlight="FF5F91D7" shift="0 0">
//     <font_med fntName="medium" fntColor="FFA9ABB8" fntHotSpot="HS_MID"/>
//     <font_big fntName="large" fntColor="FFF2F2F2" fntHotSpot="HS_MD"/>
//   </settings>
// The texts are "title_txt_hello_profile" (one %s for the name), "title_txt_hello" (no player)
// and "title_txt_profile_change" (the link). The link reacts to the pointer only while it is
// over it: a flag of its own says so, set by the pointer test and cleared when the window is
// no longer active, and the link's colour follows the flag.
#include <cstdint>
#include <string>

#include "engine/graphics/fonts/ZCFontStyle.h"
#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
struct ZS_TRANSFORM3;
}

class gcWindow_TitleTop : public ZCWindow {
public:
    static constexpr int ANCHOR_ID = 1, CHANGE_PROFILE_ID = 2;
    static constexpr const char* PLAYERS = "Players";
    static constexpr const char* GREETING_KEY = "title_txt_hello_profile";
    static constexpr const char* GREETING_NO_PLAYER_KEY = "title_txt_hello";
    static constexpr const char* LINK_KEY = "title_txt_profile_change";

    // The window, then the greeting and the link.
    void draw() override;
    // The window's own release; a left release while the link is lit clicks it (id 2).
    ZEM::ZS_GUI_EVENT* onMouseUp(int button) override;
    // The window's own move, then the link lights up or goes back as the pointer says.
    ZEM::ZS_GUI_EVENT* onMouseMove() override;
    void onGuiLoaded(const pugi::xml_node& element) override;
    void loadSettings(const pugi::xml_node& element) override;
    // Measures the link in the medium font.
    void onPrepared() override;
    void onDeactivated() override;
    // The greeting of the current player, or the one without a player.
    void refresh() override;
    // 2 while the link is lit: the profile list, after the name prompt without a player.
    void onControl(int id) override;

    // Where the greeting is drawn: the anchor's screen place plus the shift.
    void textOrigin(float& x, float& y) const;
    // Whether the pointer (gMousePos) lies on the link's hit box.
    bool pointerOnLink() const;
    void setLinkHovered(bool hovered);

    ZCFontStyle medium;
    ZCFontStyle big;
    std::uint32_t highlightColor = 0xFFFFFFFFu;
    std::uint32_t normalColor = 0xFFFFFFFFu;
    std::uint32_t linkColor = 0xFFFFFFFFu;
    bool linkHovered = false;
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    const ZEM::ZS_TRANSFORM3* anchor = nullptr;  // widget 1's, null without one
    std::wstring greetingFormat;
    std::wstring greetingArgument;
    std::wstring linkText;
    float linkHalfWidth = 0.0f;
    float linkHalfHeight = 0.0f;

private:
    static void onNameEntered(void* self, bool accepted, const std::wstring& name);
    int bigLineHeight() const;
};

// The creator of "GG_WINDOW_TITLE_TOP".
ZCWindow* createTitleTopWindow();
// Enters "GG_WINDOW_TITLE_TOP" into gWindowTypes (done by a static initialiser); true.
bool registerTitleTopWindow();
