// List boxes: selection by clicks and by the arrow keys, the rows drawn and their height, the
// texts drawn as they stand, the selected text, and lists with no row height.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "engine/gui/factory/GuiFactory.h"
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

namespace {

constexpr int kUp = 38, kDown = 40;
constexpr std::uint32_t kText = 0xff102030u, kSelected = 0xff405060u;

class ListBoxTest : public guitest::GuiScene {
protected:
    // A list on the 320 x 168 panel at the middle of the screen (spanning 224..392 in y), with
    // `rows` rows "row 0", "row 1"...
    ZC_GUI_LISTBOX* list(int rows, unsigned shown = 3) {
        auto* l = guitest::put(&root,
                               new ZC_GUI_LISTBOX(3, guitest::kListSelection, guitest::kListPanel, guitest::kSliderTrack,
                                                  guitest::kFontPage, guitest::kFont, 1.5f),
                               512, 308);
        for (int i = 0; i < rows; ++i) l->addRow("row " + std::to_string(i));
        l->setShownRows(shown);
        l->textColor = kText;
        l->selectedTextColor = kSelected;
        return l;
    }
    void click(int x, int y) { GuiInput::click(root, x, y); }
    ZC_GUI_OBJECT root{0};
};

}  // namespace

TEST_F(ListBoxTest, ClicksPickTheRowUnderTheCursor) {
    ZC_GUI_LISTBOX* l = list(3);
    root.loadTree();
    EXPECT_EQ(l->rowHeight, 56);
    struct Click {
        int y;
        int selected;
    };
    // Rows at 224..280, 280..336, 336..392; outside the list nothing changes.
    const Click clicks[] = {{380, 2}, {230, 0}, {300, 1}, {400, 1}, {200, 1}, {337, 2}};
    for (const Click& c : clicks) {
        click(512, c.y);
        EXPECT_EQ(l->selected, c.selected) << c.y;
    }
    // The press is reported.
    moveTo(root, 512, 250);
    ASSERT_NE(pressLeft(root), nullptr);
    EXPECT_EQ(l->event.code, GUI_EVENT_PRESS);
    releaseLeft(root);

    // A click below the last row of a list of two selects the last row; an empty list, none.
    l->rows.pop_back();
    click(512, 380);
    EXPECT_EQ(l->selected, 1);
    l->rows.clear();
    click(512, 380);
    EXPECT_EQ(l->selected, -1);
    EXPECT_EQ(l->selectedText(), nullptr);
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionOnTheirRelease) {
    ZC_GUI_LISTBOX* l = list(10);
    root.loadTree();
    // Not over the list: the keys do nothing.
    moveTo(root, 100, 100);
    releaseKey(root, kDown);
    EXPECT_EQ(l->selected, 0);
    moveTo(root, 512, 300);
    struct Step {
        int key, times, selected;
    };
    // Down reaches row 9, out of sight; up comes back to row 0 and stops there.
    const Step steps[] = {{kDown, 1, 1}, {kDown, 8, 9}, {kDown, 1, 9}, {kUp, 3, 6}, {kUp, 10, 0}};
    for (const Step& s : steps) {
        for (int i = 0; i < s.times; ++i) EXPECT_EQ(releaseKey(root, s.key), nullptr);
        EXPECT_EQ(l->selected, s.selected) << s.key << " x" << s.times;
    }
    // A press of the key does nothing; only its release moves.
    pressKey(root, kDown);
    EXPECT_EQ(l->selected, 0);
    // With no rows the selection goes to none.
    l->rows.clear();
    releaseKey(root, kDown);
    EXPECT_EQ(l->selected, -1);
}

TEST_F(ListBoxTest, OnlyTheShownRowsAreDrawnAndTheirTextsAsTheyStand) {
    ZC_GUI_LISTBOX* l = list(10);
    l->rows[1] = L"100% %d%s";
    root.loadTree();
    device->clearLog();
    l->draw();
    // Rows 0 to 2: "row 0" in the selected colour, the other two in the text colour.
    EXPECT_EQ(quadsColoured(kSelected), 5);
    device->clearLog();
    l->draw();
    EXPECT_EQ(quadsColoured(kText), 9 + 5);

    // Texts start at the panel's left edge plus a twentieth of its width, plus the margin.
    l->leftMargin = 4;
    device->clearLog();
    l->draw();
    std::vector<ZS_VERTEX> selectedGlyphs;
    for (const ZS_VERTEX& v : drawnVertices())
        if (v.color == kSelected) selectedGlyphs.push_back(v);
    ASSERT_FALSE(selectedGlyphs.empty());
    EXPECT_FLOAT_EQ(selectedGlyphs[0].x, 512.0f - 160 + 16 + 4 + l->font->glyph(L'r')->xoffset);

    // Ten rows with four shown: four share the panel's height.
    l->setShownRows(4);
    EXPECT_EQ(l->rowHeight, 42);
    device->clearLog();
    l->draw();
    EXPECT_EQ(quadsColoured(kText), 9 + 5 + 5);
}

