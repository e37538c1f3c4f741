#pragma once
// A paged view: a list of items laid out cols x rows per page, pages side by side (one below
// the other for SLIDE_VERTICAL), one page shown at a time. Pages turn by nextPage and
// previousPage, by an attached pager widget, or by dragging and flicking through the embedded
// swipe pager. The items are read from a pages file, an XML document whose first element is the
// pages element (any name):
//   <pages cols="4" rows="2" interval_x="20" interval_y="20" turn_type="SLIDE_HORIZONTAL"
//          turn_offset="1024 768" pos="0 20" slide_rect="112 184 912 584"> <item .../> </pages>
// Each child becomes one item (see ZCPagesItem), in document order. Without "turn_offset" the
// pages lie one screen size apart; without "slide_rect" no drag can start.
//
// The GUI roots of the visible items hang below the pages' own GUI root, so all of them are
// drawn by depth in one pass with their widgets grouped by texture. Only the current page's items
// get input, even when every page is drawn.
//
// A window shows the pages by putting them into its content objects, so they get the window's
// tick, draw, input, prepare and release messages; it becomes their delegate to make the items
// and hear about clicks and page changes.
#include <cstdint>
#include <deque>
#include <string>

#include <pugixml.hpp>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/objects/ZC_BASE.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/pages/ZCSlideEffect.h"
#include "engine/gui/pages/ZCSlideEffectDelegate.h"
#include "engine/gui/pages/ZE_SLIDE_TYPE.h"

class ZCGUI_PageNumber;
class ZCPagesItem;
class ZCStringTable;
class ZIPagesDelegate;

class ZCPages : public ZEM::ZC_BASE, public ZCSlideEffectDelegate {
public:
    // The item made for a child when neither the delegate nor createItem makes one.
    using ItemMaker = ZCPagesItem* (*)(const pugi::xml_node& element, int index, ZCStringTable* strings);

    ZCPages();
    // Pages own their items: they are made in place, never copied.
    ZCPages(const ZCPages&) = delete;
    ZCPages& operator=(const ZCPages&) = delete;
    // Detaches the item trees from the pages' root, then deletes every item.
    ~ZCPages() override;

    // MSG_TICK -> update (answers 1), MSG_DRAW -> draw, MSG_POINTER_PRESSED / RELEASED (argument:
    // the button) -> onPress / onRelease and their answers, MSG_POINTER_MOVED -> onMove,
    // MSG_PREPARE -> onPrepare, MSG_RELEASE -> onClose. Everything else answers 0.
    int handleMessage(int message, float a, float b, float c, void* argument) override;
    virtual void draw();
    // Ticks every item, then the swipe pager; 1.
    virtual int update();
    // Buttons 1 and 2 only. A release that ended a drag answers 0 and reaches no item; otherwise
    // the first item of the current page that reports being hit is clicked (the delegate's
    // onItemClicked, then onItemClicked) and the answer is 1; none: 0.
    virtual int onRelease(int button);
    // The swipe pager, then the current page's items; RESULT_STOP when an item took it.
    virtual int onPress(int button);
    virtual int onMove();
    // The most items one pages element gives (enough for any pack, shop or trophy list): each
    // item is a GUI tree of its own, and a file may hold any number of elements.
    static constexpr int MAX_ITEMS = 1000;

    // Reads the attributes of a pages element, then one item per child: the delegate's
    // createItem when a delegate is set (null skips the child), else createItem, else
    // `defaultItem` (a plain ZCPagesItem when null). Labels are translated through `strings`.
    // Children past MAX_ITEMS items are left out, with one line on stderr naming the file (once
    // per file and run). The reading ends early, keeping the items made, once gLoadingStop is
    // set (a close request while the content loads).
    virtual void loadFromNode(const pugi::xml_node& element, ZCStringTable* strings,
                              ItemMaker defaultItem = nullptr);
    // The same from a file of the repository, without a string table; a missing or unparsable
    // file is fatal (fatalLoadError).
    virtual void loadFromFile(const std::string& fileName, ItemMaker defaultItem = nullptr);
    // MSG_RELOAD to every item.
    virtual void reloadItems();
    // MSG_PREPARE to every item, then the layout.
    virtual void onPrepare();
    // MSG_RELEASE to every item.
    virtual void onClose();
    // The swipe pager goes to its current page + 1 (- 1); nothing beyond the last (first) page.
    virtual void nextPage();
    virtual void previousPage();
    // Position of the pages (the parent of every item's transform); the page positions follow.
    virtual void setPosition(float x, float y);
    virtual ZCPagesItem* createItem(const pugi::xml_node& element, int index) { return nullptr; }
    // Told after the delegate about a clicked item (also when there is no delegate).
    virtual void onItemClicked(ZCPagesItem* item) {}

    // Swipe pager's reports: forwarded to the delegate; a finished page move makes `page` current.
    void onDragStarted() override;
    void onPageChanged(int page, int currentPage) override;

    // Attaches a pager (null detaches it): it gets the page count, is shown only with more than
    // one page, and its clicks turn the pages while followPager is set.
    void setPageNumber(ZCGUI_PageNumber* pager);
    // The pager's page-changed callback (user word: the pages).
    static int pagerCallback(std::uintptr_t pages);
    // With a pager attached and followPager set, the pages turn to the pager's current page.
    void onPagerChanged();

    // Takes the item out of the pages without deleting it (the caller owns it then) and rebuilds
    // the visible set; the page count stays until updatePageCount. False when it is not there.
    bool removeItem(ZCPagesItem* item);
    // Pages needed for the items: items divided by items per page, rounded up; 0 when a page
    // holds no item. The swipe pager's page count and page positions follow.
    void updatePageCount();
    // The pages' root holds the GUI roots of every item, or with the one-page flag of the current
    // page's items only; the draw layers are rebuilt.
    void updateVisibleItems();
    // Places every item on its page's grid, centred on the pages' position; every item is taken
    // to have the first item's size.
    void layout();

    ZEM::ZE_SLIDE_TYPE turnType = ZEM::SLIDE_HORIZONTAL;
    float turnSpeed = 0.0f;  // kept with the pages; turning uses the swipe pager's speed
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
    ZCSlideEffect slideEffect;
    ZEM::ZC_GUI_CONTAINER gui;  // its root holds the visible items' roots, which it does not own
    ZCGUI_PageNumber* pager = nullptr;  // not owned
    ZIPagesDelegate* delegate = nullptr;
    bool onePage = false;
    bool followPager = true;

private:
    // The line that tells of the children left out past MAX_ITEMS.
    static void reportCut(const pugi::xml_node& element);
    // The pager's count and page, its buttons and whether it shows.
    void updatePager();
    // The indices of the current page's items: [first, end).
    void currentPageRange(std::size_t& first, std::size_t& end) const;
};
