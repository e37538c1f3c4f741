// The registry font: loading a description, measuring and aligning lines, kerning, and the one
// mesh that a drawn text becomes.
#include "engine/graphics/fonts/ZCFont.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <climits>
#include <memory>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

class FontTest : public dtest::RecordingScene {
protected:
    void SetUp() override {
        RecordingScene::SetUp();
        texture = renderer->createTexture(64, 32);
        ASSERT_TRUE(doc.load_file((ztest::sourceDir() / "tests/fixtures/fonts/tiny.xml").c_str()));
        ASSERT_TRUE(font.load(doc.child("font"), texture, 600));
    }
    // Draws and flushes; the vertices of the one draw.
    std::vector<ZS_VERTEX> draw(float x, float y, const wchar_t* text) {
        device->clearLog();
        font.drawText(x, y, L"%s", text);
        renderer->flush();
        if (device->draws.size() != 1) return {};
        return meshVertices(0);
    }
    ZS_TEXTURE* texture = nullptr;
    pugi::xml_document doc;
    ZCFont font;
};

}  // namespace

TEST_F(FontTest, ReadsTheDescription) {
    EXPECT_EQ(font.faceName(), "Tiny");
    EXPECT_EQ(font.lineHeight(), 10);
    EXPECT_EQ(font.base(), 8);
    const ZS_FONT_GLYPH* a = font.glyph('A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 6);
    EXPECT_FLOAT_EQ(a->u1, 6.0f / 64);
    EXPECT_FLOAT_EQ(a->v1, 8.0f / 32);
    EXPECT_EQ(font.glyph('V')->kerningAfter('A'), -2);
    EXPECT_EQ(font.glyph('V')->kerningAfter('B'), 0);
    EXPECT_EQ(font.glyph('x'), nullptr);
}

TEST_F(FontTest, MeasuresAndAlignsByHotSpot) {
    EXPECT_EQ(font.measureLine(L"ab\ncde"), 12);
    EXPECT_EQ(font.measureLine(L"axb"), 12);  // a character without a glyph counts 0
    struct Case {
        int hotSpot;
        float x, y;
    } cases[] = {{HS_UL, 0, 0}, {HS_MU, -6, 0}, {HS_UR, -12, 0}, {HS_ML, 0, -10}, {HS_MID, -6, -10},
                 {HS_MR, -12, -10}, {HS_DL, 0, -20}, {HS_MD, -6, -20}, {HS_DR, -12, -20}};
    for (const Case& c : cases) {
        font.setAlignment(c.hotSpot);
        EXPECT_FLOAT_EQ(font.lineOffsetX(L"ab\ncde"), c.x) << c.hotSpot;
        EXPECT_FLOAT_EQ(font.blockOffsetY(L"ab\ncde"), c.y) << c.hotSpot;
    }
}

TEST_F(FontTest, CentresEachLineByItsOwnWidth) {
    font.setAlignment(HS_MID);
    font.setColor(0x80ff0000);
    const std::vector<ZS_VERTEX> v = draw(100, 200, L"ab\ncde");
    ASSERT_EQ(v.size(), 5u * 4);
    // "ab" is 12 wide: it starts at 94; the block of two lines starts 10 above the anchor.
    EXPECT_FLOAT_EQ(v[0].x, 94);
    EXPECT_FLOAT_EQ(v[0].y, 190 + 4);
    // "cde" is 17 wide: it starts at 91.5, one line lower.
    EXPECT_FLOAT_EQ(v[8].x, 91.5f);
    EXPECT_FLOAT_EQ(v[8].y, 200 + 4);
    for (const ZS_VERTEX& vertex : v) EXPECT_EQ(vertex.color, 0x80ff0000u);
    // Texture corners of 'a' (16, 0, 5 x 6 in a 64 x 32 page).
    EXPECT_FLOAT_EQ(v[0].u, 16.0f / 64);
    EXPECT_FLOAT_EQ(v[2].u, 21.0f / 64);
    EXPECT_FLOAT_EQ(v[2].v, 6.0f / 32);
}

TEST_F(FontTest, KerningMovesOnlyTheKernedGlyph) {
    font.setAlignment(HS_UL);
    const std::vector<ZS_VERTEX> v = draw(0, 0, L"AVA");
    ASSERT_EQ(v.size(), 12u);
    EXPECT_FLOAT_EQ(v[0].x, 1);       // A: xoffset 1
    EXPECT_FLOAT_EQ(v[4].x, 7 - 2);   // V: after A's advance, 2 to the left
    EXPECT_FLOAT_EQ(v[8].x, 14 + 1);  // A again: by the advances alone
    // Kerning does not reach across a line break.
    const std::vector<ZS_VERTEX> w = draw(0, 0, L"A\nV");
    ASSERT_EQ(w.size(), 8u);
    EXPECT_FLOAT_EQ(w[4].x, 0);
}

TEST_F(FontTest, OneSubmissionOfTheVisibleGlyphs) {
    font.setAlignment(HS_UL);
    const int before = renderer->submissions();
    const std::vector<ZS_VERTEX> v = draw(0, 0, L"a?x b\n");
    EXPECT_EQ(renderer->submissions() - before, 1);
    ASSERT_EQ(device->draws.size(), 1u);
    // a, ?, space and b have glyphs; x and the line break do not.
    EXPECT_EQ(device->draws[0].vertexCount, 16);
    EXPECT_EQ(device->draws[0].indices.size(), 24u);
    EXPECT_EQ(device->draws[0].texture, texture->deviceTexture);
}

TEST_F(FontTest, TextsAreDrawnLiterallyAndCutAtTheCapacity) {
    font.setAlignment(HS_UL);
    // A text holding conversions is drawn as it stands when passed through %s: 'a', 'd' and
    // 'b' have glyphs, '%' has none.
    std::vector<ZS_VERTEX> v = draw(0, 0, L"a%db");
    EXPECT_EQ(v.size(), 12u);
    // A text of no visible glyph submits nothing.
    EXPECT_TRUE(draw(0, 0, L"%%%").empty());
    EXPECT_TRUE(device->draws.empty());
    // 700 characters are cut at the 600 the font has room for.
    const std::wstring longText(700, L'a');
    v = draw(0, 0, longText.c_str());
    EXPECT_EQ(v.size(), 600u * 4);
    EXPECT_FLOAT_EQ(v.back().x, 599 * 6.0f);
}

TEST_F(FontTest, ReserveMakesRoomForLongerTexts) {
    font.setAlignment(HS_UL);
    font.reserve(2000);
    EXPECT_EQ(font.capacity(), 2000);
    const std::wstring longText(1500, L'b');
    EXPECT_EQ(draw(0, 0, longText.c_str()).size(), 1500u * 4);
    // One draw is one submission: no more than the renderer's batch holds.
    font.reserve(100000);
    EXPECT_EQ(font.capacity(), ZCFont::kMaxCapacity);
    const std::wstring hugeText(5000, L'b');
    EXPECT_EQ(draw(0, 0, hugeText.c_str()).size(), static_cast<size_t>(ZCFont::kMaxCapacity) * 4);
}

TEST_F(FontTest, DescriptionWithoutScaleUsesTheTextureSize) {
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<font><common lineHeight="10"/><chars>
        <char id="65" x="16" y="8" width="8" height="8" xadvance="9"/></chars></font>)"));
    ZCFont f;
    ASSERT_TRUE(f.load(d.child("font"), texture, 10));
    const ZS_FONT_GLYPH* g = f.glyph('A');
    ASSERT_NE(g, nullptr);
    EXPECT_FLOAT_EQ(g->u0, 16.0f / 64);
    EXPECT_FLOAT_EQ(g->v0, 8.0f / 32);
    EXPECT_FLOAT_EQ(g->u1, 24.0f / 64);
    EXPECT_FLOAT_EQ(g->v1, 16.0f / 32);
}

