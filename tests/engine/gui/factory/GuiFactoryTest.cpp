// The widget factory: every element type built from a description with its settings and its
// defaults, the elements it refuses, the common keys in their order, and label localisation.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/factory/GuiFactory.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_LINEBOX.h"
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"
#include "engine/gui/widgets/ZC_GUI_PANEL.h"
#include "engine/gui/widgets/ZC_GUI_PANEL9.h"
#include "engine/gui/widgets/ZC_GUI_PROGRESS_BAR.h"
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/widgets/ZC_GUI_SLIDER13.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "tests/engine/gui/GuiFixture.h"
#include "tests/support/TestPaths.h"

using namespace ZEM;

namespace {

// The widget built from the first element of `xml` (null when the factory refuses it).
std::unique_ptr<ZC_GUI_OBJECT> build(const std::string& xml) {
    // The document ends with this call, so a built widget must not keep nodes of it. The parse
    // check is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
    // value.
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml.c_str())) << xml;
    return std::unique_ptr<ZC_GUI_OBJECT>(createGuiObject(doc.first_child()));
}

// Casts and records a failure when the type is wrong, but still returns null, so a caller that
// goes on to use the result must be sure of the type. The pointer is only borrowed: in
// as<W>(build(...).get()) the widget lives until the end of that full expression.
template <class W>
W* as(ZC_GUI_OBJECT* widget) {
    auto* typed = dynamic_cast<W*>(widget);
    EXPECT_NE(typed, nullptr);
    return typed;
}

// Keeps the order of the widgets, so comparing with a list of ids checks order as well as
// membership.
std::vector<int> ids(const std::vector<ZC_GUI_OBJECT*>& widgets) {
    std::vector<int> out;
    for (const ZC_GUI_OBJECT* w : widgets) out.push_back(w->event.id);
    return out;
}

// The game's GUI description fixture, built into a container.
class FixtureTest : public ::testing::Test {
protected:
    // The path starts from the source directory, so the fixture is found whatever directory the
    // tests are run from.
    void SetUp() override {
        const std::string path = (ztest::sourceDir() / "tests/fixtures/gui/every_widget.xml").string();
        ASSERT_TRUE(doc.load_file(path.c_str()));
        gui.loadFromXml(doc.child("GUI"));
    }
    // Searches the whole tree below the root, not just its top level. An unknown id and a widget
    // of another type both end as a failed check and a null pointer.
    template <class W>
    W* widget(int id) {
        return as<W>(gui.root->findById(id));
    }
    pugi::xml_document doc;
    ZC_GUI_CONTAINER gui;
};

}  // namespace

