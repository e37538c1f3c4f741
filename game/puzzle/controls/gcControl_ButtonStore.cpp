/*
 * Offers the shop exactly while the hint count is 0, as the counterpart of the hint button. The
 * count decides whether the widget slides to its home or to a place one button height lower, and
 * also whether it is drawn. The window opens on the press; the release only goes to the widget.
 */
#include "game/puzzle/controls/gcControl_ButtonStore.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/services/gcPuzzleServices.h"

gcControl_ButtonStore::~gcControl_ButtonStore() { bots.clear(); }

bool gcControl_ButtonStore::load() {
    const gcGameplayFile file("store_button");
    const pugi::xml_node root = file.root();
    loadBackground(root);
    float value = 0.0f;
    // A missing attribute keeps the default, while text that is no number gives 0.
    if (pugi::xml_attribute a = root.attribute("speed")) speed = tryParseFloat(a.value(), value) ? value : 0.0f;
    if (pugi::xml_attribute a = root.attribute("delay")) delay = tryParseFloat(a.value(), value) ? value : 0.0f;
    const pugi::xml_node element = root.child("BUTTON5");
    if (element && ZEM::ZC_GUI_CONTAINER::widgetFactory) {
        // The old widget's tree is unloaded before a repeated load replaces it. Without an element
        // or a factory the control simply has no button, and loading still succeeds.
        if (button) button->unloadTree();
        button.reset(ZEM::ZC_GUI_CONTAINER::widgetFactory(element));
        if (button) {
            button->transform->parent = &transform;
            home = hidden = {button->transform->position.x, button->transform->position.y};
        }
    }
    return true;
}

void gcControl_ButtonStore::show() {
    if (shown) return;
    if (background) background->acquireTexture();
    shown = true;
    // Starts from home each time, so repeated shows don't add the height again: home.y 600 and a
    // height of 90 give 690 every time. A widget that isn't a ZC_GUI_BUTTON5 or has no quad keeps
    // both places equal, and its slides lead nowhere.
    hidden.y = home.y;
    if (button) {
        button->loadTree();
        if (auto* b = dynamic_cast<ZEM::ZC_GUI_BUTTON5*>(button.get()); b && b->quad) hidden.y += b->quad->height();
    }
    if (count == 0) slideIn();
    else if (button) slideOut();
}

void gcControl_ButtonStore::hide() {
    if (background) background->releaseTexture();
    shown = false;
    if (button) button->unloadTree();
}

void gcControl_ButtonStore::setCount(int n) {
    count = n;
    if (n == 0) slideIn();
    else if (button) slideOut();
}

void gcControl_ButtonStore::slideIn() {
    if (button) bots.add(new ZEM::ZC_BOT_MOVE(speed, 0.0f, button->transform, home.x, home.y, 0.0f, 0.0f));
}

void gcControl_ButtonStore::slideOut() {
    if (button) bots.add(new ZEM::ZC_BOT_MOVE(speed, 0.0f, button->transform, hidden.x, hidden.y, 0.0f, 0.0f));
}

int gcControl_ButtonStore::onMouseDown(int) {
    // The button is used without a test of its own, so available() must be false when there is
    // none.
    if (!available() || !button->dispatchPress()) return 0;
    // The press counts as taken only if the window reports that it opened.
    return gPuzzleServices.openWindow && gPuzzleServices.openWindow("Shop") ? ZEM::RESULT_STOP : 0;
}

int gcControl_ButtonStore::onMouseUp(int) {
    // Passed on so that the widget can end its pressed state; its answer isn't needed, as the shop
    // opened on the press.
    if (!blocked && count == 0 && button) button->dispatchRelease();
    return 0;
}

int gcControl_ButtonStore::onMouseMove() {
    if (available()) button->dispatchMove();
    return 0;
}

int gcControl_ButtonStore::update() {
    bots.update();
    return 0;
}

void gcControl_ButtonStore::draw() {
    if (!visible || count != 0) return;
    if (background) background->draw();
    if (button) button->drawTree();
}