TEST_F(ListBoxTest, ARowPictureGivesTheRowsItsHeight) {
    std::vector<std::uint8_t> row(320 * 30 * 4, 255);
    stbi_write_png((resources.base / "Resources/data/share/image/test/row30.png").string().c_str(), 320, 30, 4,
                   row.data(), 320 * 4);
    ASSERT_EQ(loadResources("data/share/image/test"), 1);
    ZC_GUI_LISTBOX* l = list(8);
    l->setRowTexture("data/share/image/test row30.png", 5);
    EXPECT_EQ(l->shownRows, 5);
    root.loadTree();
    EXPECT_EQ(l->rowHeight, 30);
    // The fourth row of 30 lies at 224 + 90 .. 224 + 120.
    click(512, 224 + 100);
    EXPECT_EQ(l->selected, 3);
    // The row picture is drawn behind each of the five rows.
    device->clearLog();
    l->draw();
    const std::vector<ZS_VERTEX> v = drawnVertices();
    std::vector<float> rowTops;
    for (std::size_t q = 0; q + 3 < v.size(); q += 4)
        if (v[q + 3].y - v[q].y == 30.0f && v[q + 1].x - v[q].x == 320.0f) rowTops.push_back(v[q].y);
    EXPECT_EQ(rowTops, (std::vector<float>{224, 254, 284, 314, 344}));
    l->setRowTexture("", 0);
    EXPECT_EQ(l->shownRows, ZC_GUI_LISTBOX::ALL_ROWS);
}

TEST_F(ListBoxTest, NoShownRowsGiveNoRowHeightAndNothingToPick) {
    ZC_GUI_LISTBOX* l = list(4, 0);
    root.loadTree();
    EXPECT_EQ(l->rowHeight, 0);
    device->clearLog();
    l->draw();
    EXPECT_EQ(quadsColoured(kText) + quadsColoured(kSelected), 0);
    l->selected = 1;
    moveTo(root, 512, 380);
    const ZS_GUI_EVENT* e = pressLeft(root);
    ASSERT_NE(e, nullptr);  // the press landed on the list
    EXPECT_EQ(l->selected, 1);
    releaseLeft(root);

    // The same from descriptions: VISIBLE_COUNT 0, and DRAW_COUNT 0 without a row picture.
    for (const char* counts : {"VISIBLE_COUNT='0'", "ROW_TEXTURE='' DRAW_COUNT='0'"}) {
        const std::string xml = std::string("<LISTBOX ID='9' LIST_TEXTURE='") + guitest::kListSelection +
                                "' PANEL_TEXTURE='" + guitest::kListPanel + "' SLIDER12_TEXTURE='' FONT='" +
                                guitest::kFont + "' FONT_TEXTURE='" + guitest::kFontPage + "' " + counts +
                                "><ITEMS><i>a</i><i>b</i></ITEMS><POSITION>512 600</POSITION></LISTBOX>";
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(xml.c_str()));
        auto* built = static_cast<ZC_GUI_LISTBOX*>(createGuiObject(doc.first_child()));
        ASSERT_NE(built, nullptr) << counts;
        root.addChild(built);
        built->loadResources();
        EXPECT_EQ(built->rowHeight, 0) << counts;
        moveTo(root, 512, 600);
        ASSERT_NE(pressLeft(root), nullptr) << counts;
        EXPECT_EQ(built->selected, 0) << counts;
        releaseLeft(root);
        built->draw();
        root.children.pop_back();
        delete built;
    }
}

TEST_F(ListBoxTest, SelectedAndFirstTexts) {
    ZC_GUI_LISTBOX* l = list(0);
    // A new list: no rows and row 0 selected, which is no row yet.
    EXPECT_EQ(l->selected, 0);
    EXPECT_EQ(l->selectedText(), nullptr);
    EXPECT_EQ(l->firstText(), L"");
    l->addRow("Anna");
    l->addRow("Bob");
    l->addRow("Anna");
    l->addRow("Zo\xc3\xab");
    ASSERT_NE(l->selectedText(), nullptr);
    EXPECT_EQ(*l->selectedText(), L"Anna");
    EXPECT_EQ(l->firstText(), L"Anna");
    // The later of two equal rows wins; an absent text leaves the selection.
    l->selectText(L"Anna");
    EXPECT_EQ(l->selected, 2);
    l->selectText(L"Zo\u00eb");
    EXPECT_EQ(l->selected, 3);
    l->selectText(L"Nobody");
    EXPECT_EQ(l->selected, 3);
    for (int outside : {-1, 4, 100}) {
        l->selected = outside;
        EXPECT_EQ(l->selectedText(), nullptr) << outside;
    }
    // The row limit drops later rows.
    l->rowLimit = 4;
    l->addRow("Eve");
    EXPECT_EQ(l->rows.size(), 4u);
}

TEST_F(ListBoxTest, ColoursAndAlphaReachTheTexts) {
    ZC_GUI_LISTBOX* l = list(2);
    root.loadTree();
    l->setColors(0xff00ff00u);
    EXPECT_EQ(l->textColor, 0xff00ff00u);
    EXPECT_EQ(l->selectedTextColor, 0xff00ff00u);
    root.setAlpha(0.5f);
    EXPECT_EQ(l->panel->quad->vertices[0].color >> 24, 128u);
    device->clearLog();
    l->draw();
    // Two rows of five glyphs at half alpha.
    EXPECT_EQ(quadsColoured(0x8000ff00u), 10);
    // Loading again takes nothing more; unloading gives every texture back.
    ZCResource* bar = resources.entry(guitest::kListSelection);
    root.loadTree();
    EXPECT_EQ(bar->refCount, 1);
    root.unloadTree();
    EXPECT_EQ(bar->refCount, 0);
    EXPECT_EQ(resources.entry(guitest::kListPanel)->refCount, 0);
    EXPECT_EQ(resources.entry(guitest::kFontPage)->refCount, 0);
}