TEST_F(FixtureTest, EveryElementTypeIsBuiltWithItsSettings) {
    auto* frame = widget<ZC_GUI_PANEL9>(1);
    // Asserted because the next lines read through the pointer. The same would hold for the
    // widgets below, which rely on the fixture holding them.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->kind, GUI_KIND_PANEL9);
    EXPECT_FALSE(frame->input.movable);
    EXPECT_EQ(frame->frameWidth, 560.0f);
    EXPECT_EQ(frame->frameHeight, 664.0f);
    EXPECT_EQ(frame->transform->position.x, 512.0f);
    EXPECT_EQ(frame->textureNames[ZC_GUI_PANEL9::TX_2_2], "data/share/image/gui panel_mid.png");
    // The ids 12, 13 and 15 are missing on purpose: 12 and 13 are the pager's own buttons, and 15
    // is a label inside button 14.
    EXPECT_EQ(ids(frame->children), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 16}));
    for (ZC_GUI_OBJECT* child : frame->children) {
        EXPECT_EQ(child->parent, frame);
        // A child is tied to its parent twice, in the widget tree and in the chain of transforms.
        // If only the first link were made, the child could be found but would not move with the
        // frame.
        EXPECT_EQ(child->transform->parent, frame->transform);
    }

    auto* title = widget<ZC_GUI_WLABEL>(2);
    EXPECT_EQ(title->kind, GUI_KIND_WLABEL);
    // Still the raw key: building a tree does not translate it. That is the separate step of
    // localizeGuiLabels, tested further down.
    EXPECT_EQ(title->text, L"fixture_title");
    EXPECT_EQ(title->fontDescriptionName, "data/share/font large.xml");
    EXPECT_EQ(title->fontTextureName, "data/share/font large.png");
    EXPECT_EQ(title->font.alignment(), 4);
    EXPECT_EQ(title->font.color(), 0xfff2f2f2u);
    EXPECT_EQ(title->transform->position.y, -292.0f);

    auto* list = widget<ZC_GUI_LISTBOX>(3);
    EXPECT_EQ(list->kind, GUI_KIND_LISTBOX);
    EXPECT_EQ(list->selectionName, "data/share/image/gui listbox_select.png");
    EXPECT_EQ(list->panelName, "data/share/image/gui listbox_panel.png");
    EXPECT_EQ(list->scrollName, "data/share/image/gui slider_track.png");
    EXPECT_EQ(list->fontDescriptionName, "data/share/font medium.xml");
    EXPECT_EQ(list->fontTextureName, "data/share/font medium.png");
    EXPECT_EQ(list->buttonDistance, 2.0f);
    // Three different numbers meet in this list: it holds four rows, shows three of them and
    // accepts at most five.
    EXPECT_EQ(list->rows, (std::vector<std::wstring>{L"Anna", L"Bob", L"Zo\u00eb", L"100% sure"}));
    EXPECT_EQ(list->shownRows, 3);
    EXPECT_EQ(list->leftMargin, 8);
    EXPECT_EQ(list->textColor, 0xfff2f2f2u);
    EXPECT_EQ(list->selectedTextColor, 0xffffffffu);
    EXPECT_EQ(list->rowTextureName, "data/share/image/gui listbox_row.png");
    EXPECT_EQ(list->rowLimit, 5u);
    // The panel inside the list has id 1 as well, the same as the outer frame, yet the search for
    // id 1 above gives the frame.
    EXPECT_EQ(list->panel->event.id, 1);
    EXPECT_FALSE(list->panel->input.movable);

    auto* box = widget<ZC_GUI_LINEBOX>(4);
    EXPECT_EQ(box->kind, GUI_KIND_LINEBOX);
    EXPECT_EQ(box->backgroundName, "data/share/image/gui linebox.png");
    EXPECT_EQ(box->characterLimit, 12u);
    EXPECT_EQ(box->pixelLimit, 280);
    EXPECT_EQ(box->editText, L"Player");
    EXPECT_EQ(box->blinkTime, 0.4f);
    EXPECT_EQ(box->textColor, 0xfff2f2f2u);
    EXPECT_EQ(box->alignment, ZC_GUI_LINEBOX::ALIGN_LEFT);
    EXPECT_EQ(box->insetLeft, 12.0f);
    EXPECT_EQ(box->insetBottom, 12.0f);

    auto* slider = widget<ZC_GUI_SLIDER13>(5);
    EXPECT_EQ(slider->kind, GUI_KIND_SLIDER13);
    EXPECT_EQ(slider->textureName, "data/share/image/gui slider13.png");
    EXPECT_EQ(slider->minusHit->first, 12.0f);
    EXPECT_EQ(slider->value, 50.0f);
    ASSERT_NE(slider->changeClosure, nullptr);
    EXPECT_EQ(slider->changeClosure->text, "options::volume");
    // The closure's word is the slider's own address, so the function behind it can tell which
    // slider has changed.
    EXPECT_EQ(slider->changeClosure->userWord, reinterpret_cast<ZCCallback::Word>(slider));
    // The track's middle.
    EXPECT_EQ(slider->transform->position.x, 0.0f);
    EXPECT_EQ(slider->transform->position.y, 16.0f);

    EXPECT_EQ(widget<ZC_GUI_CHECKBOX5>(6)->textureName, "data/share/image/gui checkbox.png");
    EXPECT_EQ(widget<ZC_GUI_CHECKBOX_IOS>(7)->knobName, "data/share/image/gui switch_knob.png");
    EXPECT_EQ(widget<ZC_GUI_SIMPLE_SLIDER>(8)->thumbName, "data/share/image/gui slider_thumb.png");
    EXPECT_EQ(widget<ZC_GUI_IMAGE>(9)->kind, GUI_KIND_IMAGE);
    EXPECT_EQ(widget<ZC_GUI_PROGRESS_BAR>(10)->background.textureName(), "data/share/image/gui progress_bar.png");

    auto* pager = widget<ZCGUI_PageNumber>(11);
    // The pager has no kind of its own, so it has to be recognised by its class, as the cast in
    // widget does.
    EXPECT_EQ(pager->kind, GUI_KIND_NONE);
    EXPECT_TRUE(pager->drawDots);
    EXPECT_EQ(pager->dots.dot->textureName(), "data/share/image/gui page_dots.png");
    EXPECT_EQ(pager->previous->event.id, 12);
    EXPECT_EQ(pager->previous->textureName, "data/share/image/gui page_prev.png");
    EXPECT_EQ(pager->previous->transform->position.x, -96.0f);
    // Although the buttons are not children of the pager, their transforms hang on its transform.
    // Their x positions of -96 and 96 are therefore relative to the pager and move with it.
    EXPECT_EQ(pager->previous->transform->parent, pager->transform);
    EXPECT_EQ(pager->next->event.id, 13);
    EXPECT_EQ(pager->next->transform->position.x, 96.0f);
    // The pager's buttons are its own, outside the tree.
    EXPECT_TRUE(pager->children.empty());
    EXPECT_EQ(gui.root->findById(12), nullptr);

    auto* button = widget<ZC_GUI_BUTTON5>(14);
    EXPECT_EQ(button->textureName, "data/share/image/gui button_primary.png");
    EXPECT_EQ(widget<ZC_GUI_WLABEL>(15)->lineHeightOverride, 26u);
    EXPECT_EQ(widget<ZC_GUI_WLABEL>(15)->parent, button);

    auto* panel = widget<ZC_GUI_PANEL>(16);
    EXPECT_FALSE(panel->input.movable);
    ASSERT_NE(panel->input.dragClosure, nullptr);
    EXPECT_EQ(panel->input.dragClosure->text, "window::raise");
    // Loading stores only the script's text; no function is bound to the closure yet.
    EXPECT_EQ(panel->input.dragClosure->function, nullptr);

    // Three levels of widgets give four depth lists, the last one empty.
    ASSERT_EQ(gui.depthLists.size(), 4u);
    EXPECT_EQ(ids(gui.depthLists[0]), (std::vector<int>{1}));
    // One list for each level of the tree: the frame alone, then its twelve children, then the
    // single label inside the button.
    EXPECT_EQ(gui.depthLists[1].size(), 12u);
    EXPECT_EQ(ids(gui.depthLists[2]), (std::vector<int>{15}));
    EXPECT_TRUE(gui.depthLists[3].empty());
}

