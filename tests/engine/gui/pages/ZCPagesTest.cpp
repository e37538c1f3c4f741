/*
 * Loads lists of pages from XML and drives them by messages, checking how items are made, laid
 * out, turned, clicked and drawn. An element's children become items through the delegate or,
 * without one, through an item maker; the items' widget trees are then gathered below the root of
 * the pages. Pointer messages go to the swipe effect and the items of the current page, and ticks
 * carry a turn to its end. The tests share global state with the code, namely the application
 * state, the frame timer, the frame time and the loading stop, so tests that replace the first two
 * or set the stop put them back. After trees have changed, the visible items must be gathered
 * again before input and drawing are checked.
 */
#include "engine/gui/pages/ZCPages.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <type_traits>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/app/gLoadingStop.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/pages/ZIPagesDelegate.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "tests/engine/gui/ProbeWidget.h"
#include "tests/support/TimeLimits.h"

namespace {

// The returned node is only a handle into the caller's document, which must outlive it. Parsing
// into the same document again discards its old content and with it all nodes taken from it.
pugi::xml_node parse(pugi::xml_document& document, const std::string& xml) {
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return document.document_element();
}

// Every item carries its own number in the property "n", so a test can see that items were neither
// swapped nor skipped.
std::string itemsXml(int n) {
    std::string xml;
    for (int i = 0; i < n; ++i)
        xml += "<item size=\"100 80\"><property><param key=\"n\" value=\"" + std::to_string(i) + "\"/></property></item>";
    return xml;
}

TEST(ZCPages, ReadsTheLayoutAndOneItemPerChild) {
    pugi::xml_document document;
    ZCPages pages;
    pages.loadFromNode(parse(document, "<pages cols='3' rows='2' interval_x='10' interval_y='12' turn_type='SLIDE_VERTICAL'"
                                       " turn_speed='5' turn_offset='0 700' pos='512 384'><!-- note -->" +
                                           itemsXml(7) + "</pages>"),
                       nullptr);
    EXPECT_EQ(pages.cols, 3);
    EXPECT_EQ(pages.rows, 2);
    EXPECT_EQ(pages.itemsPerPage, 6);
    EXPECT_EQ(pages.intervalX, 10);
    EXPECT_EQ(pages.intervalY, 12);
    EXPECT_EQ(pages.turnType, ZEM::SLIDE_VERTICAL);
    EXPECT_FLOAT_EQ(pages.turnSpeed, 5.0f);
    EXPECT_FLOAT_EQ(pages.turnOffset.y, 700.0f);
    EXPECT_FLOAT_EQ(pages.transform.position.x, 512.0f);
    // Seven, although the element also holds a comment before them: the comment gives no item and
    // takes no index, so the first item still gets 0.
    ASSERT_EQ(pages.items.size(), 7u);
    EXPECT_EQ(pages.pageCount, 2);
    for (int i = 0; i < 7; ++i) {
        const ZCPagesItem* item = pages.items[i];
        EXPECT_EQ(item->index(), i);
        EXPECT_EQ(item->width, 100);
        EXPECT_EQ(item->height, 80);
        EXPECT_EQ(item->properties.find("n")->intValue, i);
        EXPECT_EQ(item->transform.parent, &pages.transform);
    }
}

TEST(ZCPages, PageCounts) {
    struct Case {
        const char* attributes;
        int items;
        int pages;
    };
    // A part-filled page counts as a page, so 7 items at 6 a page make 2. Zero, negative or
    // missing columns give no pages instead of a division by zero. The last two rows multiply
    // beyond the range of int, and the result must still be a page that holds all three items, or
    // no page at all.
    const Case cases[] = {
        {"cols='3' rows='2'", 7, 2},  {"cols='3' rows='2'", 6, 1},          {"cols='3' rows='2'", 0, 0},
        {"cols='0' rows='2'", 5, 0},  {"cols='-2' rows='2'", 5, 0},         {"", 3, 0},
        {"cols='2147483647' rows='2'", 3, 1}, {"cols='-2' rows='2147483647'", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attributes) + " with " + std::to_string(c.items));
        pugi::xml_document document;
        ZCPages pages;
        pages.loadFromNode(parse(document, std::string("<p ") + c.attributes + ">" + itemsXml(c.items) + "</p>"), nullptr);
        EXPECT_EQ(pages.pageCount, c.pages);
    }
}

