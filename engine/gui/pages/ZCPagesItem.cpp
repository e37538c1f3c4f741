/*
 * Reads one item from its element and answers the messages by which the pages drive it. The pages
 * set its parent and position and pass it presses, moves and releases; the item hands these to its
 * own GUI tree and keeps the result of the latest walk in gui->lastEvent, where a click handler
 * can find it. Size and properties come from the same element.
 */
#include "engine/gui/pages/ZCPagesItem.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/factory/GuiFactory.h"

namespace {
const char* const kSize = "size";
const char* const kGui = "GUI";
const char* const kProperty = "property";
}  // namespace

ZCPagesItem::ZCPagesItem() { id = static_cast<std::uint32_t>(-1); }

ZCPagesItem::ZCPagesItem(const pugi::xml_node& element, int index, ZCStringTable* strings) {
    id = static_cast<std::uint32_t>(index);
    readElement(element, strings);
}

ZCPagesItem::~ZCPagesItem() { delete gui; }

void ZCPagesItem::readElement(const pugi::xml_node& element, ZCStringTable* strings) {
    // Starts from the current size, so whatever parse leaves untouched keeps its old value.
    ZEM::ZS_POINT size{width, height};
    size.parse(element.attribute(kSize).value());
    width = size.x;
    height = size.y;
    if (pugi::xml_node guiElement = element.child(kGui)) {
        // A second reading replaces the tree. Pages that already list the old root must call
        // updateVisibleItems before they draw again.
        delete gui;
        gui = new ZEM::ZC_GUI_CONTAINER;
        gui->root->transform->parent = &transform;
        gui->loadFromXml(guiElement);
        localizeGuiLabels(gui->root, strings);
    }
    properties.load(element.child(kProperty));
}

ZCProperty* ZCPagesItem::property(const std::string& key) { return properties.find(key); }

const ZCProperty* ZCPagesItem::property(const std::string& key) const { return properties.find(key); }

void ZCPagesItem::prepareGui() {
    if (gui) gui->loadResources();
}

void ZCPagesItem::releaseGui() {
    if (gui) gui->unloadResources();
}

void ZCPagesItem::drawGui() {
    if (gui) gui->draw();
}

int ZCPagesItem::hitTest(int) {
    if (!gui) return 0;
    gui->lastEvent = gui->root->dispatchRelease();
    // A widget hit counts even outside the item's rectangle. Past this line lastEvent is null, so
    // a hit found below means that the item was tapped beside its widgets.
    if (gui->lastEvent) return ZEM::RESULT_STOP;
    float x = 0.0f, y = 0.0f;
    if (!readGuiCursor(x, y)) return 0;
    ZEM::ZS_TRANSFORM3 world;
    gui->root->transform->toWorld(world);
    // The world position includes the pages' slide. At x = 500 and width 120 the item takes
    // cursors from 440 to 560; the halving is done in ints, so a width of 121 gives 440 to 561.
    const float left = world.position.x - static_cast<float>(width / 2);
    const float top = world.position.y - static_cast<float>(height / 2);
    const bool inside = left <= x && x <= left + static_cast<float>(width) && top <= y &&
                        y <= top + static_cast<float>(height);
    return inside ? ZEM::RESULT_STOP : 0;
}

int ZCPagesItem::onPress(int) {
    if (gui) gui->lastEvent = gui->root->dispatchPress();
    // The answer is 0 even when a widget reacted, so the pages go on to their other items.
    return 0;
}

int ZCPagesItem::onMove() {
    if (gui) gui->lastEvent = gui->root->dispatchMove();
    return 0;
}

void ZCPagesItem::setElementVisible(int id, bool visible) {
    if (!gui) return;
    if (ZEM::ZC_GUI_OBJECT* widget = gui->root->findById(id)) widget->setVisible(visible);
}

int ZCPagesItem::handleMessage(int message, float a, float b, float c, void* argument) {
    // Only the button messages use this value; for MSG_SET_PARENT the same word is a real address.
    const int button = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
    switch (message) {
        case ZEM::MSG_TICK:
            update();
            return 0;
        case ZEM::MSG_DRAW:
            drawGui();
            return 0;
        case ZEM::MSG_SET_POSITION:
            transform.position = {a, b, 0.0f};
            return 1;
        case ZEM::MSG_GET_WIDTH:
            return width;
        case ZEM::MSG_GET_HEIGHT:
            return height;
        case ZEM::MSG_SET_PARENT:
            transform.parent = static_cast<ZEM::ZS_TRANSFORM3*>(argument);
            return 0;
        case ZEM::MSG_POINTER_PRESSED:
            return onPress(button);
        case ZEM::MSG_POINTER_RELEASED:
            return hitTest(button);
        case ZEM::MSG_POINTER_MOVED:
            return onMove();
        case ZEM::MSG_PREPARE:
            prepareGui();
            return 1;
        case ZEM::MSG_RELEASE:
            releaseGui();
            return 1;
        case ZEM::MSG_RELOAD:
            reload();
            return 1;
        default:
            return 0;
    }
}
