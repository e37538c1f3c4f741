#pragma once
// The pager of a paged view: a previous-page and a next-page button and a row of page dots.
// Clicking a button moves the current page by one within the pages and calls the page-changed
// callback, which the paged view sets to turn its pages; the paged view writes the page count
// and the current page and calls refresh. A button at an end shows its disabled frame and does
// not click. The buttons are the pager's own, outside its children, and it walks them itself:
// whatever they report comes back as the pager's record with no code, which ends the walk
// without telling a window of a click.
#include <pugixml.hpp>

#include "engine/core/app/ZCCallback.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "engine/gui/widgets/ZCPageDots.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"

class ZCGUI_PageNumber : public ZEM::ZC_GUI_OBJECT {
public:
    // Reads a PAGE_NUMBER element: ID, FILE (the dots' texture), DRAW_PAGINATION (the dots
    // shown, true when absent) and BUTTONS, whose first child node describes the previous-page
    // button and the node after it the next-page one, each with TEXTURE, ID and a TRANSFORM
    // child relative to the pager.
    explicit ZCGUI_PageNumber(pugi::xml_node element);
    ~ZCGUI_PageNumber() override;

    ZEM::ZS_GUI_EVENT* update() override;
    // The dots, then both buttons, when visible.
    void draw() override;
    // A click on a button turns the page.
    ZEM::ZS_GUI_EVENT* onRelease() override;
    ZEM::ZS_GUI_EVENT* onPress() override;
    ZEM::ZS_GUI_EVENT* onMove() override;
    void loadResources() override;
    void unloadResources() override;
    // The buttons fade with the pager; the dots keep their colour.
    void onAlphaChanged(float alpha) override;

    // Shows which buttons can turn the page (the others in their disabled state), and lets a
    // button under the cursor show its hover at once.
    void refresh();

    bool drawDots = true;
    ZCPageDots dots;
    ZEM::ZC_GUI_BUTTON5* previous;  // owned; on transforms that are children of the pager's
    ZEM::ZC_GUI_BUTTON5* next;
    // Called with its user word after every page turn a click asked for; no function: none.
    ZCCallback pageChanged;

private:
    // `walk` on the previous button, then, when it reported nothing, on the next one: the
    // pager's own record with no code when either reported, else null.
    ZEM::ZS_GUI_EVENT* walkButtons(ZEM::ZS_GUI_EVENT* (ZEM::ZC_GUI_OBJECT::*walk)());
};