// A file may hold any number of elements: the items stop at the bound, the rest is left out
// with one line, and the items there are were counted and gathered into the view once, after
// the last one was read (a file of 10,000 items took 20 s when each item regathered them all).
TEST(ZCPages, AFileOfTwentyThousandItemsGivesTheFirstThousandAndSaysSo) {
    std::string xml = "<pages cols='4' rows='3'>";
    for (int i = 0; i < 20000; ++i)
        xml += "<item size='100 80'><GUI><PANEL ID='1' TEXTURE=''><CONTEXT><PANEL ID='2' TEXTURE=''/></CONTEXT></PANEL></GUI></item>";
    xml += "</pages>";
    pugi::xml_document document;
    const pugi::xml_node element = parse(document, xml);
    ZCPages pages;
    // The clock covers reading and preparing, but not the parsing of the XML text.
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    pages.loadFromNode(element, nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    pages.handleMessage(ZEM::MSG_PREPARE, 0, 0, 0, nullptr);
    const double seconds = ztest::secondsSince(start);
    EXPECT_LT(seconds * 1000.0, ztest::scaledLimitMs(2000));
    // The numbers below and the expected message are written for this bound, so changing the
    // constant stops the compilation here first.
    static_assert(ZCPages::MAX_ITEMS == 1000);
    ASSERT_EQ(pages.items.size(), 1000u);
    EXPECT_EQ(pages.items.back()->index(), 999);
    // 1000 items at 12 a page fill 83 pages and leave 4 items for the 84th.
    EXPECT_EQ(pages.pageCount, 84);
    // Every item's tree is in the view, in file order.
    ASSERT_EQ(pages.gui.root->children.size(), 1000u);
    EXPECT_EQ(pages.gui.root->children.back(), pages.items.back()->gui->root);
    // Not a file of the repository: the line says what it is.
    EXPECT_EQ(said, "a pages list: more than 1000 items; the items after the 1000th are left out\n");

    // Exactly at the bound nothing is left out and nothing is said.
    pugi::xml_document full;
    ZCPages bounded;
    testing::internal::CaptureStderr();
    // The comment after the 1000th item must not count as one item too many, or the line about
    // left-out items would appear for a file that is within the bound.
    bounded.loadFromNode(parse(full, "<pages cols='4' rows='3'>" + itemsXml(1000) + "<!-- end --></pages>"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(bounded.items.size(), 1000u);
}

// A close request while the content loads ends the reading before the next item.
TEST(ZCPages, AStopRequestEndsTheReadingKeepingTheItemsMade) {
    pugi::xml_document document;
    ZCPages pages;
    gLoadingStop = true;
    pages.loadFromNode(parse(document, "<pages cols='3' rows='2'>" + itemsXml(5) + "</pages>"), nullptr);
    // The flag is global, so it is reset before the checks. A fatal check that leaves the test
    // early would otherwise cut short the loading in the tests that follow.
    gLoadingStop = false;
    EXPECT_TRUE(pages.items.empty());
    EXPECT_EQ(pages.cols, 3);  // the layout was read

    // Set while the items are read (by the delegate that makes the third): two more are not.
    struct StopAtThird : ZIPagesDelegate {
        // The flag is raised while the third item is being made. That item is still kept, because
        // the request takes effect only before the next one.
        ZCPagesItem* createItem(const pugi::xml_node& element, int index) override {
            if (index == 2) gLoadingStop = true;
            return new ZCPagesItem(element, index, nullptr);
        }
    } stopper;
    ZCPages stopped;
    stopped.delegate = &stopper;
    pugi::xml_document second;
    stopped.loadFromNode(parse(second, "<pages cols='3' rows='2'>" + itemsXml(5) + "</pages>"), nullptr);
    gLoadingStop = false;
    ASSERT_EQ(stopped.items.size(), 3u);
    EXPECT_EQ(stopped.pageCount, 1);
    EXPECT_EQ(stopped.gui.root->children.size(), 0u);  // items without GUI trees
}

TEST(ZCPages, TurnSettingsAndDefaults) {
    // The default turn offset follows the application state, 1024 by 768 with a fresh one. The old
    // pointer is put back at the end, which is always reached because this test has no fatal
    // checks.
    ZCAppState* saved = gAppState;
    ZCAppState state;
    gAppState = &state;
    struct Case {
        const char* attributes;
        ZEM::ZE_SLIDE_TYPE type;
        float speed, time, offsetX, offsetY;
    };
    // A missing turn type slides horizontally, but an unknown one is taken as MOMENTAL, and names
    // are matched with regard to case. When both speed and time are given, the time is kept and
    // the speed stays 0.
    const Case cases[] = {
        {"", ZEM::SLIDE_HORIZONTAL, 0, 0, 1024, 768},
        {"turn_type='SLIDE_HORIZONTAL' turn_offset='300 0'", ZEM::SLIDE_HORIZONTAL, 0, 0, 300, 0},
        {"turn_type='MOMENTAL'", ZEM::MOMENTAL, 0, 0, 1024, 768},
        {"turn_type='slide_vertical'", ZEM::MOMENTAL, 0, 0, 1024, 768},
        {"turn_speed='4' turn_time='0.5'", ZEM::SLIDE_HORIZONTAL, 0, 0.5f, 1024, 768},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        pugi::xml_document document;
        ZCPages pages;
        pages.loadFromNode(parse(document, std::string("<p ") + c.attributes + "/>"), nullptr);
        EXPECT_EQ(pages.turnType, c.type);
        EXPECT_FLOAT_EQ(pages.turnSpeed, c.speed);
        EXPECT_FLOAT_EQ(pages.turnTime, c.time);
        EXPECT_FLOAT_EQ(pages.turnOffset.x, c.offsetX);
        EXPECT_FLOAT_EQ(pages.turnOffset.y, c.offsetY);
    }
    gAppState = saved;
}

// Adds nothing but its type, by which a dynamic_cast can tell who made an item.
struct MarkedItem : ZCPagesItem {
    MarkedItem(const pugi::xml_node& element, int index) : ZCPagesItem(element, index, nullptr) {}
};

// A delegate makes the items and may skip elements; the index counts the items made.
TEST(ZCPages, TheDelegateMakesTheItems) {
    struct Delegate : ZIPagesDelegate {
        ZCPagesItem* createItem(const pugi::xml_node& element, int index) override {
            if (std::string(element.name()) == "skip") return nullptr;
            return new MarkedItem(element, index);
        }
    } delegate;
    pugi::xml_document document;
    ZCPages pages;
    pages.delegate = &delegate;
    pages.loadFromNode(parse(document, "<p cols='1' rows='1'><a/><skip/><b/></p>"), nullptr);
    ASSERT_EQ(pages.items.size(), 2u);
    EXPECT_NE(dynamic_cast<MarkedItem*>(pages.items[1]), nullptr);
    EXPECT_EQ(pages.items[1]->index(), 1);
}

TEST(ZCPages, WithoutADelegateTheDefaultItemMakerServes) {
    pugi::xml_document document;
    ZCPages pages;
    // The third argument makes the items only because no delegate is set.
    pages.loadFromNode(parse(document, "<p><a/><b/></p>"), nullptr,
                       [](const pugi::xml_node& e, int i, ZCStringTable*) -> ZCPagesItem* { return new MarkedItem(e, i); });
    ASSERT_EQ(pages.items.size(), 2u);
    EXPECT_NE(dynamic_cast<MarkedItem*>(pages.items[0]), nullptr);
    ZCPages plain;
    plain.loadFromNode(parse(document, "<p><a/></p>"), nullptr);
    ASSERT_EQ(plain.items.size(), 1u);
    EXPECT_EQ(dynamic_cast<MarkedItem*>(plain.items[0]), nullptr);
}

TEST(ZCPagesItem, Messages) {
    pugi::xml_document document;
    ZCPagesItem item(parse(document, "<i size='120 90'/>"), 4, nullptr);
    ZEM::ZS_TRANSFORM3 parent;
    // The answer is 0 although the parent was set, so a 0 does not mean that a message was
    // ignored.
    EXPECT_EQ(item.handleMessage(ZEM::MSG_SET_PARENT, 0, 0, 0, &parent), 0);
    EXPECT_EQ(item.transform.parent, &parent);
    EXPECT_EQ(item.handleMessage(ZEM::MSG_SET_POSITION, 30, 40, 50, nullptr), 1);
    EXPECT_FLOAT_EQ(item.transform.position.x, 30.0f);
    EXPECT_FLOAT_EQ(item.transform.position.y, 40.0f);
    // The 50 sent as the third value is dropped: items stay at depth 0.
    EXPECT_FLOAT_EQ(item.transform.position.z, 0.0f);
    EXPECT_EQ(item.handleMessage(ZEM::MSG_GET_WIDTH, 0, 0, 0, nullptr), 120);
    EXPECT_EQ(item.handleMessage(ZEM::MSG_GET_HEIGHT, 0, 0, 0, nullptr), 90);
    // Without a GUI tree a release hits nothing.
    EXPECT_EQ(item.handleMessage(ZEM::MSG_POINTER_RELEASED, 0, 0, 0, reinterpret_cast<void*>(1)), 0);
    for (int message : {ZEM::MSG_PREPARE, ZEM::MSG_RELEASE, ZEM::MSG_RELOAD})
        EXPECT_EQ(item.handleMessage(message, 0, 0, 0, nullptr), 1) << message;
    EXPECT_EQ(item.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(item.handleMessage(999, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(ZCPagesItem().index(), -1);
    // Items and pages own their trees and items, so neither can be copied.
    static_assert(!std::is_copy_constructible_v<ZCPagesItem> && !std::is_copy_assignable_v<ZCPagesItem>);
    static_assert(!std::is_copy_constructible_v<ZCPages> && !std::is_copy_assignable_v<ZCPages>);
}

}  // namespace

namespace {

using guitest::ProbeWidget;

struct Listener : ZIPagesDelegate {
    ZCPagesItem* createItem(const pugi::xml_node& element, int index) override {
        return new ZCPagesItem(element, index, nullptr);
    }
    void onItemClicked(ZCPagesItem* item) override { log.push_back("clicked " + std::to_string(item->index())); }
    void onDragStarted() override { log.push_back("drag"); }
    void onPageChanged(int page) override { log.push_back("page " + std::to_string(page)); }
    std::vector<std::string> log;
};

// Pages that note the clicks reported to their own slot.
struct NotingPages : ZCPages {
    // Overrides the method of the pages themselves, not the one of the delegate. One click thus
    // leaves two lines in the shared log, "clicked n" from the delegate and "slot n" from here.
    void onItemClicked(ZCPagesItem* item) override { log->push_back("slot " + std::to_string(item->index())); }
    // Null until load points it at the delegate's log, so a click on pages that were not loaded
    // that way would write through a null pointer.
    std::vector<std::string>* log = nullptr;
};

// Items of 100 x 80 px in pages at (512, 384), three columns and two rows 20 and 10 px apart,
// pages a screen width apart and dragged inside (112, 184, 912, 584). Each item's tree holds
// one probe widget with the id 100 + the item's index; the probes and the delegate write into
// one log.
class PagedView : public ::testing::Test {
protected:
    void SetUp() override {
        savedState = gAppState;
        gAppState = &state;
    }
    void TearDown() override { gAppState = savedState; }
    // Builds the pages with empty trees and then puts a probe into each. The delegate has to be
    // set before loadFromNode, which asks it for the items.
    void load(int count, const std::string& attributes = "cols='3' rows='2'") {
        std::string xml = "<pages " + attributes +
                          " interval_x='20' interval_y='10' pos='512 384' slide_rect='112 184 912 584'>";
        for (int i = 0; i < count; ++i) xml += "<item size='100 80'><GUI/></item>";
        xml += "</pages>";
        ASSERT_TRUE(document.load_string(xml.c_str()));
        pages.log = &delegate.log;
        pages.delegate = &delegate;
        pages.loadFromNode(document.document_element(), nullptr);
        for (ZCPagesItem* item : pages.items) {
            ASSERT_NE(item->gui, nullptr);
            auto* probe = new ProbeWidget(100 + item->index(), &delegate.log);
            item->gui->root->addChild(probe);
            // The probe was added after the tree had been built, so the tree's depth lists have to
            // be made again to include it.
            item->gui->rebuildLayers();
            probes.push_back(probe);
        }
        // The view first gathers the changed trees and then prepares them. The log is emptied
        // last, so that each test sees only the lines it causes itself.
        pages.updateVisibleItems();
        pages.onPrepare();
        delegate.log.clear();
    }
    // The cursor travels through the input object and not through the message, whose pointer
    // argument carries the button's number as a plain integer.
    int send(int message, int x, int y, int button = 1) {
        input.mouse = {x, y};
        return pages.handleMessage(message, 0, 0, 0, reinterpret_cast<void*>(std::intptr_t{button}));
    }
    // The world position of item i's GUI root.
    ZEM::ZS_VECTOR3 placeOf(int i) {
        ZEM::ZS_TRANSFORM3 world;
        pages.items[i]->gui->root->transform->toWorld(world);
        return world.position;
    }
    // Sends ticks of a tenth of a second until no move is left. The bound of 100 ticks keeps a
    // turn that never ends from hanging the tests; it then shows up in the checks that follow.
    void settle() {
        gAppCallbacks.frameDelta = 0.1f;
        for (int i = 0; i < 100 && !pages.slideEffect.moves.empty(); ++i) pages.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    }
    // The log lines that start with `what`.
    std::vector<std::string> logged(const std::string& what) const {
        // Matches the beginning of a line, so "press" finds every press and "press 106" just one.
        // With eleven items or more, "press 10" would stop being a safe way to ask for one id.
        std::vector<std::string> lines;
        for (const std::string& line : delegate.log)
            if (line.rfind(what, 0) == 0) lines.push_back(line);
        return lines;
    }

    ZCAppState state;  // the screen size spaces the pages
    ZCAppState* savedState = nullptr;
    ZCInput input;
    ZCFrameTimer timer;
    pugi::xml_document document;
    Listener delegate;
    NotingPages pages;
    std::vector<ProbeWidget*> probes;
};

TEST_F(PagedView, LaysTheItemsOutOnACentredGridPerPage) {
    load(7);
    EXPECT_EQ(pages.pageCount, 2);
    // Three columns of 100 with two gaps of 20 make 340; two rows of 80 with one gap of 10 make
    // 170.
    EXPECT_EQ(pages.gridWidth, 340);
    EXPECT_EQ(pages.gridHeight, 170);
    // The grid is centred on the page, so the first column lies at -340 / 2 + 50 = -120 and the
    // first row at -170 / 2 + 40 = -45. The seventh item takes the first place again, one page
    // offset of 1024 further right.
    const float xs[] = {-120, 0, 120, -120, 0, 120, -120 + 1024};
    const float ys[] = {-45, -45, -45, 45, 45, 45, -45};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(pages.items[i]->transform.position.x, xs[i]);
        EXPECT_FLOAT_EQ(pages.items[i]->transform.position.y, ys[i]);
        EXPECT_FLOAT_EQ(placeOf(i).x, 512 + xs[i]);
        EXPECT_FLOAT_EQ(placeOf(i).y, 384 + ys[i]);
    }
    // The swipe pager knows the pages and their offset.
    EXPECT_EQ(pages.slideEffect.pageCount, 2);
    EXPECT_FLOAT_EQ(pages.slideEffect.pageOffset.x, 1024.0f);
    EXPECT_FLOAT_EQ(pages.slideEffect.rect.right, 912.0f);
    EXPECT_FLOAT_EQ(pages.slideEffect.limitLeft, 312.0f);
    ASSERT_EQ(pages.slideEffect.pagePositions.size(), 2u);
    // The pages themselves move, not the view: to show the second page, which lies 1024 to the
    // right, they have to stand 1024 further left.
    EXPECT_FLOAT_EQ(pages.slideEffect.pagePositions[1].position.x, 512.0f - 1024.0f);
}

TEST_F(PagedView, VerticalPagesLieOneBelowTheOther) {
    load(7, "cols='3' rows='2' turn_type='SLIDE_VERTICAL' turn_offset='1024 768'");
    EXPECT_EQ(pages.slideEffect.turnType, ZEM::SLIDE_VERTICAL);
    // A vertical turn uses only the y part of the offset, so the 1024 given for x must not show in
    // the item's place.
    EXPECT_FLOAT_EQ(pages.items[6]->transform.position.x, -120.0f);
    EXPECT_FLOAT_EQ(pages.items[6]->transform.position.y, -45.0f + 768.0f);
    pages.nextPage();
    settle();
    EXPECT_EQ(pages.currentPage, 1);
    EXPECT_FLOAT_EQ(placeOf(6).x, 512.0f - 120.0f);
    EXPECT_FLOAT_EQ(placeOf(6).y, 384.0f - 45.0f);  // page 2 now stands where page 1 stood
}

TEST_F(PagedView, EveryItemTakesTheFirstItemsSize) {
    ASSERT_TRUE(document.load_string("<p cols='2' rows='1' interval_x='0'><i size='100 80'/><i size='50 50'/><i size='10 10'/></p>"));
    ZCPages plain;
    plain.loadFromNode(document.document_element(), nullptr);
    plain.layout();
    // Two columns of 100 without a gap have their centres at -50 and 50. The sizes 50 and 10 of
    // the other items change nothing, so the third item starts its page at -50 as well.
    EXPECT_FLOAT_EQ(plain.items[0]->transform.position.x, -50.0f);
    EXPECT_FLOAT_EQ(plain.items[1]->transform.position.x, 50.0f);
    EXPECT_FLOAT_EQ(plain.items[2]->transform.position.x, -50.0f + plain.turnOffset.x);
}

// A file may give any numbers: the grid's size stays within int.
TEST_F(PagedView, HugeGridsAreHeldWithinInt) {
    ASSERT_TRUE(document.load_string("<p cols='1' rows='32402048' interval_x='2147483647' interval_y='2147483647'>"
                                     "<i size='100 80'/><i size='100 80'/></p>"));
    ZCPages huge;
    huge.loadFromNode(document.document_element(), nullptr);
    huge.layout();
    // A single column has no gap beside it, so the huge horizontal interval plays no part and the
    // width is that of one item.
    EXPECT_EQ(huge.gridWidth, 100);
    // About 32 million gaps of 2147483647 are far beyond int. The height stops at the largest int
    // instead of wrapping round to some other number.
    EXPECT_EQ(huge.gridHeight, std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(huge.items[0]->transform.position.x, 0.0f);
}

TEST_F(PagedView, ATapClicksTheFirstItemOfTheCurrentPageUnderTheCursor) {
    load(7);
    // Item 4 is centred at (512, 429): its rectangle runs from 462 to 562 and 389 to 469,
    // borders included.
    struct Case {
        int x, y;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        {512, 429, {"clicked 4", "slot 4"}}, {462, 389, {"clicked 4", "slot 4"}}, {562, 469, {"clicked 4", "slot 4"}},
        {563, 469, {}}, {512, 470, {}},
        // Item 0's rectangle (342..442, 299..379) comes first.
        {392, 339, {"clicked 0", "slot 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
        delegate.log.clear();
        send(ZEM::MSG_POINTER_PRESSED, c.x, c.y);
        EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, c.x, c.y), c.clicks.empty() ? 0 : 1);
        std::vector<std::string> clicks = logged("clicked");
        // The lines are sorted into two groups before comparing, so the check says nothing about
        // whether the delegate or the pages' own method is called first.
        for (const std::string& line : logged("slot")) clicks.push_back(line);
        EXPECT_EQ(clicks, c.clicks);
    }
    // A widget of an item that reports the release makes that item the clicked one.
    delegate.log.clear();
    // The cursor is at (0, 0), outside every item, so the click can only come from the widget's
    // own answer to the release.
    probes[2]->releaseCode = ZEM::GUI_EVENT_CLICK;
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 0, 0), 1);
    EXPECT_EQ(logged("clicked"), std::vector<std::string>{"clicked 2"});
    EXPECT_EQ(pages.items[2]->gui->lastEvent, &probes[2]->event);
    // Buttons other than the left and the right one are not looked at.
    delegate.log.clear();
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 0, 0, 4), 0);
    EXPECT_EQ(send(ZEM::MSG_POINTER_PRESSED, 0, 0, 4), 0);
    EXPECT_TRUE(delegate.log.empty());
    // The probe of item 2 still reports its release, which is why the right button gets a 1 here
    // even though the cursor is over no item.
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 0, 0, 2), 1);
}

