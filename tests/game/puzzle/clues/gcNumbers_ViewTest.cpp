// The clue strips: reading a strip's element, the places of the numbers along and across the
// lines (block gaps, the last clue nearest the field), what a strip draws on the recording
// device (every length centred on its place, crossed ones in their colour, markers over crossed
// clues only) and a strip without a font.
#include "game/puzzle/clues/gcNumbers_View.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/clues/gcNumbers.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

// The load tests parse their own document from this text and remove or rewrite attributes there,
// so the text itself stays complete. Colours are eight hex digits, alpha first, without a prefix;
// shift_first is two numbers with a space between.
const char* const kStrip =
    R"(<numbersLeft font="numbers" font_color="FF343C5C" font_cross="80A9ABB8" interval="18" shift_first="14 20">
         <POS>0 0</POS><SIZE>10 10</SIZE><ANIMATION grid="1 1" frames="4" fps="10" loop="0"/>
       </numbersLeft>)";

TEST(ClueStripLoad, ReadsTheFiveAttributesAndTheMarker) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kStrip));
    gcNumbers_View view(gcNumbers_View::ROWS);
    // The defaults are checked before loading and differ from the element's values, so the checks
    // after the load can only pass on what was read.
    EXPECT_EQ(view.normalColor, 0xFFFFCC00u);
    EXPECT_EQ(view.crossedColor, 0xFFFFFFFFu);
    EXPECT_EQ(view.interval, 10);
    // The last four arguments are the block gap, cell size, line count and block size: they come
    // from the caller, not from the element.
    ASSERT_TRUE(view.load(doc.first_child(), -2, 30, 10, 5));
    EXPECT_EQ(view.fontName, "numbers");
    EXPECT_EQ(view.normalColor, 0xFF343C5Cu);
    EXPECT_EQ(view.crossedColor, 0x80A9ABB8u);
    EXPECT_EQ(view.interval, 18);
    EXPECT_FLOAT_EQ(view.shiftFirst.x, 14.0f);
    EXPECT_FLOAT_EQ(view.shiftFirst.y, 20.0f);
    EXPECT_EQ(view.blockGap, -2);
    EXPECT_EQ(view.cellSize, 30);
    EXPECT_EQ(view.lineCount, 10);
    EXPECT_EQ(view.blockSize, 5);
    EXPECT_EQ(view.marker.frameCount(), 4);
    EXPECT_FALSE(view.marker.clock().loop);
    EXPECT_FLOAT_EQ(view.marker.width(), 10.0f);
}

TEST(ClueStripLoad, AMissingAttributeFailsAndStopsTheReading) {
    // Each attribute taken away in turn: the load fails and nothing after it is read.
    const struct {
        // The expected interval also pins the reading order: without font, font_color or
        // font_cross the load stops before interval and leaves its default 10, while a missing
        // shift_first is noticed only after 18 has been stored.
        const char* attribute;
        bool intervalRead;
    } cases[] = {{"font", false}, {"font_color", false}, {"font_cross", false}, {"interval", false},
                 {"shift_first", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(kStrip));
        doc.first_child().remove_attribute(c.attribute);
        gcNumbers_View view(gcNumbers_View::ROWS);
        EXPECT_FALSE(view.load(doc.first_child(), 0, 30, 10, 5));
        EXPECT_EQ(view.interval, c.intervalRead ? 18 : 10);
        // The offset stays at zero in all five cases, because it is either missing itself or comes
        // after the attribute that stopped the load.
        EXPECT_FLOAT_EQ(view.shiftFirst.x, 0.0f);
        EXPECT_EQ(view.marker.frameCount(), 1);  // the marker is read last
    }
    gcNumbers_View view(gcNumbers_View::COLUMNS);
    // An empty pugixml node has no attributes, so it fails like an element without them and needs
    // no check by the caller.
    EXPECT_FALSE(view.load(pugi::xml_node(), 0, 30, 10, 5));
}

