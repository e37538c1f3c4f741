#pragma once
// The trophy screen ("GG_WINDOW_TROPHY", window "Trophy", with the title window
// "Trophy_Title"): a paged grid of every trophy (gcPagesItem_Trophy) from the pages file that the
// window element's child
//   <pages file="data/share/main/other trophy_pages.xml" gui="20"/>
// names; "gui" is the id of the grid's page-number widget in the window's GUI. An item whose
// trophy the trophy list does not have is left out, so one pages file serves editions with fewer
// trophies (the list is loaded before the windows). While the window slides in and out only the
// current page's items are drawn.
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZIPagesDelegate.h"
#include "engine/gui/windows/ZCWindow.h"

class gcWindow_Trophy : public ZCWindow, public ZIPagesDelegate {
public:
    static constexpr const char* TYPE = "GG_WINDOW_TROPHY";

    gcWindow_Trophy();
    // The grid leaves the content objects before the window goes.
    ~gcWindow_Trophy() override;

    void onLoad(const pugi::xml_node& element) override;
    void onGuiLoaded(const pugi::xml_node& element) override;
    // Opens "Trophy_Title"; the grid shows its current page only.
    void onBeforeShow() override;
    void onShown() override;
    void onBeforeHide() override;
    void onHidden() override;
    // Every item shows its trophy's earned state again.
    void refresh() override;
    // The pager and the items take their own clicks.
    void onControl(int id) override {}

    ZCPagesItem* createItem(const pugi::xml_node& element, int index) override;

    ZCPages pages;
    int pagerId = 0;  // the "gui" attribute of "pages"
};

// The creator of "GG_WINDOW_TROPHY"; entered into gWindowTypes by a static initialiser.
ZCWindow* createTrophyWindow();