// Each description here gives little more than the keys its element requires, so the values
// checked are the ones a widget has when the file says nothing.
TEST(GuiFactory, DefaultsOfTheOptionalKeys) {
    auto label = build("<WLABEL ID='1' FONT='f' FONT_TEXTURE='t'/>");
    auto* l = as<ZC_GUI_WLABEL>(label.get());
    EXPECT_EQ(l->text, L"");
    EXPECT_EQ(l->lineHeightOverride, 0u);
    EXPECT_EQ(l->maxWidth, 0.0f);
    EXPECT_EQ(as<ZC_GUI_WLABEL>(build("<WLABEL ID='1' FONT='f' FONT_TEXTURE='t' MAX_WIDTH='86'/>").get())->maxWidth, 86.0f);
    EXPECT_EQ(l->font.alignment(), 4);
    EXPECT_EQ(l->font.color(), 0xffffffffu);

    auto box = build("<LINEBOX ID='2' TEXTURE='b' FONT='f' FONT_TEXTURE='t' MAXLEN='0' MAXLENPIX='0'/>");
    auto* b = as<ZC_GUI_LINEBOX>(box.get());
    EXPECT_EQ(b->characterLimit, ZC_GUI_LINEBOX::UNLIMITED_CHARACTERS);  // 0 means unlimited
    EXPECT_EQ(b->pixelLimit, ZC_GUI_LINEBOX::UNLIMITED_PIXELS);
    EXPECT_EQ(b->editText, L"");
    EXPECT_EQ(b->blinkTime, 0.5f);
    EXPECT_EQ(b->textColor, 0xffffffffu);
    EXPECT_EQ(b->alignment, ZC_GUI_LINEBOX::ALIGN_LEFT);
    // Only the sum of the four insets is checked, so a change that moves space from one side to
    // another would pass unnoticed. The list's two margins below are checked in the same way.
    EXPECT_EQ(b->insetLeft + b->insetTop + b->insetRight + b->insetBottom, 16.0f);

    // SLIDER12_TEXTURE may be empty but must be there: the same list without the key is among the
    // refused elements in the next test.
    auto list = build("<LISTBOX ID='3' LIST_TEXTURE='a' PANEL_TEXTURE='b' SLIDER12_TEXTURE='' FONT='f' FONT_TEXTURE='t'/>");
    auto* ls = as<ZC_GUI_LISTBOX>(list.get());
    EXPECT_EQ(ls->shownRows, 3);
    EXPECT_EQ(ls->selected, 0);
    EXPECT_EQ(ls->textColor, 0xff000000u);
    EXPECT_EQ(ls->selectedTextColor, 0xff000000u);
    EXPECT_EQ(ls->rowLimit, ZC_GUI_LISTBOX::UNLIMITED_ROWS);
    EXPECT_EQ(ls->buttonDistance, 1.5f);
    EXPECT_EQ(ls->leftMargin + ls->upperMargin, 0);
    EXPECT_TRUE(ls->rowTextureName.empty());

    auto slider = build("<SLIDER13 ID='4' TEXTURE='s' START='0 0' END='400 0'/>");
    auto* s = as<ZC_GUI_SLIDER13>(slider.get());
    EXPECT_EQ(s->minusHit->first, 20.0f);
    EXPECT_EQ(s->buttonDistanceFactor, 1.5f);
    EXPECT_EQ(s->minimum, 0.0f);
    EXPECT_EQ(s->maximum, 100.0f);
    EXPECT_EQ(s->step, 5.0f);
    EXPECT_EQ(s->value, 0.0f);
    EXPECT_EQ(s->changeClosure, nullptr);

    auto pager = build("<PAGE_NUMBER ID='5'/>");
    auto* p = as<ZCGUI_PageNumber>(pager.get());
    EXPECT_TRUE(p->drawDots);
    // Without BUTTONS: two buttons with no texture and id 0.
    EXPECT_EQ(p->previous->event.id, 0);
    EXPECT_EQ(p->next->textureName, "");

    // The two panel types differ in their default: a plain panel can be dragged unless told
    // otherwise, a nine-part panel cannot.
    EXPECT_TRUE(as<ZC_GUI_PANEL>(build("<PANEL ID='6' TEXTURE='p'/>").get())->input.movable);
    EXPECT_FALSE(as<ZC_GUI_PANEL9>(build("<PANEL9 ID='7'/>").get())->input.movable);
}

