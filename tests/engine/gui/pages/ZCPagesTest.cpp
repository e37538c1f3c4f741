#include "engine/gui/pages/ZCPages.h"

#include <gtest/gtest.h>

#include "engine/core/app/ZCAppState.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/pages/ZIPagesDelegate.h"

namespace {

pugi::xml_node parse(pugi::xml_document& document, const std::string& xml) {
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    return document.document_element();
}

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

TEST(ZCPages, TurnSettingsAndDefaults) {
    ZCAppState* saved = gAppState;
    ZCAppState state;
    gAppState = &state;
    struct Case {
        const char* attributes;
        ZEM::ZE_SLIDE_TYPE type;
        float speed, time, offsetX, offsetY;
    };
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
    EXPECT_EQ(item.handleMessage(ZEM::MSG_SET_PARENT, 0, 0, 0, &parent), 0);
    EXPECT_EQ(item.transform.parent, &parent);
    EXPECT_EQ(item.handleMessage(ZEM::MSG_SET_POSITION, 30, 40, 50, nullptr), 1);
    EXPECT_FLOAT_EQ(item.transform.position.x, 30.0f);
    EXPECT_FLOAT_EQ(item.transform.position.y, 40.0f);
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
    const ZCPagesItem copy(item);
    EXPECT_EQ(copy.index(), 4);
    EXPECT_EQ(copy.width, 120);
    EXPECT_EQ(copy.transform.parent, &parent);
}

}  // namespace