TEST_F(PagedView, OnlyTheCurrentPagesItemsGetInputThoughAllAreDrawn) {
    load(7);
    // The point lies outside the slide rectangle, so no drag begins and the messages go on to the
    // items.
    send(ZEM::MSG_POINTER_PRESSED, 10, 10);
    send(ZEM::MSG_POINTER_MOVED, 10, 10);
    send(ZEM::MSG_POINTER_RELEASED, 10, 10);
    // Six and not seven: the last item is on the second page, which gets no input although it is
    // drawn.
    EXPECT_EQ(logged("press").size(), 6u);
    EXPECT_EQ(logged("move").size(), 6u);
    EXPECT_EQ(logged("release").size(), 6u);
    EXPECT_TRUE(logged("press 106").empty());
    delegate.log.clear();
    pages.handleMessage(ZEM::MSG_DRAW, 0, 0, 0, nullptr);
    EXPECT_EQ(logged("draw").size(), 7u);

    pages.nextPage();
    settle();
    EXPECT_EQ(logged("page"), std::vector<std::string>{"page 1"});
    delegate.log.clear();
    send(ZEM::MSG_POINTER_PRESSED, 10, 10);
    EXPECT_EQ(logged("press"), std::vector<std::string>{"press 106"});

    // With the one-page flag only the current page's trees are drawn.
    pages.onePage = true;
    // The flag alone changes nothing in the view; the trees have to be gathered again for it to
    // take effect.
    pages.updateVisibleItems();
    ASSERT_EQ(pages.gui.root->children.size(), 1u);
    EXPECT_EQ(pages.gui.root->children[0], pages.items[6]->gui->root);
    delegate.log.clear();
    pages.draw();
    EXPECT_EQ(logged("draw"), std::vector<std::string>{"draw 106"});
    // Beyond the last page turns nothing.
    pages.nextPage();
    EXPECT_TRUE(pages.slideEffect.moves.empty());
    pages.previousPage();
    settle();
    EXPECT_EQ(pages.currentPage, 0);
}

