#pragma once
// The help windows that lead to each other (_type "TWindow_HelpEx"): the help menu "Help" and
// its pages "Help_Solving", "Help_Gameplay" and "Help_TipsTricks", each a paged text window as
// gcWindow_Help. The settings name the ids of the buttons that move between them:
//   <settings> <param key="gui_solving" value="3"/> <param key="gui_gameplay" value="4"/>
//              <param key="gui_tips" value="5"/> <param key="gui_close" value="6"/>
//              <param key="gui_back" value="7"/> </settings>
// "gui_solving", "gui_gameplay" and "gui_tips" open their page, "gui_close" goes back to
// "Options" and "gui_back" to "Help"; a missing key of the first four reads as 0 (so no button
// may have id 0). In "Help_Solving" the items are the lessons: a click on one fades over to the
// tutorial packs.
#include "engine/core/events/ZCPropertyMap.h"
#include "game/screens/options/gcWindow_Help.h"

class gcWindow_HelpEx : public gcWindow_Help {
public:
    static constexpr const char* GUI_SOLVING = "gui_solving";
    static constexpr const char* GUI_GAMEPLAY = "gui_gameplay";
    static constexpr const char* GUI_TIPS = "gui_tips";
    static constexpr const char* GUI_CLOSE = "gui_close";
    static constexpr const char* GUI_BACK = "gui_back";

    void loadSettings(const pugi::xml_node& element) override;
    // Hides this window and opens the target of the first setting that names the id.
    void onControl(int id) override;
    void onItemClicked(ZCPagesItem* item) override;

    // The fade's shown closure (user word: the window): the pause menu and the title go at
    // once, this window hides, and the tutorial-pack screen comes up under the fade.
    static void onFadeCovered(void* window);

    ZCPropertyMap settings;
};

ZCWindow* createHelpExWindow();
// Enters "TWindow_HelpEx" into gWindowTypes (done by a static initialiser); true.
bool registerHelpExWindow();
