#pragma once
// The base of the two pack lists (the regular packs of "Packs", the tutorial packs of
// "Tutorial"): a window with a paged grid whose items are the pack registry's packs of one
// category themselves, and a title window that opens and hides with it.
//
// Window file: a child "pages" of the window element names the grid's pages file ("file") and
// the GUI id of its page-number widget in the window's GUI ("gui", optional):
//   <window _type="TWindow_Pack" _name="Packs" ...>
//     <pages file="data/share/main/pages packs.xml" gui="7"/>
//     <GUI> ... <PAGE_NUMBER ID="7" .../> </GUI>
//   </window>
// The pages file gives the grid's layout only: its item children are skipped, since the packs
// are put in by the window, in registry order. Without "pages" the packs keep the grid's
// default layout. The grid hangs on the window's live transform, so it moves with the window;
// swiping between pages exists only on mobile platforms.
//
// The list holds the packs without owning them: they belong to the registry.
#include <string>

#include "engine/gui/pages/ZCPages.h"
#include "engine/gui/pages/ZIPagesDelegate.h"
#include "engine/gui/windows/ZCWindow.h"

class gcWindow_PackList : public ZCWindow, public ZIPagesDelegate {
public:
    // `category` of the pack registry; `titleWindow` the name of the companion title window.
    gcWindow_PackList(int category, std::string titleWindow);
    // Takes the packs and the grid out before the grid goes (it would delete its items).
    ~gcWindow_PackList() override;

    // Reads the "pages" child and puts in the packs of the category.
    void onLoad(const pugi::xml_node& element) override;
    // Attaches the page-number widget named by "pages"'s "gui".
    void onGuiLoaded(const pugi::xml_node& element) override;
    // Opens the title window.
    void onBeforeShow() override;
    // Every page stands in the container while shown, the current page only while hiding; the
    // title window hides with the list.
    void onShown() override;
    void onBeforeHide() override;
    void onControl(int) override {}

    // The packs are put in by the window: no item is made from the pages file.
    ZCPagesItem* createItem(const pugi::xml_node&, int) override { return nullptr; }

    ZCPages packs;
    const int category;
    const std::string titleWindow;
};
