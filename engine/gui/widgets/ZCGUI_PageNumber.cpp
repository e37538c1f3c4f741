/*
 * Runs a pager's two buttons and its row of dots as one widget. Input goes to the previous button
 * first and reaches the next one only when the first has nothing to report. A click changes
 * dots.currentPage, refreshes both buttons and then calls the page-changed callback. The page
 * count and current page live only in dots, so code that writes them from outside has to call
 * refresh to bring the buttons into line.
 */
#include "engine/gui/widgets/ZCGUI_PageNumber.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/GuiValueReaders.h"

using namespace ZEM;

namespace {

ZC_GUI_BUTTON5* makeButton(pugi::xml_node node, ZS_TRANSFORM3* parent) {
    auto* button = new ZC_GUI_BUTTON5(parseInt(node.attribute("ID").value()), node.attribute("TEXTURE").value());
    button->transform->parent = parent;
    button->transform->parse(node.child("TRANSFORM").child_value());
    return button;
}

}  // namespace

ZCGUI_PageNumber::ZCGUI_PageNumber(pugi::xml_node element) : ZC_GUI_OBJECT(parseInt(element.attribute("ID").value())) {
    dots.transform.parent = transform;
    dots.dot->setTextureName(element.attribute("FILE").value());
    if (pugi::xml_attribute shown = element.attribute("DRAW_PAGINATION")) drawDots = readGuiBool(shown.value());
    const pugi::xml_node first = element.child("BUTTONS").first_child();
    // The buttons are told apart by position, not by element name, so swapping the two nodes swaps
    // their roles.
    previous = makeButton(first, transform);
    next = makeButton(first.next_sibling(), transform);
}

ZCGUI_PageNumber::~ZCGUI_PageNumber() {
    delete previous;
    delete next;
}

ZS_GUI_EVENT* ZCGUI_PageNumber::walkButtons(ZS_GUI_EVENT* (ZC_GUI_OBJECT::*walk)()) {
    if ((previous->*walk)() == nullptr && (next->*walk)() == nullptr) return nullptr;
    clearEvent();
    return &event;
}

ZS_GUI_EVENT* ZCGUI_PageNumber::update() { return walkButtons(&ZC_GUI_OBJECT::dispatchUpdate); }
ZS_GUI_EVENT* ZCGUI_PageNumber::onPress() { return walkButtons(&ZC_GUI_OBJECT::dispatchPress); }
ZS_GUI_EVENT* ZCGUI_PageNumber::onMove() { return walkButtons(&ZC_GUI_OBJECT::dispatchMove); }

ZS_GUI_EVENT* ZCGUI_PageNumber::onRelease() {
    int step = 0;
    const ZS_GUI_EVENT* result = previous->dispatchRelease();
    if (result != nullptr && result->code == GUI_EVENT_CLICK) {
        step = -1;
    } else {
        result = next->dispatchRelease();
        if (result != nullptr && result->code == GUI_EVENT_CLICK) step = 1;
    }
    if (step == 0) return nullptr;
    // Widened to 64 bits because pageCount is unsigned: a step back from page 0 stays -1 and is
    // refused instead of wrapping. With 3 pages, a step forward from page 2 gives 3 and the page
    // stays 2.
    const std::int64_t page = static_cast<std::int64_t>(dots.currentPage) + step;
    if (page >= 0 && page < static_cast<std::int64_t>(dots.pageCount)) dots.currentPage = static_cast<std::int32_t>(page);
    refresh();
    // Called last, so the callback already finds the new page in dots and the buttons in their new
    // states.
    if (pageChanged.function != nullptr) pageChanged.function(pageChanged.userWord);
    clearEvent();
    return &event;
}

void ZCGUI_PageNumber::refresh() {
    const bool last = static_cast<std::int64_t>(dots.currentPage) == static_cast<std::int64_t>(dots.pageCount) - 1;
    next->setState(last ? ZC_GUI_BUTTON5::DISABLED : ZC_GUI_BUTTON5::NORMAL);
    next->dispatchMove();
    previous->setState(dots.currentPage != 0 ? ZC_GUI_BUTTON5::NORMAL : ZC_GUI_BUTTON5::DISABLED);
    previous->dispatchMove();
}

void ZCGUI_PageNumber::draw() {
    if (!visible) return;
    if (drawDots) dots.draw();
    previous->drawTree();
    next->drawTree();
}

void ZCGUI_PageNumber::loadResources() {
    dots.load();
    previous->loadTree();
    next->loadTree();
}

void ZCGUI_PageNumber::unloadResources() {
    dots.unload();
    previous->unloadTree();
    next->unloadTree();
}

void ZCGUI_PageNumber::onAlphaChanged(float value) {
    previous->setAlpha(value);
    next->setAlpha(value);
}
