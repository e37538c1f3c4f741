/*
 * Runs input, drawing, flags and resources through the widget tree by recursion. Each input walk
 * descends depth first until one widget returns its event record, and that pointer travels back up
 * unchanged while every ancestor on the way updates focus among its children. Flag and alpha
 * setters overwrite the whole subtree, while drawing and loading visit a parent before its
 * children.
 */
#include "engine/gui/base/ZC_GUI_OBJECT.h"

#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

ZC_GUI_OBJECT::ZC_GUI_OBJECT(int id) : transform(new ZS_TRANSFORM3()) { event.id = id; }

ZC_GUI_OBJECT::~ZC_GUI_OBJECT() {
    // The transform goes before the children, whose transforms still point at it, so a child's
    // destructor must not read through its transform's parent.
    delete transform;
    for (ZC_GUI_OBJECT* child : children) delete child;
    delete hoverClosure;
    delete leaveClosure;
    delete pressClosure;
    delete clickClosure;
}

void ZC_GUI_OBJECT::setPosition(float x, float y, float z) { transform->position = {x, y, z}; }

// Descendants lose their own setting: enabling a parent also enables a child that was disabled
// separately.
void ZC_GUI_OBJECT::setEnabled(bool value) {
    enabled = value;
    for (ZC_GUI_OBJECT* child : children) child->setEnabled(value);
}

ZS_GUI_EVENT* ZC_GUI_OBJECT::dispatchRelease() { return dispatch(Walk::Release); }
ZS_GUI_EVENT* ZC_GUI_OBJECT::dispatchPress() { return dispatch(Walk::Press); }
ZS_GUI_EVENT* ZC_GUI_OBJECT::dispatchMove() { return dispatch(Walk::Move); }
ZS_GUI_EVENT* ZC_GUI_OBJECT::dispatchUpdate() { return dispatch(Walk::Update); }

ZS_GUI_EVENT* ZC_GUI_OBJECT::dispatch(Walk walk) {
    // Returning before the cursor is read leaves a disabled widget, and everything below it, with
    // its old pointer position.
    if (!enabled) return nullptr;
    // A press or a release is judged where the pointer is now: a move walk that an earlier
    // widget ended never brought this one the pointer's latest place.
    if (walk != Walk::Update) readGuiCursor(cursorX, cursorY);
    // By index, the size read again every step: a closure may add to the children.
    ZS_GUI_EVENT* result = nullptr;
    std::size_t reporter = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        result = children[i]->dispatch(walk);
        if (result != nullptr) {
            reporter = i;
            break;
        }
    }
    // The widget's own result returns from the switch directly, so its focused flag is not changed
    // here; only ancestors of the reporter reach the focus step.
    if (result == nullptr) {
        switch (walk) {
        case Walk::Release: return onRelease();
        case Walk::Press: return onPress();
        case Walk::Move: return onMove();
        case Walk::Update: return update();
        }
    }
    if (isFocusingGuiCode(result->code)) {
        focused = true;
        // The update walk leaves the branches after the reporting one as they are.
        const std::size_t end = walk == Walk::Update ? reporter : children.size();
        // With four children and child 2 reporting, an update walk clears focus on 0 and 1 and
        // leaves 3 alone; the other walks clear 0, 1 and 3.
        for (std::size_t i = 0; i < end && i < children.size(); ++i)
            if (i != reporter) children[i]->setFocused(false);
    }
    return result;
}

void ZC_GUI_OBJECT::drawTree() {
    if (!visible) return;
    draw();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->drawTree();
}

void ZC_GUI_OBJECT::setVisible(bool value) {
    visible = value;
    for (ZC_GUI_OBJECT* child : children) child->setVisible(value);
}

void ZC_GUI_OBJECT::setAlpha(float value) {
    alpha = value;
    for (ZC_GUI_OBJECT* child : children) child->setAlpha(value);
    // Runs last, so an override sees the children already at the new alpha.
    onAlphaChanged(value);
}

void ZC_GUI_OBJECT::setFocused(bool value) {
    focused = value;
    for (ZC_GUI_OBJECT* child : children) child->setFocused(value);
}

ZC_GUI_OBJECT* ZC_GUI_OBJECT::findById(int id) {
    for (ZC_GUI_OBJECT* child : children) {
        // A child is compared before its own subtree, but that subtree comes before the next
        // sibling; with duplicate ids, a deep match under child 0 wins over child 1.
        if (child->event.id == id) return child;
        if (ZC_GUI_OBJECT* found = child->findById(id)) return found;
    }
    return nullptr;
}

void ZC_GUI_OBJECT::loadTree() {
    loadResources();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->loadTree();
}

void ZC_GUI_OBJECT::unloadTree() {
    unloadResources();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->unloadTree();
}

void ZC_GUI_OBJECT::addChild(ZC_GUI_OBJECT* child) {
    if (child == nullptr) return;
    // Only the child itself is updated: descendants it already has keep their owner word, and a
    // previous parent's list still holds it.
    child->parent = this;
    child->transform->parent = transform;
    child->owner = owner;
    children.push_back(child);
}

void ZC_GUI_OBJECT::callClosure(const ZCCallback* closure) {
    // A closure receives the widget as an integer word and must cast it back to a ZC_GUI_OBJECT
    // pointer.
    if (closure != nullptr && closure->function != nullptr)
        closure->function(reinterpret_cast<ZCCallback::Word>(this));
}

}  // namespace ZEM
