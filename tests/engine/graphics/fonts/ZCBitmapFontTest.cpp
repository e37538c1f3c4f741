// The line and list boxes' bitmap font: glyph by glyph drawing, the '?' fallback, spacing,
// alignment and lines.
#include "engine/graphics/fonts/ZCBitmapFont.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

// Gives every test a new 64 x 32 texture and a font read from the tiny.xml fixture, so the
// expected numbers below come from that description.
class BitmapFontTest : public dtest::RecordingScene {
protected:
    void SetUp() override {
        RecordingScene::SetUp();
        texture = renderer->createTexture(64, 32);
        ASSERT_TRUE(doc.load_file((ztest::sourceDir() / "tests/fixtures/fonts/tiny.xml").c_str()));
        font = std::make_unique<ZCBitmapFont>(doc.child("font"), texture);
    }
    // The left and top corner of every glyph quad drawn since the last call.
    std::vector<std::pair<float, float>> drawnCorners() {
        // Quads wait in the renderer until a flush; without it the device's log would lack the
        // latest glyphs.
        renderer->flush();
        std::vector<std::pair<float, float>> out;
        for (size_t d = 0; d < device->draws.size(); ++d) {
            const auto v = meshVertices(d);
            // Each glyph is four vertices, the left top one first. Writing the bound as i + 3 also
            // keeps an empty mesh from wrapping the unsigned size.
            for (size_t i = 0; i + 3 < v.size(); i += 4) out.emplace_back(v[i].x, v[i].y);
        }
        // Emptying the log lets a test call this again and see just the quads drawn in between.
        device->clearLog();
        return out;
    }
    ZS_TEXTURE* texture = nullptr;
    pugi::xml_document doc;
    std::unique_ptr<ZCBitmapFont> font;
};

}  // namespace

TEST_F(BitmapFontTest, LoadsGlyphsAgainstTheTextureSize) {
    EXPECT_EQ(font->glyphCount(), 9);
    EXPECT_EQ(font->lineHeight(), 10);
    EXPECT_EQ(font->fixedValue(), 20);
    EXPECT_EQ(font->alignment(), 0);
    const ZS_BITMAP_GLYPH* a = font->glyph('a');
    ASSERT_NE(a, nullptr);
    // 'a' lies at (16, 0) and is 5 x 6 pixels, so u0 is 16 / 64 = 0.25 and v1 is 6 / 32 = 0.1875.
    EXPECT_FLOAT_EQ(a->u0, 16.0f / 64);
    EXPECT_FLOAT_EQ(a->v1, 6.0f / 32);

    pugi::xml_document empty;
    ASSERT_TRUE(empty.load_string("<font><common lineHeight='5'/><chars/></font>"));
    ZCBitmapFont none(empty.child("font"), texture);
    // A description without any glyph is answered with -1, and the font stays empty.
    EXPECT_EQ(none.load(empty.child("font"), texture), -1);
    EXPECT_EQ(none.glyphCount(), 0);
}

TEST_F(BitmapFontTest, MissingGlyphsDrawTheQuestionMark) {
    EXPECT_EQ(font->drawGlyph('a', 10, 20), 6);
    EXPECT_EQ(font->drawGlyph(0x4e2d, 10, 20), 5);  // no glyph: '?' and its advance
    auto corners = drawnCorners();
    ASSERT_EQ(corners.size(), 2u);
    EXPECT_FLOAT_EQ(corners[0].first, 10);
    EXPECT_FLOAT_EQ(corners[0].second, 24);  // y + yoffset
    EXPECT_FLOAT_EQ(corners[1].second, 22);
    // The fallback belongs to drawing alone: drawGlyph moved on by 5 for this character, yet its
    // advance is 0.
    EXPECT_EQ(font->glyphAdvance(0x4e2d), 0);

    pugi::xml_document noQuestion;
    ASSERT_TRUE(noQuestion.load_string(R"(<font><chars><char id="65" width="4" height="4" xadvance="5"/></chars></font>)"));
    ZCBitmapFont bare(noQuestion.child("font"), texture);
    // With no '?' to fall back on, nothing is drawn and the pen does not move.
    EXPECT_EQ(bare.drawGlyph('x', 0, 0), 0);
    EXPECT_TRUE(drawnCorners().empty());
}

TEST_F(BitmapFontTest, MeasuresWithExtraSpacingAndAligns) {
    // Measuring ends at the line break: 6 + 6 for "ab", with "cde" left out.
    EXPECT_EQ(font->measureLine(L"ab\ncde"), 12);
    font->setExtraSpacing(2);
    // The extra spacing follows each glyph, the last one too: 2 * (6 + 2) = 16. Alignment then
    // shifts by half or all of that width.
    EXPECT_EQ(font->measureLine(L"ab"), 16);
    EXPECT_EQ(font->measureLine(L"a\x4e2d" L"b"), 16);  // characters without a glyph count nothing
    font->setAlignment(HS_MID);
    EXPECT_EQ(font->lineOffsetX(L"ab"), -8);
    font->setAlignment(HS_MR);
    EXPECT_EQ(font->lineOffsetX(L"ab"), -16);
    font->setAlignment(HS_ML);
    EXPECT_EQ(font->lineOffsetX(L"ab"), 0);
}

TEST_F(BitmapFontTest, DrawsLinesWithExtraLineSpacing) {
    font->setExtraLineSpacing(3);
    font->setExtraSpacing(1);
    font->drawText(100, 50, L"ab\nc");
    const auto corners = drawnCorners();
    ASSERT_EQ(corners.size(), 3u);
    EXPECT_FLOAT_EQ(corners[0].first, 100);
    EXPECT_FLOAT_EQ(corners[1].first, 100 + 6 + 1);
    EXPECT_FLOAT_EQ(corners[2].first, 100);
    EXPECT_FLOAT_EQ(corners[2].second, 50 + 13 + 4);  // next line: line height + extra, then yoffset
}

TEST_F(BitmapFontTest, FormatsIntoItsBufferAndDrawsLiterallyThroughPercentS) {
    font->drawFormat(0, 0, L"%s", L"a%db");
    // a, '?' in place of '%', d, b: the text came through as it stands.
    EXPECT_EQ(drawnCorners().size(), 4u);
    // The earlier drawnCorners() call cleared the log, so an empty result here speaks for this
    // call alone.
    font->drawFormat(0, 0, L"%s", L"");
    EXPECT_TRUE(drawnCorners().empty());
}