TEST_F(FontTest, LoadNeedsAnElementAndATextureAndClearForgets) {
    ZCFont f;
    EXPECT_FALSE(f.load(pugi::xml_node(), texture, 10));
    EXPECT_FALSE(f.load(doc.child("font"), nullptr, 10));
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(f.measureLine(L"ab"), 0);
    f.drawText(0, 0, L"%s", L"ab");  // not loaded: nothing
    renderer->flush();
    EXPECT_TRUE(device->draws.empty());

    font.setColor(0xff00ff00);
    font.setAlignment(HS_DR);
    font.clear();
    EXPECT_FALSE(font.isLoaded());
    EXPECT_EQ(font.glyph('A'), nullptr);
    EXPECT_EQ(font.color(), 0xffffffffu);
    EXPECT_EQ(font.alignment(), HS_MID);
}

TEST_F(FontTest, HugeMetricsStayDefined) {
    // Run under the sanitizers: sums of metrics over long texts must not overflow.
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string(R"(<font><common lineHeight="2147483647" scaleW="0" scaleH="-5"/><chars>
        <char id="65" x="2147483647" y="-2147483648" width="2147483647" height="8" xadvance="2147483647"/>
        </chars></font>)"));
    ZCFont f;
    ASSERT_TRUE(f.load(d.child("font"), texture, 2000));
    const std::wstring text(3000, L'A');
    EXPECT_EQ(f.measureLine(text.c_str()), INT_MAX);
    f.drawText(0, 0, L"%s", text.c_str());
    renderer->flush();
    EXPECT_EQ(device->draws.size(), 1u);
}

// Every label holds a font of its own; those that read the same glyphs share one table, which
// outlives any one of them, and a description that differs gets its own.
TEST_F(FontTest, FontsOfTheSameGlyphsShareOneTable) {
    auto other = std::make_unique<ZCFont>();
    ASSERT_TRUE(other->load(doc.child("font"), texture, 8));
    EXPECT_EQ(other->glyph('A'), font.glyph('A'));

    pugi::xml_document changed;
    changed.reset(doc);
    changed.child("font").child("chars").find_child_by_attribute("char", "id", "65").attribute("xadvance").set_value(9);
    ZCFont third;
    ASSERT_TRUE(third.load(changed.child("font"), texture, 8));
    EXPECT_NE(third.glyph('A'), font.glyph('A'));
    EXPECT_EQ(third.glyph('A')->xadvance, 9);
    EXPECT_NE(font.glyph('A')->xadvance, 9);

    // The first font gone (and loaded anew: its old table is let go), the others keep theirs.
    font.clear();
    other.reset();
    EXPECT_EQ(third.glyph('V')->kerningAfter('A'), -2);
    ZCFont again;
    ASSERT_TRUE(again.load(doc.child("font"), texture, 8));
    EXPECT_EQ(again.glyph('A')->width, 6);
    EXPECT_EQ(again.glyph('V')->kerningAfter('A'), -2);
}