TEST(GuiFactory, ElementsThatBuildNothing) {
    // An entry fails for one of three reasons: a required key is missing or written in the wrong
    // case, a value is incomplete, or the element's name is unknown. The last two, BUTTON and
    // LABEL, have all the keys and fail by name alone.
    const char* const refused[] = {
        "<WLABEL FONT='f' FONT_TEXTURE='t'/>", "<WLABEL ID='1' FONT_TEXTURE='t'/>", "<WLABEL ID='1' FONT='f'/>",
        "<IMAGE/>", "<BUTTON5 ID='1'/>", "<BUTTON5 id='1' TEXTURE='b'/>", "<BUTTON5 TEXTURE='b'/>",
        "<PANEL ID='1'/>", "<PANEL9/>", "<CHECKBOX ID='1'/>", "<CHECKBOX_IOS ID='1' TX_PANEL='p'/>",
        "<CHECKBOX_IOS ID='1' TX_BTN='k'/>", "<LINEBOX ID='1' TEXTURE='b' FONT='f'/>",
        "<LINEBOX ID='1' FONT='f' FONT_TEXTURE='t'/>",
        "<LISTBOX ID='1' LIST_TEXTURE='a' PANEL_TEXTURE='b' FONT='f' FONT_TEXTURE='t'/>",
        "<LISTBOX ID='1' PANEL_TEXTURE='b' SLIDER12_TEXTURE='' FONT='f' FONT_TEXTURE='t'/>",
        "<PROGRESS_BAR><FILE>data/share/image/gui progress_bar.png</FILE></PROGRESS_BAR>",
        "<SLIDER13 ID='1' TEXTURE='s' START='0 0'/>", "<SLIDER13 ID='1' START='0 0' END='1 0'/>",
        "<SLIDER13 ID='1' TEXTURE='s' START='5' END='1 0'/>",  // an end needs both numbers
        "<SIMPLESLIDER ID='1' PROGRESS='p'/>", "<SIMPLESLIDER ID='1' RUNNER='r'/>", "<PAGE_NUMBER FILE='d'/>",
        "<BUTTON ID='1' TEXTURE='b'/>", "<LABEL ID='1' FONT='f' FONT_TEXTURE='t'/>",
    };
    for (const char* xml : refused) EXPECT_EQ(build(xml), nullptr) << xml;

    // Names are matched without regard to case; attribute names are not.
    EXPECT_NE(build("<button5 ID='1' TEXTURE='b'/>"), nullptr);
    EXPECT_NE(build("<Page_Number ID='1'/>"), nullptr);
    // A present but empty required value passes.
    EXPECT_NE(build("<CHECKBOX ID='' TEXTURE=''/>"), nullptr);

    // Nodes that are no elements build nothing.
    pugi::xml_document doc;
    // pugixml drops comments unless asked to keep them. Without parse_comments the loop would meet
    // only the text node, and comments would go untested.
    ASSERT_TRUE(doc.load_string("<GUI>text<!--c--></GUI>", pugi::parse_default | pugi::parse_comments));
    for (pugi::xml_node node : doc.child("GUI").children()) EXPECT_EQ(createGuiObject(node), nullptr);

    // A refused widget leaves its siblings in the tree.
    ASSERT_TRUE(doc.load_string("<GUI><BUTTON5 ID='1'/><BUTTON5 ID='2' TEXTURE='b'/><X/><CHECKBOX ID='3' TEXTURE='c'/></GUI>"));
    ZC_GUI_CONTAINER gui;
    gui.loadFromXml(doc.child("GUI"));
    // The first button lacks its texture and X is no known element, so 2 and 3 remain, in file
    // order.
    EXPECT_EQ(ids(gui.root->children), (std::vector<int>{2, 3}));
}

