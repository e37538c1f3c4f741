// Labels: the text drawn as it stands at the widget's place, which drawing never moves; UTF-8
// texts; a font description found late; the texture's reference; alpha.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/gui/widgets/ZC_GUI_PANEL.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "tests/engine/gui/GuiFixture.h"

using namespace ZEM;

namespace {

class LabelTest : public guitest::GuiScene {
protected:
    ZC_GUI_WLABEL* label(const std::wstring& text, ZC_GUI_OBJECT* parent, float x, float y) {
        auto* l = guitest::put(parent, new ZC_GUI_WLABEL(7, guitest::kFont, guitest::kFontPage, text), x, y);
        l->font.setAlignment(HS_UL);
        return l;
    }
    ZC_GUI_OBJECT root{0};
};

}  // namespace

TEST_F(LabelTest, DrawsItsTextLiterallyWhereTheWidgetIs) {
    auto* panel = guitest::put(&root, new ZC_GUI_PANEL(1, guitest::kPanelMid), 300, 200);
    ZC_GUI_WLABEL* l = label(L"100% %d%s", panel, 20, 10);
    root.loadTree();
    ASSERT_TRUE(l->loaded);
    ASSERT_TRUE(l->font.isLoaded());
    device->clearLog();
    for (int pass = 0; pass < 2; ++pass) {
        l->draw();
        const std::vector<ZS_VERTEX> v = drawnVertices();
        // Every character is a glyph: the percent signs and what follows them are text.
        ASSERT_EQ(v.size(), 9u * 4) << pass;
        const ZS_FONT_GLYPH* one = l->font.glyph(L'1');
        EXPECT_FLOAT_EQ(v[0].x, 320.0f + one->xoffset) << pass;
        EXPECT_FLOAT_EQ(v[0].y, 210.0f + one->yoffset) << pass;
        // Drawing leaves the widget where it was.
        EXPECT_EQ(l->transform->position.x, 20.0f);
        EXPECT_EQ(l->transform->position.y, 10.0f);
        device->clearLog();
    }
    // The label follows its parent.
    panel->setPosition(100, 50, 0);
    l->draw();
    EXPECT_FLOAT_EQ(drawnVertices()[0].x, 120.0f + l->font.glyph(L'1')->xoffset);
    root.unloadTree();
}

TEST_F(LabelTest, TextFromUtf8AndRoomInTheFont) {
    ZC_GUI_WLABEL* l = label(L"", &root, 0, 0);
    root.loadTree();
    l->setText("\xc3\xa9");  // one accented letter in two bytes
    EXPECT_EQ(l->text, L"\u00e9");
    device->clearLog();
    l->draw();
    EXPECT_EQ(drawnVertices().size(), 4u);
    // A longer text than the font had room for when it loaded is drawn whole.
    l->setText("A much longer label than before");
    device->clearLog();
    l->draw();
    EXPECT_EQ(drawnVertices().size(), 31u * 4);
    root.unloadTree();
}

TEST_F(LabelTest, ADescriptionFoundLaterLoadsAtTheNextLoad) {
    ZC_GUI_WLABEL* l = label(L"Hi", &root, 0, 0);
    l->fontDescriptionName = "data/share/font missing.xml";
    root.loadTree();
    EXPECT_FALSE(l->loaded);
    EXPECT_EQ(l->font.texture(), defaultTexture());
    ZCResource* page = resources.entry(guitest::kFontPage);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->refCount, 0);  // nothing taken for a font that did not load
    device->clearLog();
    l->draw();
    EXPECT_TRUE(drawnVertices().empty());

    l->fontDescriptionName = guitest::kFont;
    root.loadTree();
    root.loadTree();  // loading a loaded label takes nothing more
    EXPECT_TRUE(l->loaded);
    EXPECT_EQ(page->refCount, 1);
    root.unloadTree();
    EXPECT_EQ(page->refCount, 0);
    EXPECT_EQ(l->font.texture(), defaultTexture());
    root.loadTree();
    EXPECT_EQ(page->refCount, 1);
    EXPECT_NE(l->font.texture(), defaultTexture());
    root.unloadTree();
}

// A missing description is told in one line naming the file, once however many labels name it
// and however often they load.
TEST_F(LabelTest, AMissingDescriptionIsToldOncePerFile) {
    ZC_GUI_WLABEL* first = label(L"Hi", &root, 0, 0);
    ZC_GUI_WLABEL* second = label(L"Ho", &root, 0, 40);
    first->fontDescriptionName = second->fontDescriptionName = "data/share/font label-told-once.xml";
    testing::internal::CaptureStderr();
    root.loadTree();
    root.unloadTree();
    root.loadTree();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(first->loaded || second->loaded);
    EXPECT_EQ(said, "Resources/data/share/font/label-told-once.xml: font description missing or unreadable; its "
                    "labels draw no text\n");
    root.unloadTree();
}

// A text wider than the label's widest width is drawn smaller about its anchor, one that fits
// as it is.
TEST_F(LabelTest, ATextWiderThanTheMaximumIsDrawnToFit) {
    ZC_GUI_WLABEL* l = label(L"abababab", &root, 0, 0);
    root.loadTree();
    const float natural = static_cast<float>(l->font.measureLine(l->text.c_str()));
    ASSERT_GT(natural, 8.0f);
    struct Case {
        float maxWidth;
        float drawnWidth;
    };
    const Case cases[] = {{0.0f, natural}, {natural * 2.0f, natural}, {natural / 2.0f, natural / 2.0f}};
    for (const Case& c : cases) {
        l->maxWidth = c.maxWidth;
        device->clearLog();
        l->draw();
        const std::vector<ZS_VERTEX> v = drawnVertices();
        ASSERT_EQ(v.size(), 32u);
        float left = v[0].x, right = v[0].x;
        for (const ZS_VERTEX& vertex : v) {
            left = std::min(left, vertex.x);
            right = std::max(right, vertex.x);
        }
        // The glyphs' boxes span about the advances; the anchor (x 0) stays where it was.
        EXPECT_NEAR(right - left, c.drawnWidth, c.drawnWidth * 0.2f) << c.maxWidth;
        EXPECT_LE(right - left, c.maxWidth > 0.0f ? c.maxWidth : natural * 1.2f) << c.maxWidth;
        EXPECT_GE(left, -1.0f) << c.maxWidth;
    }
    root.unloadTree();
}

TEST_F(LabelTest, LineHeightColourAndAlpha) {
    ZC_GUI_WLABEL* l = label(L"a\nb", &root, 0, 0);
    l->lineHeightOverride = 40;
    l->font.setColor(0x80123456u);
    root.loadTree();
    EXPECT_EQ(l->font.lineHeight(), 40);
    // The description's colour and alignment outlive the load.
    EXPECT_EQ(l->font.color(), 0x80123456u);
    EXPECT_EQ(l->font.alignment(), HS_UL);
    device->clearLog();
    l->draw();
    const std::vector<ZS_VERTEX> v = drawnVertices();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_FLOAT_EQ(v[4].y - l->font.glyph(L'b')->yoffset - (v[0].y - l->font.glyph(L'a')->yoffset), 40.0f);

    root.setAlpha(0.5f);
    EXPECT_EQ(l->font.color(), 0x80123456u);  // 0.5 is 128: the colour keeps its own parts
    root.setAlpha(0.25f);
    EXPECT_EQ(l->font.color(), 0x40123456u);
    root.unloadTree();
}