TEST_F(PagedView, NoItemReactsWhenAPageHoldsNone) {
    // With no columns a page holds no item, so the four loaded items belong to no page. The press,
    // the move and the release must cope with that without dividing by zero or reaching an item.
    load(4, "cols='0' rows='2'");
    EXPECT_EQ(pages.pageCount, 0);
    send(ZEM::MSG_POINTER_PRESSED, 512, 384);
    send(ZEM::MSG_POINTER_MOVED, 512, 384);
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 512, 384), 0);
    for (const char* what : {"press", "move", "release", "clicked"}) EXPECT_TRUE(logged(what).empty()) << what;
}

TEST_F(PagedView, AReleaseThatEndsADragClicksNothing) {
    load(7);
    timer.latestStamp = 5000;
    // The global timer points at a member of the fixture, so it is set back to null before the
    // test ends and the fixture goes.
    gFrameTimer = &timer;
    // Item 1 lies under (512, 339); a 150 px flick to the left turns the page.
    send(ZEM::MSG_POINTER_PRESSED, 512, 339);
    // The delegate hears of a drag at the press itself, before anything has moved, so the call
    // does not tell that the page is really going to turn.
    EXPECT_EQ(logged("drag"), std::vector<std::string>{"drag"});
    send(ZEM::MSG_POINTER_MOVED, 362, 339);
    // The page follows the pointer during the drag: item 1 moves from 512 to 512 - 150 = 362.
    EXPECT_FLOAT_EQ(placeOf(1).x, 362.0f);
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 362, 339), 0);
    EXPECT_TRUE(logged("clicked").empty());
    EXPECT_TRUE(logged("release").empty());
    settle();
    EXPECT_EQ(pages.currentPage, 1);
    // A tap of 3 px passes on to the item under the cursor (item 6 now stands where item 0 stood).
    send(ZEM::MSG_POINTER_PRESSED, 392, 339);
    send(ZEM::MSG_POINTER_MOVED, 389, 339);
    EXPECT_EQ(send(ZEM::MSG_POINTER_RELEASED, 389, 339), 1);
    EXPECT_EQ(logged("clicked"), std::vector<std::string>{"clicked 6"});
    gFrameTimer = nullptr;
}