// Unlike a missing attribute, an offset that is present but incomplete does not fail the load. The
// single 7 is not stored in x either: both coordinates keep their earlier values.
TEST(ClueStripLoad, AnOffsetWithOneNumberKeepsTheOldOne) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kStrip));
    gcNumbers_View view(gcNumbers_View::ROWS);
    view.shiftFirst = {3.0f, 4.0f};
    doc.first_child().attribute("shift_first").set_value("7");
    EXPECT_TRUE(view.load(doc.first_child(), 0, 30, 10, 5));
    EXPECT_FLOAT_EQ(view.shiftFirst.x, 3.0f);
    EXPECT_FLOAT_EQ(view.shiftFirst.y, 4.0f);
}

TEST(ClueStripPlaces, LinesStepByTheCellAndGiveBackTheGapAtEveryBlock) {
    // Field corner (100.7, 50.2), offset (14, 20), 30-pixel cells, interval 18.
    const struct {
        const char* name;
        bool rows;
        std::int32_t gap, block, line;
        std::size_t fromLast;
        std::int32_t x, y;
    } cases[] = {
        // Rows: y from trunc(50.2 + 20) = 70, less the gap at line 0 and again at line 5.
        {"first row, block 5, gap 3", true, 3, 5, 0, 0, 86, 67},
        {"row 4", true, 3, 5, 4, 0, 86, 187},
        {"row 5 gives the gap again", true, 3, 5, 5, 0, 86, 214},
        {"row 9", true, 3, 5, 9, 0, 86, 334},
        {"a negative gap moves down", true, -2, 5, 5, 0, 86, 224},
        {"no blocks, no gap", true, 3, 0, 5, 0, 86, 220},
        {"the second clue from the last", true, 3, 5, 0, 1, 68, 67},
        {"the third", true, 3, 5, 0, 2, 50, 67},
        // Columns: x from trunc(100.7 + 14) = 114, y of the last clue trunc(50.2 - 20) = 30.
        {"first column", false, 3, 5, 0, 0, 111, 30},
        {"column 5", false, 3, 5, 5, 0, 258, 30},
        {"an earlier clue stands higher", false, 3, 5, 0, 2, 111, -6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gcNumbers_View view(c.rows ? gcNumbers_View::ROWS : gcNumbers_View::COLUMNS);
        view.topLeft = {100.7f, 50.2f};
        view.shiftFirst = {14.0f, 20.0f};
        view.interval = 18;
        view.cellSize = 30;
        view.blockGap = c.gap;
        view.blockSize = c.block;
        const ZEM::ZS_POINT place = view.numberPlace(c.rows, c.line, c.fromLast);
        EXPECT_EQ(place.x, c.x);
        EXPECT_EQ(place.y, c.y);
    }
}

// A picture's clue model, a strip over it and the game's clue font on the recording device.
class ClueStripDrawing : public ztest::RecordingRendererTest {
protected:
    // The base class has to run first because the textures are made by its renderer, and the font
    // needs its page texture to load. The alignment is set to 0 as a known value, which the row
    // test later expects to find restored.
    void SetUp() override {
        RecordingRendererTest::SetUp();
        ASSERT_TRUE(description.load_file((ztest::sourceDir() / "Resources/data/share/font/numbers.xml").c_str()));
        page = renderer->createTexture(256, 256);
        markerTexture = renderer->createTexture(8, 8);
        ASSERT_TRUE(font.load(description.child("font"), page, 64));
        font.setAlignment(0);
    }
    // The strip is laid out over the model's clues, so it goes before the model, and both go
    // before the base class takes down its part.
    void TearDown() override {
        view.reset();
        numbers.reset();
        RecordingRendererTest::TearDown();
    }
    // Call this once per test: owned and cells are only appended to, so a second picture would be
    // added behind the first. The picture needs at least one row, and rows of equal length, since
    // the column count is taken from the first.
    void build(const std::vector<std::string>& rows, std::int32_t orientation) {
        numbers = std::make_unique<gcNumbers>(dispatcher);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                owned.push_back(std::make_unique<gcElement>(rows[r][c] == '#' ? GEElement::SQUARE : GEElement::CROSS,
                                                            static_cast<int>(r), static_cast<int>(c)));
                cells.push_back(owned.back().get());
            }
        const auto columns = static_cast<std::int32_t>(rows[0].size()), lines = static_cast<std::int32_t>(rows.size());
        numbers->build(&cells, columns, lines);
        view = std::make_unique<gcNumbers_View>(orientation);
        view->topLeft = {200.0f, 100.0f};
        view->shiftFirst = {15.0f, 15.0f};
        view->cellSize = 30;
        view->interval = 20;
        view->blockSize = 5;
        view->blockGap = -2;
        // A row strip has one line for each row of the picture, a column strip one for each
        // column.
        view->lineCount = orientation == gcNumbers_View::ROWS ? lines : columns;
        view->normalColor = 0xff101010u;
        view->crossedColor = 0xff909090u;
        view->marker.setTexture(markerTexture);
        view->marker.setSize(12, 12);
        view->marker.setFrameCount(4);
        view->marker.setFps(10.0f);
        // The marker gets an offset of its own, so that the tests can tell a marker moved by its
        // number's place from one simply put there.
        view->marker.transform()->position = {1.0f, 2.0f, 0.0f};
        // Layout comes after all the settings above, because it gives the clues their markers at
        // places worked out from them. The font can follow, as places do not depend on it.
        view->layout(orientation == gcNumbers_View::ROWS ? numbers->rowClues() : numbers->columnClues());
        view->font = &font;
    }
    // Every vertex drawn since the last call.
    std::vector<ZEM::ZS_VERTEX> drawnVertices() {
        // Drawing is batched, so without the flush the last quads would not have reached the
        // device's log yet. Clearing the log after the copy makes the next call start from
        // nothing.
        renderer->flush();
        std::vector<ZEM::ZS_VERTEX> out;
        for (std::size_t i = 0; i < device->draws.size(); ++i)
            for (const ZEM::ZS_VERTEX& v : meshVertices(i)) out.push_back(v);
        device->clearLog();
        return out;
    }
    // What the font draws for `length` centred at (x, y) in `color`.
    void expectNumber(std::vector<ZEM::ZS_VERTEX>& expected, int length, float x, float y, std::uint32_t color) {
        // The expected vertices come from the same font and device as the strip's, so no glyph
        // sizes are written into the tests. The strip's own vertices must be fetched before the
        // first call, or they would end up in the expected list. Calls have to follow the strip's
        // drawing order, since the lists are compared in sequence.
        font.setColor(color);
        font.setAlignment(ZEM::HS_MID);
        font.drawText(x, y, L"%i", length);
        for (const ZEM::ZS_VERTEX& v : drawnVertices()) expected.push_back(v);
        font.setAlignment(0);
    }
    static bool sameVertices(const std::vector<ZEM::ZS_VERTEX>& a, const std::vector<ZEM::ZS_VERTEX>& b) {
        // The comparison is byte for byte, so order, position, colour and texture coordinates must
        // all match exactly. The sizes are compared first, which keeps memcmp within both lists.
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(ZEM::ZS_VERTEX)) == 0;
    }

    // The model is constructed with this dispatcher, which is declared before it and therefore
    // outlives it.
    ZEM::gDispatcher dispatcher;
    pugi::xml_document description;
    ZEM::ZS_TEXTURE* page = nullptr;
    ZEM::ZS_TEXTURE* markerTexture = nullptr;
    ZCFont font;
    std::vector<std::unique_ptr<gcElement>> owned;
    // Bare pointers into owned; the model is given the address of this vector, so it is a member
    // and not a local of build.
    std::vector<gcElement*> cells;
    std::unique_ptr<gcNumbers> numbers;
    std::unique_ptr<gcNumbers_View> view;
};

