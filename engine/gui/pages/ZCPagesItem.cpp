#include "engine/gui/pages/ZCPagesItem.h"

#include "engine/core/geometry/ZS_POINT.h"

namespace {
const char* const kSize = "size";
const char* const kProperty = "property";
}  // namespace

ZCPagesItem::ZCPagesItem() { id = static_cast<std::uint32_t>(-1); }

ZCPagesItem::ZCPagesItem(const pugi::xml_node& element, int index, ZCStringTable* strings) {
    id = static_cast<std::uint32_t>(index);
    readElement(element, strings);
}

ZCPagesItem::ZCPagesItem(const ZCPagesItem& other)
    : width(other.width), height(other.height), properties(other.properties), gui(other.gui),
      transform(other.transform) {
    name = other.name;
    secondName = other.secondName;
    id = other.id;
    userValue = other.userValue;
    priority = other.priority;
    listWord = other.listWord;
    group = other.group;
    layer = other.layer;
}

void ZCPagesItem::readElement(const pugi::xml_node& element, ZCStringTable* strings) {
    ZEM::ZS_POINT size{width, height};
    size.parse(element.attribute(kSize).value());
    width = size.x;
    height = size.y;
    properties.load(element.child(kProperty));
}

ZCProperty* ZCPagesItem::property(const std::string& key) { return properties.find(key); }

const ZCProperty* ZCPagesItem::property(const std::string& key) const { return properties.find(key); }

void ZCPagesItem::prepareGui() {}

void ZCPagesItem::releaseGui() {}

void ZCPagesItem::drawGui() {}

int ZCPagesItem::hitTest(int button) { return 0; }

int ZCPagesItem::onPress(int button) { return 0; }

int ZCPagesItem::onMove() { return 0; }

int ZCPagesItem::handleMessage(int message, float a, float b, float c, void* argument) {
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
