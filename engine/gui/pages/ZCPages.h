#pragma once
// A paged view: a list of items laid out cols x rows per page, pages side by side, one page
// shown at a time. The items are read from a pages file, an XML document whose first element
// is the pages element (any name):
//   <pages cols="4" rows="3" interval_x="10" interval_y="10" turn_type="SLIDE_HORIZONTAL"
//          turn_offset="1024 0" pos="512 384"> <item .../> <item .../> </pages>
// Each child becomes one item (see ZCPagesItem), in document order.
#include <deque>
#include <string>

#include <pugixml.hpp>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/objects/ZC_BASE.h"
#include "engine/gui/pages/ZE_SLIDE_TYPE.h"

class ZCPagesItem;
class ZCStringTable;
class ZIPagesDelegate;

class ZCPages : public ZEM::ZC_BASE {
public:
    // The item made for a child when neither the delegate nor createItem makes one.
    using ItemMaker = ZCPagesItem* (*)(const pugi::xml_node& element, int index, ZCStringTable* strings);

    ZCPages() = default;
    ZCPages(const ZCPages&) = delete;
    ZCPages& operator=(const ZCPages&) = delete;
    // Deletes every item.
    ~ZCPages() override;

    int handleMessage(int message, float a, float b, float c, void* argument) override { return 0; }

    // Reads the attributes of a pages element, then one item per child: the delegate's
    // createItem when a delegate is set (null skips the child), else createItem, else
    // `defaultItem` (a plain ZCPagesItem when null). Labels are translated through `strings`.
    virtual void loadFromNode(const pugi::xml_node& element, ZCStringTable* strings,
                              ItemMaker defaultItem = nullptr);
    // The same from a file of the repository, without a string table; a missing or unparsable
    // file is fatal (fatalLoadError).
    virtual void loadFromFile(const std::string& fileName, ItemMaker defaultItem = nullptr);
    // Position of the pages (the parent of every item's transform).
    virtual void setPosition(float x, float y);
    virtual ZCPagesItem* createItem(const pugi::xml_node& element, int index) { return nullptr; }

    // Pages needed for the items: items divided by items per page, rounded up; 0 when a page
    // holds no item.
    void updatePageCount();

    ZEM::ZE_SLIDE_TYPE turnType = ZEM::SLIDE_HORIZONTAL;
    float turnSpeed = 0.0f;
    float turnTime = 0.0f;
    ZEM::ZS_VECTOR2 turnOffset;  // from one page to the next; the screen size when not given
    ZEM::ZS_TRANSFORM3 transform;
    int currentPage = 0;
    int cols = 0;
    int rows = 0;
    int intervalX = 0;
    int intervalY = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int itemsPerPage = 0;
    int pageCount = 0;
    std::deque<ZCPagesItem*> items;  // owned, in file order
    ZIPagesDelegate* delegate = nullptr;
    bool onePage = false;
    bool followPager = true;
};