TEST_F(PagedView, MessagesReachTheItemsTrees) {
    load(3);
    pages.handleMessage(ZEM::MSG_PREPARE, 0, 0, 0, nullptr);
    // The log was emptied after the first preparing, so these three lines come from the message
    // sent here.
    EXPECT_EQ(logged("load").size(), 3u);
    EXPECT_EQ(pages.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr), 1);
    pages.handleMessage(ZEM::MSG_RELEASE, 0, 0, 0, nullptr);
    EXPECT_EQ(logged("unload").size(), 3u);
    EXPECT_EQ(pages.handleMessage(999, 0, 0, 0, nullptr), 0);

    pages.items[1]->setElementVisible(101, false);
    EXPECT_FALSE(probes[1]->visible);
    pages.items[1]->setElementVisible(7, false);  // no such widget: nothing
    pages.items[1]->setElementVisible(101, true);
    EXPECT_TRUE(probes[1]->visible);
}

TEST_F(PagedView, RemovingAnItemKeepsItAliveAndThePageCount) {
    load(7);
    ZCPagesItem* item = pages.items[6];
    // Removing hands the item to the caller, who has to delete it, as the end of this test does. A
    // second call no longer finds the item and answers false.
    EXPECT_TRUE(pages.removeItem(item));
    EXPECT_FALSE(pages.removeItem(item));
    EXPECT_EQ(pages.items.size(), 6u);
    EXPECT_EQ(pages.pageCount, 2);  // until updatePageCount
    // The view lets go of the item's tree at once, while the page count waits. In between there
    // can be a page with nothing on it.
    EXPECT_EQ(pages.gui.root->children.size(), 6u);
    pages.updatePageCount();
    EXPECT_EQ(pages.pageCount, 1);
    delegate.log.clear();
    pages.draw();
    EXPECT_TRUE(logged("draw 106").empty());
    delete item;
}

