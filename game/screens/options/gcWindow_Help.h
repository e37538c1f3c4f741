#pragma once
// A help window of paged text (_type "GG_WINDOW_HELP"): the pages file named by the window
// element's child "pages" (attribute "file"), turned by the page-number widget whose id the
// attribute "gui" gives; the items' labels are localised. Its control 2 closes it.
//   <window _type="GG_WINDOW_HELP" _name="..."> <pages file="data/share/windows help_pages.xml" gui="20"/> ... </window>
// The pages hang on the window's live transform, so they slide in and out with it.
#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZIPagesDelegate.h"
#include "engine/gui/windows/ZCWindow.h"

class gcWindow_Help : public ZCWindow, public ZIPagesDelegate {
public:
    static constexpr int CLOSE = 2;

    gcWindow_Help();
    // The pages are the window's member: they leave its content objects before they go.
    ~gcWindow_Help() override;

    // Reads the pages file; dragging the pages is a touch-screen gesture, offered only on a
    // mobile platform whose pages follow their pager.
    void onLoad(const pugi::xml_node& element) override;
    // Attaches the page-number widget.
    void onGuiLoaded(const pugi::xml_node& element) override;
    void onControl(int id) override;
    // A plain item whose labels take the string table's texts.
    ZCPagesItem* createItem(const pugi::xml_node& element, int index) override;

    ZCPages pages;

protected:
    int pagerId = 0;
};

ZCWindow* createHelpWindow();