TEST(GuiFactory, CommonKeysInTheirOrder) {
    // ENABLE by the first character.
    const std::pair<const char*, bool> flags[] = {{"yes", true}, {"1", true}, {"True", true}, {"no", false},
                                                  {"", false},   {"0", false}, {" y", false}};
    // Nothing is trimmed and the rest of the word does not count: " y" is off because its first
    // character is a space, while "True" is on through its "T".
    for (const auto& [value, enabled] : flags) {
        auto w = build(std::string("<CHECKBOX ID='1' TEXTURE='c' ENABLE='") + value + "'/>");
        EXPECT_EQ(w->enabled, enabled) << value;
    }
    // A false ENABLE also shows a button disabled.
    EXPECT_EQ(as<ZC_GUI_BUTTON5>(build("<BUTTON5 ID='1' TEXTURE='b' ENABLE='0'/>").get())->state,
              ZC_GUI_BUTTON5::DISABLED);

    // POSITION comes after TRANSFORM and wins; a POSITION of one number is 0 0.
    auto moved = build("<PANEL ID='1' TEXTURE='p'><POSITION>10 20</POSITION>"
                       "<TRANSFORM>1 2 3 4 5 6 0 0 0.5 2 2 1</TRANSFORM></PANEL>");
    // POSITION stands before TRANSFORM in this text and still wins, so the keys are applied in the
    // factory's order and not in the order of the file.
    EXPECT_EQ(moved->transform->position.x, 10.0f);
    EXPECT_EQ(moved->transform->position.y, 20.0f);
    // POSITION has two numbers and sets z back to 0, although TRANSFORM gave 3. The twelve numbers
    // of TRANSFORM are read in threes as position, pivot, rotation and scale, which makes pivot.y
    // 5, rotation.z 0.5 and scale.x 2.
    EXPECT_EQ(moved->transform->position.z, 0.0f);
    EXPECT_EQ(moved->transform->pivot.y, 5.0f);
    EXPECT_EQ(moved->transform->rotation.z, 0.5f);
    EXPECT_EQ(moved->transform->scale.x, 2.0f);
    // The single number is not used as x: an incomplete pair gives 0 for both, not 100 and 0.
    EXPECT_EQ(build("<PANEL ID='1' TEXTURE='p'><POSITION>100</POSITION></PANEL>")->transform->position.x, 0.0f);
    // A TRANSFORM of fewer than twelve numbers changes nothing.
    EXPECT_EQ(build("<PANEL ID='1' TEXTURE='p'><TRANSFORM>1 2 3</TRANSFORM></PANEL>")->transform->scale.x, 1.0f);

    // VISIBLE reaches the widget, not the CONTEXT built after it; ENABLE likewise.
    auto parent = build("<PANEL9 ID='1' VISIBLE='0' ENABLE='n'><SIZE>100 80</SIZE><CONTEXT>"
                        "<CHECKBOX ID='2' TEXTURE='c'><CONTEXT><CHECKBOX ID='3' TEXTURE='c'/></CONTEXT></CHECKBOX>"
                        "</CONTEXT></PANEL9>");
    EXPECT_FALSE(parent->visible);
    EXPECT_FALSE(parent->enabled);
    ZC_GUI_OBJECT* child = parent->findById(2);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->visible);
    EXPECT_TRUE(child->enabled);
    EXPECT_EQ(child->transform->parent, parent->transform);
    ZC_GUI_OBJECT* grandchild = parent->findById(3);
    ASSERT_NE(grandchild, nullptr);
    EXPECT_EQ(grandchild->parent, child);
    // SIZE before the widget is loaded: the nine-part panel keeps it.
    EXPECT_EQ(as<ZC_GUI_PANEL9>(parent.get())->frameWidth, 100.0f);
}