TEST_F(ClueStripDrawing, RowsDrawTheirLengthsFromTheLastClueLeftwardsCrossedOnesInTheirColour) {
    build({"#.##.###", "........"}, gcNumbers_View::ROWS);
    // The flag is set directly instead of through cross(), which would also start the marker; only
    // the colour matters here.
    numbers->rowClues()[0][1]->crossed = true;  // the 2
    view->drawRowClues();
    const std::vector<ZEM::ZS_VERTEX> actual = drawnVertices();
    // Row 0 at y = 100 + 15 + 2, its last clue at x = 200 - 15, the others 20 and 40 further left;
    // row 1 (no filled cell) shows a 0 one cell lower.
    std::vector<ZEM::ZS_VERTEX> expected;
    expectNumber(expected, 3, 185, 117, 0xff101010u);
    expectNumber(expected, 2, 165, 117, 0xff909090u);
    expectNumber(expected, 1, 145, 117, 0xff101010u);
    expectNumber(expected, 0, 185, 147, 0xff101010u);
    EXPECT_TRUE(sameVertices(actual, expected));
    EXPECT_EQ(font.alignment(), 0);  // the font's hot spot comes back
}

TEST_F(ClueStripDrawing, ColumnsDrawTheirLengthsFromTheLastClueUpwards) {
    // Read downwards, the first column has runs of 1, 2 and 1. The seven rows exceed a block of
    // five, yet the clues stay an even 20 apart (85, 65, 45), because block gaps apply along the
    // strip's lines and not between the clues of one line.
    build({"#.", "..", "#.", "#.", "..", "..", "#."}, gcNumbers_View::COLUMNS);
    view->drawColumnClues();
    const std::vector<ZEM::ZS_VERTEX> actual = drawnVertices();
    // Column 0 at x = 200 + 15 + 2 with clues 1, 2, 1, the last at y = 100 - 15; column 1 shows 0.
    std::vector<ZEM::ZS_VERTEX> expected;
    expectNumber(expected, 1, 217, 85, 0xff101010u);
    expectNumber(expected, 2, 217, 65, 0xff101010u);
    expectNumber(expected, 1, 217, 45, 0xff101010u);
    expectNumber(expected, 0, 247, 85, 0xff101010u);
    EXPECT_TRUE(sameVertices(actual, expected));
}