TEST(ZCPagesDeathTest, AMissingPagesFileIsFatal) {
    // The statement runs in a child process, so the exit it causes does not end the test run.
    EXPECT_EXIT(
        {
            ZCPages pages;
            pages.loadFromFile("data/share/nowhere pages.xml");
        },
        ::testing::ExitedWithCode(255), "");
}

}  // namespace

namespace {

TEST_F(PagedView, APagerFollowsAndTurnsThePages) {
    load(7);
    pugi::xml_document pagerXml;
    ASSERT_TRUE(pagerXml.load_string("<PAGE_NUMBER ID='9'/>"));
    ZCGUI_PageNumber pager(pagerXml.document_element());
    pages.setPageNumber(&pager);
    // Setting the pager already gives it the page count and the state of its buttons: on the first
    // page there is nothing to go back to.
    EXPECT_EQ(pager.dots.pageCount, 2u);
    EXPECT_TRUE(pager.visible);
    EXPECT_EQ(pager.previous->state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    EXPECT_EQ(pager.next->state, ZEM::ZC_GUI_BUTTON5::NORMAL);

    // A click on the pager's next button: the pager moves its page and calls back.
    pager.dots.currentPage = 1;
    ASSERT_NE(pager.pageChanged.function, nullptr);
    // Stands in for the click: the pager's page is changed first and then its closure is called,
    // because the pages read the wanted page from the pager.
    pager.pageChanged.function(pager.pageChanged.userWord);
    settle();
    EXPECT_EQ(pages.currentPage, 1);
    EXPECT_EQ(pager.next->state, ZEM::ZC_GUI_BUTTON5::DISABLED);

    // A turn by other means moves the pager too; without followPager its clicks turn nothing.
    pages.previousPage();
    settle();
    EXPECT_EQ(pager.dots.currentPage, 0);
    pages.followPager = false;
    pager.dots.currentPage = 1;
    pager.pageChanged.function(pager.pageChanged.userWord);
    settle();
    // The pager now shows the second page while the pages stay on the first; without followPager
    // nothing brings the two together here.
    EXPECT_EQ(pages.currentPage, 0);

    // One page: the pager hides.
    ZCPagesItem* removed = pages.items[6];
    pages.removeItem(removed);
    delete removed;
    // Six items are left, which is exactly one page. The pager learns of it only through this
    // call, not through the removal.
    pages.updatePageCount();
    EXPECT_EQ(pager.dots.pageCount, 1u);
    EXPECT_FALSE(pager.visible);
    // The pager is a local object and the pages belong to the fixture, which outlives it. It is
    // taken off here so that the pages are not left with a pointer to a pager that is gone.
    pages.setPageNumber(nullptr);
    EXPECT_EQ(pages.pager, nullptr);
}

}  // namespace

namespace {

// An item's widgets come from its "GUI" child; its labels are translated when the pages are
// given a string table.
TEST(ZCPagesItem, BuildsItsTreeAndTranslatesItsLabels) {
    ZCStringTable strings;
    strings.entries.push_back({"level_txt", "Level"});
    pugi::xml_document document;
    const char* xml =
        "<pages cols='1' rows='1'><item size='40 40'><GUI>"
        "<WLABEL ID='2' FONT='f' FONT_TEXTURE='t' TEXT='level_txt'/><BUTTON5 ID='3' TEXTURE='b'/>"
        "</GUI></item><item size='40 40'/></pages>";
    ASSERT_TRUE(document.load_string(xml));
    // Both rounds read the same document, so the second also shows that translating changed the
    // built label and not the XML. The cast gives the null pointer the type that the list's other
    // element has.
    for (ZCStringTable* table : {&strings, static_cast<ZCStringTable*>(nullptr)}) {
        SCOPED_TRACE(table ? "with a table" : "without");
        ZCPages pages;
        pages.loadFromNode(document.document_element(), table);
        ASSERT_NE(pages.items[0]->gui, nullptr);
        // Without a GUI child an item has no tree, so code that goes through the items has to
        // check for null. It also explains why only one root hangs below the pages, though there
        // are two items.
        EXPECT_EQ(pages.items[1]->gui, nullptr);
        ZEM::ZC_GUI_OBJECT* root = pages.items[0]->gui->root;
        ASSERT_EQ(root->children.size(), 2u);
        // The root is tied to two different things: its transform follows its own item, which the
        // layout moves, while in the widget tree it is a child of the pages' root.
        EXPECT_EQ(root->transform->parent, &pages.items[0]->transform);
        auto* label = dynamic_cast<ZEM::ZC_GUI_WLABEL*>(root->findById(2));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, table ? L"Level" : L"level_txt");
        // The visible items' roots hang below the pages' root.
        ASSERT_EQ(pages.gui.root->children.size(), 1u);
        EXPECT_EQ(pages.gui.root->children[0], root);
        EXPECT_EQ(pages.gui.depthLists.size(), 3u);  // the item roots, their widgets, none deeper
    }
}

}  // namespace