TEST(GuiFactory, ScriptsOfPanelsAndSliders) {
    // The last script of the event with a text wins; other events and empty texts are skipped.
    auto panel = build("<PANEL ID='1' TEXTURE='p'><SCRIPTS><s EVENT='GRAB'>first</s><s EVENT='GRAB'>second</s>"
                       "<s EVENT='GRAB'></s><s EVENT='DROP'>other</s></SCRIPTS></PANEL>");
    EXPECT_EQ(as<ZC_GUI_PANEL>(panel.get())->input.dragClosure->text, "second");
    auto slider = build("<SLIDER13 ID='1' TEXTURE='s' START='0 0' END='200 0'><SCRIPTS>"
                        "<s EVENT='GRAB'>x</s></SCRIPTS></SLIDER13>");
    // The GRAB event belongs to dragging a panel. On a slider it leaves the change closure unset,
    // so code that reports a change has to expect null.
    EXPECT_EQ(as<ZC_GUI_SLIDER13>(slider.get())->changeClosure, nullptr);
}

TEST(GuiFactory, ListRowsAndTheirLimit) {
    std::string xml = "<LISTBOX ID='1' LIST_TEXTURE='a' PANEL_TEXTURE='b' SLIDER12_TEXTURE='' FONT='f' "
                      "FONT_TEXTURE='t' VISIBLE_COUNT='4' MAX_ROW='2'><ITEMS>";
    for (int i = 0; i < 10; ++i) xml += "<i>row " + std::to_string(i) + "</i>";
    xml += "</ITEMS></LISTBOX>";
    auto list = build(xml);
    auto* l = as<ZC_GUI_LISTBOX>(list.get());
    // MAX_ROW comes after ITEMS: it limits only rows added later.
    EXPECT_EQ(l->rows.size(), 10u);
    EXPECT_EQ(l->shownRows, 4);
    // The list already holds ten rows against a limit of two, so this row is refused, while the
    // ten that were read before the limit was known stay.
    l->addRow("one more");
    EXPECT_EQ(l->rows.size(), 10u);

    // DRAW_COUNT replaces VISIBLE_COUNT only together with ROW_TEXTURE; 0 draws every row.
    auto drawn = build("<LISTBOX ID='1' LIST_TEXTURE='a' PANEL_TEXTURE='b' SLIDER12_TEXTURE='' FONT='f' "
                       "FONT_TEXTURE='t' VISIBLE_COUNT='4' ROW_TEXTURE='r' DRAW_COUNT='0'/>");
    EXPECT_EQ(as<ZC_GUI_LISTBOX>(drawn.get())->shownRows, ZC_GUI_LISTBOX::ALL_ROWS);
    auto alone = build("<LISTBOX ID='1' LIST_TEXTURE='a' PANEL_TEXTURE='b' SLIDER12_TEXTURE='' FONT='f' "
                       "FONT_TEXTURE='t' DRAW_COUNT='7'/>");
    // Without ROW_TEXTURE the 7 is ignored, and the list keeps its default of three shown rows.
    EXPECT_EQ(as<ZC_GUI_LISTBOX>(alone.get())->shownRows, 3);
}

