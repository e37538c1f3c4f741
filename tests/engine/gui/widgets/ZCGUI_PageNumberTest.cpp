// The page-number widget: which buttons can turn the page, page turns by clicks and the
// callback, the row of dots, and what the pager reports to the walk.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/gui/factory/GuiFactory.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

namespace {

int gTurns = 0;
int countTurn(ZCCallback::Word word) {
    gTurns += static_cast<int>(word);
    return 0;
}

class PageNumberTest : public guitest::GuiScene {
protected:
    // A pager at (500, 300) with its buttons 96 pixels either side.
    ZCGUI_PageNumber* pager(unsigned pages, const char* extra = "", const char* dots = guitest::kPageDots) {
        const std::string xml = std::string("<PAGE_NUMBER ID='11' FILE='") + dots + "' " + extra +
                                "><BUTTONS><prev TEXTURE='" + guitest::kPagePrev +
                                "' ID='12'><TRANSFORM>-96 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></prev>"
                                "<next TEXTURE='" + guitest::kPageNext +
                                "' ID='13'><TRANSFORM>96 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></next></BUTTONS>"
                                "<POSITION>500 300</POSITION></PAGE_NUMBER>";
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(xml.c_str()));
        auto* p = static_cast<ZCGUI_PageNumber*>(createGuiObject(doc.first_child()));
        root.addChild(p);
        root.loadTree();
        p->dots.pageCount = pages;
        p->pageChanged.userWord = 1;
        p->pageChanged.function = countTurn;
        p->refresh();
        gTurns = 0;
        return p;
    }
    // A click at (x, y): what the release walk answered.
    const ZS_GUI_EVENT* click(int x, int y) { return GuiInput::click(root, x, y).release; }
    ZC_GUI_OBJECT root{0};
};

}  // namespace

TEST_F(PageNumberTest, ButtonsTurnThePagesWithinTheCount) {
    ZCGUI_PageNumber* p = pager(3);
    EXPECT_EQ(p->previous->state, ZC_GUI_BUTTON5::DISABLED);
    EXPECT_EQ(guitest::shownFrame(*p->previous->quad, 5), 4);
    EXPECT_EQ(guitest::shownFrame(*p->next->quad, 5), 0);

    // Next: page 1, both buttons usable, the callback once, and no click for a window.
    const ZS_GUI_EVENT* e = click(596, 300);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e, &p->event);
    EXPECT_EQ(e->code, GUI_EVENT_NONE);
    EXPECT_EQ(p->dots.currentPage, 1);
    EXPECT_EQ(gTurns, 1);
    EXPECT_EQ(guitest::shownFrame(*p->previous->quad, 5), 0);
    // The next button under the cursor shows its hover at once.
    EXPECT_EQ(p->next->state, ZC_GUI_BUTTON5::HOVER);

    // On the last page the next button is disabled and does not click.
    click(596, 300);
    EXPECT_EQ(p->dots.currentPage, 2);
    EXPECT_EQ(guitest::shownFrame(*p->next->quad, 5), 4);
    EXPECT_EQ(gTurns, 2);
    EXPECT_EQ(click(596, 300), nullptr);
    EXPECT_EQ(p->dots.currentPage, 2);
    EXPECT_EQ(gTurns, 2);

    // Previous goes back; a click beside the buttons reaches no button.
    click(404, 300);
    EXPECT_EQ(p->dots.currentPage, 1);
    EXPECT_EQ(click(500, 300), nullptr);
    EXPECT_EQ(gTurns, 3);
}

TEST_F(PageNumberTest, WhatTheButtonsReportIsThePagersOwnRecord) {
    ZCGUI_PageNumber* p = pager(3);
    const ZS_GUI_EVENT* hover = moveTo(root, 596, 300);
    ASSERT_EQ(hover, &p->event);
    EXPECT_EQ(hover->code, GUI_EVENT_NONE);
    EXPECT_EQ(p->next->event.code, GUI_EVENT_HOVER);
    const ZS_GUI_EVENT* press = pressLeft(root);
    ASSERT_EQ(press, &p->event);
    EXPECT_EQ(press->code, GUI_EVENT_NONE);
    // A code of no focus: the root is not focused by it.
    EXPECT_FALSE(root.focused);
    releaseLeft(root);
    EXPECT_EQ(moveTo(root, 100, 100), &p->event);  // the leave
    EXPECT_EQ(moveTo(root, 100, 120), nullptr);
}

TEST_F(PageNumberTest, DotsAreDrawnForTwoPagesOrMore) {
    // A 20 x 10 dot texture: dots 10 pixels wide.
    std::vector<std::uint8_t> dots(20 * 10 * 4, 255);
    stbi_write_png((resources.base / "Resources/data/share/image/test/dots20.png").string().c_str(), 20, 10, 4,
                   dots.data(), 20 * 4);
    ASSERT_EQ(loadResources("data/share/image/test"), 1);
    ZCGUI_PageNumber* p = pager(4, "", "data/share/image/test dots20.png");
    p->dots.currentPage = 2;
    // The buttons are hidden so that only the dots draw.
    p->previous->visible = false;
    p->next->visible = false;
    device->clearLog();
    p->draw();
    const std::vector<ZS_VERTEX> v = drawnVertices();
    ASSERT_EQ(v.size(), 16u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i * 4].x, 480.0f + 10 * i) << i;        // left edges
        EXPECT_FLOAT_EQ(v[i * 4 + 1].x - v[i * 4].x, 10.0f) << i;
        EXPECT_FLOAT_EQ(v[i * 4].y, 295.0f) << i;                 // centred on the row's y
        EXPECT_FLOAT_EQ(v[i * 4].u, i == 2 ? 0.0f : 0.5f) << i;   // the current page's half
    }
    // Three dots lie half a dot to the right.
    p->dots.pageCount = 3;
    device->clearLog();
    p->draw();
    EXPECT_FLOAT_EQ(drawnVertices()[0].x, 490.0f);
    // One page: no dots.
    p->dots.pageCount = 1;
    device->clearLog();
    p->draw();
    EXPECT_TRUE(drawnVertices().empty());
    root.unloadTree();
    EXPECT_EQ(resources.entry("data/share/image/test dots20.png")->refCount, 0);
}

TEST_F(PageNumberTest, WithoutPaginationOnlyTheButtonsDraw) {
    ZCGUI_PageNumber* p = pager(3, "DRAW_PAGINATION='0'");
    EXPECT_FALSE(p->drawDots);
    device->clearLog();
    p->draw();
    EXPECT_EQ(drawnVertices().size(), 8u);
    p->drawDots = true;
    device->clearLog();
    p->draw();
    EXPECT_EQ(drawnVertices().size(), 8u + 3 * 4);
    // An invisible pager draws nothing.
    p->visible = false;
    device->clearLog();
    p->draw();
    EXPECT_TRUE(drawnVertices().empty());
    // Alpha reaches the buttons, not the dots.
    root.setAlpha(0.5f);
    EXPECT_EQ(p->next->quad->vertices[0].color >> 24, 128u);
    EXPECT_EQ(p->dots.dot->mesh().vertices[0].color >> 24, 255u);
}