TEST_F(ClueStripDrawing, MarkersStandOnTheirNumbersAndShowOnlyOverCrossedClues) {
    build({"#.##.###"}, gcNumbers_View::ROWS);
    const gcNumberLine& row = numbers->rowClues()[0];
    // Each clue's marker is the strip's, moved by its number's place.
    EXPECT_FLOAT_EQ(row[0]->marker.transform()->position.x, 1.0f + 145.0f);
    EXPECT_FLOAT_EQ(row[2]->marker.transform()->position.x, 1.0f + 185.0f);
    EXPECT_FLOAT_EQ(row[2]->marker.transform()->position.y, 2.0f + 117.0f);
    view->drawMarkers();
    // The markers already have their places after layout, but nothing is drawn until a clue is
    // crossed.
    EXPECT_TRUE(drawnVertices().empty());
    row[2]->cross();
    EXPECT_TRUE(row[2]->marker.playing());
    view->drawMarkers();
    const std::vector<ZEM::ZS_VERTEX> marker = drawnVertices();
    // Four vertices are one quad, so the two uncrossed clues added nothing. Vertices 0 and 2 are
    // opposite corners and their mean is the centre: 1 + 185 = 186 across and 2 + 117 = 119 down.
    ASSERT_EQ(marker.size(), 4u);
    EXPECT_FLOAT_EQ((marker[0].x + marker[2].x) / 2, 186.0f);
    EXPECT_FLOAT_EQ((marker[0].y + marker[2].y) / 2, 119.0f);
    // Only crossed markers advance.
    row[0]->marker.setPlaying(true);
    gAppCallbacks.frameDelta = 0.5f;
    view->updateMarkers();
    // The frame time is global and would otherwise carry over into later tests.
    gAppCallbacks.frameDelta = 0.0f;
    EXPECT_NE(row[2]->marker.frame(), 0);
    EXPECT_EQ(row[0]->marker.frame(), 0);
    row[2]->uncross();
    view->drawMarkers();
    EXPECT_TRUE(drawnVertices().empty());
}

TEST_F(ClueStripDrawing, WithoutAFontOnlyTheMarkersDraw) {
    build({"##.#"}, gcNumbers_View::ROWS);
    view->fontName = "no such font";
    // The fixture has already set a working font; looking up an unknown name replaces it with null
    // instead of keeping the old one.
    view->resolveFont();
    EXPECT_EQ(view->font, nullptr);
    numbers->rowClues()[0][0]->cross();
    view->drawRowClues();
    EXPECT_TRUE(drawnVertices().empty());
    view->drawMarkers();
    // One quad, for the crossed 2; the 1 beside it is not crossed.
    EXPECT_EQ(drawnVertices().size(), 4u);
}

}  // namespace
