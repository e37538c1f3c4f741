#include "engine/gui/pages/ZCPages.h"

#include <algorithm>
#include <limits>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/pages/ZIPagesDelegate.h"

namespace {
const char* const kCols = "cols";
const char* const kRows = "rows";
const char* const kIntervalX = "interval_x";
const char* const kIntervalY = "interval_y";
const char* const kTurnType = "turn_type";
const char* const kTurnSpeed = "turn_speed";
const char* const kTurnTime = "turn_time";
const char* const kTurnOffset = "turn_offset";
const char* const kPos = "pos";

// cols x rows of a file held within int (a page count of such a file is 0 or 1 anyway).
int itemsPerPageOf(int cols, int rows) {
    const long long product = static_cast<long long>(cols) * rows;
    return static_cast<int>(std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

ZCPages::~ZCPages() {
    for (ZCPagesItem* item : items) delete item;
}

void ZCPages::updatePageCount() {
    const long long count = static_cast<long long>(items.size());
    pageCount = itemsPerPage <= 0 ? 0 : static_cast<int>((count + itemsPerPage - 1) / itemsPerPage);
}

void ZCPages::setPosition(float x, float y) { transform.position = {x, y, 0.0f}; }

void ZCPages::loadFromNode(const pugi::xml_node& element, ZCStringTable* strings, ItemMaker defaultItem) {
    if (pugi::xml_attribute a = element.attribute(kCols)) {
        cols = parseInt(a.value());
        itemsPerPage = itemsPerPageOf(cols, rows);
    }
    if (pugi::xml_attribute a = element.attribute(kRows)) {
        rows = parseInt(a.value());
        itemsPerPage = itemsPerPageOf(cols, rows);
    }
    updatePageCount();
    if (pugi::xml_attribute a = element.attribute(kIntervalX)) intervalX = parseInt(a.value());
    if (pugi::xml_attribute a = element.attribute(kIntervalY)) intervalY = parseInt(a.value());
    if (pugi::xml_attribute a = element.attribute(kTurnType)) turnType = ZEM::parseTurnType(a.value());
    if (pugi::xml_attribute a = element.attribute(kTurnSpeed)) tryParseFloat(a.value(), turnSpeed);
    if (pugi::xml_attribute a = element.attribute(kTurnTime)) {
        tryParseFloat(a.value(), turnTime);
        turnSpeed = 0.0f;
    }
    if (pugi::xml_attribute a = element.attribute(kTurnOffset)) {
        turnOffset.parse(a.value());
    } else if (gAppState) {
        turnOffset = {static_cast<float>(gAppState->windowWidth), static_cast<float>(gAppState->windowHeight)};
    }
    if (pugi::xml_attribute a = element.attribute(kPos)) {
        ZEM::ZS_VECTOR2 position;
        position.parse(a.value());
        setPosition(position.x, position.y);
    }

    int index = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        ZCPagesItem* item = nullptr;
        if (delegate) {
            item = delegate->createItem(child, index);
            if (!item) continue;
        } else {
            item = createItem(child, index);
            if (!item) item = defaultItem ? defaultItem(child, index, strings) : new ZCPagesItem(child, index, strings);
        }
        ++index;
        item->handleMessage(ZEM::MSG_SET_PARENT, 0, 0, 0, &transform);
        items.push_back(item);
        updatePageCount();
    }
}

void ZCPages::loadFromFile(const std::string& fileName, ItemMaker defaultItem) {
    pugi::xml_document* document = acquireXml(fileName);
    if (!document) fatalLoadError(fileName);
    loadFromNode(document->document_element(), nullptr, defaultItem);
    releaseXml(document);
}
