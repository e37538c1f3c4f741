#pragma once
// The menu bar beside the browser screens (window "Sidebar", _type "WindowSidebar"): it switches
// between the pack, tutorial-pack and trophy lists, goes home (from the level list to its pack
// list, from the lists back to the title), and opens options, shop and offer wall. Button ids:
// 2 packs, 3 trophies, 4 options, 5 home, 6 shop, 8 tutorial packs, 9 offer wall; any other id
// does nothing.
//
// On a mobile platform the home button is there only while the level list is: the sidebar hooks
// the show-result and hide-result closures of "Levels", so the window list must load "Levels"
// before "Sidebar" (without it the button simply stays as the window file has it).
#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
class ZC_GUI_OBJECT;
}

class gcWindow_Sidebar : public ZCWindow {
public:
    static constexpr int PACKS_ID = 2, TROPHIES_ID = 3, OPTIONS_ID = 4, HOME_ID = 5, SHOP_ID = 6, TUTORIAL_ID = 8,
                         OFFERWALL_ID = 9;

    ~gcWindow_Sidebar() override = default;

    // Hooks the level list's closures (mobile platforms).
    void onLoad(const pugi::xml_node& element) override;
    int onShowStarted() override;
    void onControl(int id) override;

    // Hides, in this order, "Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title",
    // "Tutorial", "Trophy_Title", "Trophy", each when open (`instant`: without transition).
    static void hideBrowserWindows(bool instant);

    // The home button's rules on mobile platforms: gone while the level list is not up.
    void setHomeButtonShown(bool shown);

private:
    ZEM::ZC_GUI_OBJECT* homeButton();
    static int onLevelsShowStarted(void* self);
    static int onLevelsHideStarted(void* self);
    // The fade's closure of home from the lists: the bars close and the title opens.
    static void fadeToTitle(void* self);
};

ZCWindow* createSidebarWindow();
// Enters "WindowSidebar" into gWindowTypes (done by a static initialiser); true.
bool registerSidebarWindow();