TEST_F(FixtureTest, LabelsAreLocalisedThroughTheStringTable) {
    ZCStringTable table;
    // The table holds UTF-8 bytes and the labels hold wide characters, so the lookup also
    // converts. When editing such texts, mind that a \x escape takes in every hex digit after it;
    // here the "t" ends it.
    table.entries = {{"fixture_title", "Profile \xc3\xa9t\xc3\xa9"}, {"fixture_ok", "OK"}};
    // Without a table nothing changes.
    localizeGuiLabels(gui.root, nullptr);
    EXPECT_EQ(widget<ZC_GUI_WLABEL>(2)->text, L"fixture_title");

    localizeGuiLabels(gui.root, &table);
    auto* title = widget<ZC_GUI_WLABEL>(2);
    EXPECT_EQ(title->text, L"Profile \u00e9t\u00e9");
    // The font must have room for the translated text, here 11 characters, and not only for the
    // key it was built with.
    EXPECT_GE(title->font.capacity(), static_cast<int>(title->text.size()));
    EXPECT_EQ(widget<ZC_GUI_WLABEL>(15)->text, L"OK");  // two levels down

    // A text that is no key stays as it is.
    localizeGuiLabels(gui.root, &table);
    EXPECT_EQ(title->text, L"Profile \u00e9t\u00e9");
}

namespace {

// A GUI description whose panels hold each other through CONTEXT, `depth` of them in a chain.
std::string nestedPanels(int depth) {
    // Opens all panels first and then closes them, so a depth of 2 gives panel 1 holding panel 2.
    // Using loops keeps this helper itself free of deep calls, even for 200000 levels.
    std::string xml = "<GUI>";
    for (int i = 0; i < depth; ++i) xml += "<PANEL ID=\"" + std::to_string(i + 1) + "\" TEXTURE=\"\"><CONTEXT>";
    for (int i = 0; i < depth; ++i) xml += "</CONTEXT></PANEL>";
    return xml + "</GUI>";
}

// Counts the levels below a widget: 0 for one without children, 1 for a root whose panels are
// empty. It calls itself once per level, which is fine only because the trees it gets are cut off
// at 64.
int treeDepth(const ZEM::ZC_GUI_OBJECT* widget) {
    int deepest = 0;
    for (const ZEM::ZC_GUI_OBJECT* child : widget->children) deepest = std::max(deepest, 1 + treeDepth(child));
    return deepest;
}

// The helper's setUp and tearDown differ from gtest's SetUp and TearDown only in their first
// letter. They do not override them, so both have to be forwarded by hand.
class DescriptionFileTest : public ::testing::Test, protected dtest::ResourcesCopy {
protected:
    void SetUp() override { setUp({}); }
    void TearDown() override { tearDown(); }
};

}  // namespace

// Widgets nested without end would exhaust the stack of the thread that builds them: the tree
// is built 64 levels deep, and a deeper description is named once on stderr.
TEST_F(DescriptionFileTest, WidgetsAreBuiltToLevel64AndDeeperFilesAreNamedOnce) {
    // 64 and 65 lie on the two sides of the bound. 200000 is there for the stack: a builder that
    // went down the whole chain before cutting it off could not be caught by the smaller cases.
    const struct {
        int depth;
        int built;
    } cases[] = {{1, 1}, {64, 64}, {65, 64}, {200000, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        // Two top-level chains: still one line for the file.
        write("data/share/windows/Deep.xml", nestedPanels(c.depth));
        ASSERT_EQ(loadResources("data/share/windows"), 1);
        pugi::xml_document* document = acquireXml("data/share/windows Deep.xml");
        ASSERT_NE(document, nullptr);
        pugi::xml_node gui = document->child("GUI");
        // The copy doubles the chain inside the loaded document, which gives the two top-level
        // chains. With a depth of 65 both are too deep, and the file must still be named only
        // once.
        gui.append_copy(gui.first_child());
        ZC_GUI_CONTAINER container;
        // Only the building of the tree is captured, so the exact comparison below is not
        // disturbed by output from loading the file.
        testing::internal::CaptureStderr();
        container.loadFromXml(gui);
        const std::string said = testing::internal::GetCapturedStderr();
        releaseXml(document);
        ASSERT_EQ(container.root->children.size(), 2u);
        EXPECT_EQ(treeDepth(container.root), c.built);
        EXPECT_EQ(said, c.depth > 64 ? "Resources/data/share/windows/Deep.xml: widgets nested deeper than 64 levels; "
                                       "the deeper ones are left out\n"
                                     : "");
        // The draw lists stop where the tree does.
        EXPECT_EQ(container.depthLists.size(), static_cast<std::size_t>(c.built) + 1);
        // Every round writes a file of the same name, so the old one is released and unloaded here
        // before the next round loads its own.
        collectResources();
        unloadResources("data/share/windows");
    }
}
