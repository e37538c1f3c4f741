/*
 * Wraps one button widget and forwards drawing, updates and mouse input to it, reading the
 * widget's answers to decide whether a press or release was taken. The widget judges the click;
 * this control only opens the menu on it.
 */
#include "game/puzzle/controls/gcControl_ButtonPause.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/services/gcPuzzleServices.h"

bool gcControl_ButtonPause::load() {
    button.reset();
    const gcGameplayFile file("pause_button");
    loadBackground(file.root());
    const pugi::xml_node element = file.root().child("BUTTON5");
    if (element && ZEM::ZC_GUI_CONTAINER::widgetFactory) button.reset(ZEM::ZC_GUI_CONTAINER::widgetFactory(element));
    // Failing here makes gcControlSet::load fail too, so the screen can't load without a pause
    // button.
    if (!button) return false;
    button->transform->parent = &transform;
    return true;
}

void gcControl_ButtonPause::draw() {
    if (button) button->drawTree();
}

int gcControl_ButtonPause::update() {
    if (button) button->dispatchUpdate();
    return 0;
}

int gcControl_ButtonPause::onMouseMove() {
    if (button) button->dispatchMove();
    return 0;
}

int gcControl_ButtonPause::onMouseDown(int) { return button && button->dispatchPress() ? ZEM::RESULT_STOP : 0; }

int gcControl_ButtonPause::onMouseUp(int) {
    // The widget sees every release first, and the window opens only if it accepts this one. The
    // release counts as taken even when no window service is set.
    if (!button || !button->dispatchRelease()) return 0;
    if (gPuzzleServices.openWindow) gPuzzleServices.openWindow("GP_Menu");
    return ZEM::RESULT_STOP;
}

void gcControl_ButtonPause::show() {
    if (shown) return;
    if (background) background->acquireTexture();
    shown = true;
    if (button) button->loadTree();
}

void gcControl_ButtonPause::hide() {
    if (background) background->releaseTexture();
    shown = false;
    if (button) button->unloadTree();
}
