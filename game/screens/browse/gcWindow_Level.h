#pragma once
// The level list "Levels" (_type "GG_WINDOW_LEVEL"): the levels of the registry's current pack,
// with "Level_Title" above. The list is the pack's own paged grid (its pages.xml), taken anew
// at every show and given back at the end of every hide; the window never owns it.
//
// A click on a level of a regular pack while the player has no hearts left asks
// "confirm_health_is_empty" (yes opens "Shop"); otherwise an open level fades the browser
// screens out through "Fade_Transition" and starts: once the fade covers the screen the level
// screen and its bars close, and when the first bar that was open has hidden, the level is
// loaded (gcGame::startLevel). A level that does not load brings the level list back before
// the fade uncovers the screen.
//
// Settings: <settings><param key="gui_pagination" value="ID"/></settings>, the GUI id of the
// window's page-number widget. Each level's item (the pack's pages.xml) names widgets of its
// GUI by property:
//   "gui_open", "gui_close"  shown when the level is open, respectively not open
//   "gui_active"             the marker of the newest open level
//   "gui_number"             a label showing the level's "number", shown only when open
//   "gui_star"               the first of three images of ids gui_star, +1, +2: each shows the
//                            right half of its texture for a star won, the left half otherwise
#include <string>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/graphics/objects/ZC_BASE.h"
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZIPagesDelegate.h"
#include "engine/gui/windows/ZCWindow.h"

class gcWindow_Level : public ZCWindow, public ZIPagesDelegate {
public:
    static constexpr const char* TYPE = "GG_WINDOW_LEVEL";

    // Takes the level list out of the content objects; the pack keeps it.
    ~gcWindow_Level() override;

    void loadSettings(const pugi::xml_node& element) override;
    // Takes the current pack's list, attaches the page-number widget, prepares the list with
    // the current page standing in the container, marks the levels and shows the list.
    void onBeforeShow() override;
    void onShown() override;
    // Hides "Level_Title"; only the current page moves out with the window.
    void onBeforeHide() override;
    // Gives the list back.
    void onHidden() override;
    void refresh() override { refreshItems(); }
    void onControl(int) override {}
    // The open, closed and newest marks, the numbers and the stars of the levels; nothing while
    // no list is taken.
    void refreshItems();

    // The levels come from the pack's pages file; the window makes none.
    ZCPagesItem* createItem(const pugi::xml_node&, int) override { return nullptr; }
    void onItemClicked(ZCPagesItem* item) override;

    // The answer of "confirm_health_is_empty": yes (1) opens "Shop".
    void onNoHeartsAnswer(int answer);
    // "Fade_Transition" covers the screen: the level screen and the bars close, then the level
    // starts.
    void onFadeShown();
    // The level starts: "Fade_Transition" hides and every prepared window is given back. When
    // it cannot start, the level list shows again (once the level screen's windows have ended
    // their hides), then the fade hides.
    void startChosenLevel();

    ZCPropertyMap settings;
    // The name of the level clicked last ("<pack>.<level file base name>").
    std::string chosenLevel;
    // The current pack's list between a show and the end of the hide; null otherwise.
    ZCPages* levels = nullptr;

private:
    // Waits in the fade's content objects, ticked with it, until no window but the fade is
    // hiding, then brings the level list back; the fade's list then deletes it.
    class ListReturn : public ZEM::ZC_BASE {
    public:
        explicit ListReturn(gcWindow_Level& levels) : m_levels(levels) {}
        int handleMessage(int message, float a, float b, float c, void* argument) override;

    private:
        gcWindow_Level& m_levels;
    };

    // Whether an open window other than the fade is still hiding.
    bool screenHiding() const;
    // The level list and its bars shown again at once, then the fade hidden.
    void showListAgain();
};

// The creator of "GG_WINDOW_LEVEL", and its entry in gWindowTypes (done by a static
// initialiser).
ZCWindow* createLevelWindow();
bool registerLevelWindow();
