// The field record read from a level's "settings": the derived geometry, the items it needs and
// what a reused record keeps from the previous level.
#include "game/puzzle/field/gcFieldLayout.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "tests/game/puzzle/PuzzleFixture.h"

namespace {

// A "settings" element with the given attributes and the three sprite children.
std::string settingsText(const std::string& attributes, const std::string& children = "<block/><selection_yes/><selection_no/>") {
    // The attributes go in verbatim, so a caller tests a missing item just by leaving it out of
    // the string. The same holds for the sprite children, where the default supplies all three.
    return "<settings " + attributes + ">" + children + "</settings>";
}

// The return value is the record's own verdict on the element; text that does not parse is
// reported separately and does not end the test. The document is destroyed on return, so whatever
// the tests check afterwards must have been copied into the record.
bool loadSettings(gcFieldLayout& layout, const std::string& text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    return layout.load(document.child("settings"));
}

// Doubles as the "previous level" in the tests that load twice: 15 x 10 cells of 30 in blocks of 5
// make 3 x 2 blocks and a field of 458 x 306 centred on (512, 384). Changing a number here changes
// the values those tests expect to be kept.
const char* const kFull = R"(elSize="30 30" grid="15 10" block="5 5" shiftBlock="-2 -2" position="512 384" bonuses="4")";

// The defaults matter because a load can leave a field alone: a pair with too few numbers keeps
// what the record already held, which in a fresh record is this.
TEST(gcFieldLayout, StartsEmptyWithAWhiteSelectionFont) {
    gcFieldLayout layout;
    EXPECT_EQ(layout.grid.x, 0);
    EXPECT_EQ(layout.fieldSize.x, 0);
    EXPECT_EQ(layout.bonuses, 0);
    EXPECT_TRUE(layout.animations.empty());
    EXPECT_EQ(layout.selectionFont.color, 0xffffffffu);
    EXPECT_EQ(layout.selectionFont.font, nullptr);
}

// On each axis the field is cell size x block size x blocks, minus the shift taken (blocks + 1)
// times: between blocks and at both edges. The top left corner is the position minus half the
// field, and the origin is that corner minus the shift. For the first case: 512 - 458 / 2 = 283,
// then 283 + 2 = 285.
TEST(gcFieldLayout, DerivedGeometryForBlocksAndShifts) {
    struct Case {
        const char* attributes;
        int blocksAcross, blocksDown, fieldWidth, fieldHeight;
        float topLeftX, topLeftY, originX, originY;
    } cases[] = {
        // 3 x 2 blocks: 30 * 5 * 3 + 4 * 2 = 458, 30 * 5 * 2 + 3 * 2 = 306.
        {kFull, 3, 2, 458, 306, 283.0f, 231.0f, 285.0f, 233.0f},
        // A grid that is not made of whole blocks rounds up to whole blocks.
        {R"(elSize="10 20" grid="7 3" block="5 2" shiftBlock="-1 -3" position="100 100" bonuses="0")", 2, 2, 103, 89,
         48.5f, 55.5f, 49.5f, 58.5f},
        // A positive shift makes the blocks overlap.
        {R"(elSize="10 10" grid="10 5" block="5 5" shiftBlock="2 2" position="0 0" bonuses="0")", 2, 1, 94, 46, -47.0f,
         -23.0f, -49.0f, -25.0f},
        // One block, no shift: the field is exactly the cells.
        {R"(elSize="40 40" grid="5 5" block="5 5" shiftBlock="0 0" position="200 150" bonuses="0")", 1, 1, 200, 200,
         100.0f, 50.0f, 100.0f, 50.0f},
    };
    // A fresh record for each case, so no derived value can be left over from the case before.
    for (const Case& c : cases) {
        gcFieldLayout layout;
        ASSERT_TRUE(loadSettings(layout, settingsText(c.attributes))) << c.attributes;
        EXPECT_EQ(layout.blocksAcross, c.blocksAcross) << c.attributes;
        EXPECT_EQ(layout.blocksDown, c.blocksDown) << c.attributes;
        EXPECT_EQ(layout.fieldSize.x, c.fieldWidth) << c.attributes;
        EXPECT_EQ(layout.fieldSize.y, c.fieldHeight) << c.attributes;
        EXPECT_FLOAT_EQ(layout.topLeft.x, c.topLeftX) << c.attributes;
        EXPECT_FLOAT_EQ(layout.topLeft.y, c.topLeftY) << c.attributes;
        EXPECT_FLOAT_EQ(layout.origin.x, c.originX) << c.attributes;
        EXPECT_FLOAT_EQ(layout.origin.y, c.originY) << c.attributes;
    }
}

TEST(gcFieldLayout, ReadsEveryItem) {
    gcFieldLayout layout;
    // Each sprite gets its own texture name, so two sprites read into each other's place would
    // show. "block" is both an attribute (the block size) and a child (the sprite).
    ASSERT_TRUE(loadSettings(layout, settingsText(kFull, R"(<block TEXTURE="b.png"/><selection_yes TEXTURE="y.png"><SIZE>30 30</SIZE></selection_yes><selection_no TEXTURE="n.png"/>)")));
    EXPECT_EQ(layout.elSize.x, 30);
    EXPECT_EQ(layout.elSize.y, 30);
    EXPECT_EQ(layout.grid.x, 15);
    EXPECT_EQ(layout.grid.y, 10);
    EXPECT_EQ(layout.block.x, 5);
    EXPECT_EQ(layout.shiftBlock.y, -2);
    EXPECT_FLOAT_EQ(layout.position.x, 512.0f);
    EXPECT_FLOAT_EQ(layout.position.y, 384.0f);
    EXPECT_EQ(layout.bonuses, 4);
    EXPECT_EQ(layout.blockSprite.textureName(), "b.png");
    EXPECT_EQ(layout.selectionYesSprite.textureName(), "y.png");
    EXPECT_FLOAT_EQ(layout.selectionYesSprite.width(), 30.0f);
    EXPECT_EQ(layout.selectionNoSprite.textureName(), "n.png");
}

TEST(gcFieldLayout, EveryItemIsRequiredAndTheFirstMissingOneStopsTheRead) {
    struct Case {
        const char* missing;
        std::string text;
    } cases[] = {
        {"elSize", settingsText(R"(grid="3 3" block="3 3" shiftBlock="0 0" position="1 1" bonuses="1")")},
        {"grid", settingsText(R"(elSize="9 9" block="3 3" shiftBlock="0 0" position="1 1" bonuses="1")")},
        {"block attribute", settingsText(R"(elSize="9 9" grid="3 3" shiftBlock="0 0" position="1 1" bonuses="1")")},
        {"shiftBlock", settingsText(R"(elSize="9 9" grid="3 3" block="3 3" position="1 1" bonuses="1")")},
        {"position", settingsText(R"(elSize="9 9" grid="3 3" block="3 3" shiftBlock="0 0" bonuses="1")")},
        {"bonuses", settingsText(R"(elSize="9 9" grid="3 3" block="3 3" shiftBlock="0 0" position="1 1")")},
        {"block sprite", settingsText(R"(elSize="9 9" grid="3 3" block="3 3" shiftBlock="0 0" position="1 1" bonuses="1")",
                                      "<selection_yes/><selection_no/>")},
        {"selection_yes", settingsText(R"(elSize="9 9" grid="3 3" block="3 3" shiftBlock="0 0" position="1 1" bonuses="1")",
                                       "<block/><selection_no/>")},
        {"selection_no", settingsText(R"(elSize="9 9" grid="3 3" block="3 3" shiftBlock="0 0" position="1 1" bonuses="1")",
                                      "<block/><selection_yes/>")},
    };
    for (const Case& c : cases) {
        gcFieldLayout layout;
        // The complete level goes in first, so that a value surviving the failed load can be told
        // from one it overwrote.
        ASSERT_TRUE(loadSettings(layout, settingsText(kFull)));
        EXPECT_FALSE(loadSettings(layout, c.text)) << c.missing;
        // Nothing after the missing item was read, and nothing was derived.
        if (std::string(c.missing) == "elSize") {
            // The failing text says 3 here; 15 shows that the grid was not reached.
            EXPECT_EQ(layout.grid.x, 15);
        }
        if (std::string(c.missing) == "grid") {
            EXPECT_EQ(layout.block.x, 5);
        }
        // The sprites count too: even with only the last one missing, the width is still that of
        // the complete level. The failing text's own numbers would have given 27 (9 x 3 x 1, no
        // shift).
        EXPECT_EQ(layout.fieldSize.x, 458) << c.missing;
    }
    gcFieldLayout layout;
    // A null node, which is also what a document without "settings" hands over, is refused.
    EXPECT_FALSE(layout.load(pugi::xml_node()));
}

TEST(gcFieldLayout, AReusedRecordKeepsPairsThatHoldFewerThanTwoNumbers) {
    gcFieldLayout layout;
    ASSERT_TRUE(loadSettings(layout, settingsText(kFull)));
    // All attributes are present, so the load succeeds, but a lone number does not replace even
    // the first half of its pair. The bonuses differ: unreadable text replaces the old 4 with 0.
    ASSERT_TRUE(loadSettings(layout, settingsText(R"(elSize="20" grid="" block="5" shiftBlock="-1 -1" position="7" bonuses="many")")));
    EXPECT_EQ(layout.elSize.x, 30);
    EXPECT_EQ(layout.grid.x, 15);
    EXPECT_EQ(layout.block.y, 5);
    EXPECT_EQ(layout.shiftBlock.x, -1);
    EXPECT_FLOAT_EQ(layout.position.x, 512.0f);
    EXPECT_EQ(layout.bonuses, 0);  // unreadable
    // Derived afresh from the mixture: the kept cell, grid and block sizes with the new shift of
    // -1, taken four times for three blocks.
    EXPECT_EQ(layout.fieldSize.x, 30 * 5 * 3 + 4);
}

// An axis without blocks (block size 0) is its lines side by side, grid x cell size long with
// no shift, and its cells fill the field exactly, whether the record is fresh or held a level
// with blocks before; the other axis keeps its blocks.
TEST(gcFieldLayout, AnAxisWithoutBlocksIsItsLinesWhateverWasLoadedBefore) {
    const char* const kNoColumnBlocks = R"(elSize="10 12" grid="8 4" block="0 2" shiftBlock="-2 -3" position="100 100" bonuses="0")";
    const char* const kNoBlocks = R"(elSize="10 12" grid="8 4" block="0 0" shiftBlock="-2 -3" position="100 100" bonuses="0")";
    const struct {
        const char* name;
        const char* before;  // the level loaded first into the same record, or null
        const char* settings;
        int blocksAcross, blocksDown, width, height;
    } cases[] = {
        // Rows in 2 blocks of 2: 12 * 2 * 2 + 3 * 3.
        {"columns without blocks, fresh", nullptr, kNoColumnBlocks, 0, 2, 80, 57},
        {"columns without blocks, after 3 x 2 blocks", kFull, kNoColumnBlocks, 0, 2, 80, 57},
        {"no blocks, fresh", nullptr, kNoBlocks, 0, 0, 80, 48},
        {"no blocks, after 3 x 2 blocks", kFull, kNoBlocks, 0, 0, 80, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gcFieldLayout layout;
        if (c.before) ASSERT_TRUE(loadSettings(layout, settingsText(c.before)));
        ASSERT_TRUE(loadSettings(layout, settingsText(c.settings)));
        EXPECT_EQ(layout.blocksAcross, c.blocksAcross);
        EXPECT_EQ(layout.blocksDown, c.blocksDown);
        EXPECT_EQ(layout.fieldSize.x, c.width);
        EXPECT_EQ(layout.fieldSize.y, c.height);
        // For a width of 80 this is 100 - 40 = 60.
        EXPECT_FLOAT_EQ(layout.topLeft.x, 100.0f - c.width / 2.0f);
        // The first and the last column touch the field's edges.
        EXPECT_FLOAT_EQ(layout.cellCentre(0, 0).x - 5.0f, layout.topLeft.x);
        // Column 7 is centred at 60 + 75 = 135 and ends at 140, the field's right edge, although
        // the level has a shift of -2 across.
        EXPECT_FLOAT_EQ(layout.cellCentre(7, 0).x + 5.0f, layout.topLeft.x + layout.fieldSize.x);
        ZEM::ZS_POINT place;
        ASSERT_TRUE(layout.placeAt(layout.topLeft.x + 1.0f, layout.topLeft.y + layout.fieldSize.y / 2.0f, place));
        EXPECT_EQ(place.x, 0);
        // One pixel inside the right edge, 79 / 10 gives column 7. Where the rows have blocks, the
        // point is also 1 below the top edge while the origin lies 3 below it, and a place is
        // still expected.
        ASSERT_TRUE(layout.placeAt(layout.topLeft.x + layout.fieldSize.x - 1.0f, layout.topLeft.y + 1.0f, place));
        EXPECT_EQ(place.x, 7);
    }
    // Rows without blocks likewise: 4 rows of 12.
    gcFieldLayout rows;
    ASSERT_TRUE(loadSettings(rows, settingsText(kFull)));
    // The columns do have blocks here, 8 / 4 = 2 of them, so only the rows take the blockless
    // path. The earlier level's 2 blocks down must not survive.
    ASSERT_TRUE(loadSettings(rows, settingsText(R"(elSize="10 12" grid="8 4" block="4 0" shiftBlock="-2 -3" position="100 100" bonuses="0")")));
    EXPECT_EQ(rows.blocksDown, 0);
    EXPECT_EQ(rows.fieldSize.y, 48);
    EXPECT_FLOAT_EQ(rows.cellCentre(0, 3).y + 6.0f, rows.topLeft.y + rows.fieldSize.y);
}

// The limit holds for each axis separately and is itself allowed. An empty grid loads, a negative
// one does not.
TEST(gcFieldLayout, GridsBeyondTheLineLimitAreRefused) {
    const int limit = gcFieldLayout::MAX_GRID_LINES;
    const struct {
        std::string grid;
        bool loads;
    } cases[] = {
        {"0 0", true},
        {std::to_string(limit) + " 1", true},
        {std::to_string(limit + 1) + " 1", false},
        {"1 " + std::to_string(limit + 1), false},
        {"-1 5", false},
        {"2000000000 2000000000", false},
    };
    for (const auto& c : cases) {
        gcFieldLayout layout;
        // Everything but the grid is valid, so the result depends on the grid alone.
        EXPECT_EQ(loadSettings(layout, settingsText(R"(elSize="10 10" grid=")" + c.grid +
                                                    R"(" block="5 5" shiftBlock="0 0" position="0 0" bonuses="0")")),
                  c.loads)
            << c.grid;
    }
}

TEST(gcFieldLayout, HugeNumbersWrapLikeMachineIntegersInsteadOfOverflowing) {
    gcFieldLayout layout;
    // The width, 2000000000 x 1000, is far beyond 32 bits, and the shift of -2147483648 has no
    // positive counterpart in an int. The load must still succeed; the wrapped sizes themselves
    // are not checked.
    ASSERT_TRUE(loadSettings(layout, settingsText(R"(elSize="2000000000 -2000000000" grid="1000 1000" block="1 1" shiftBlock="2147483647 -2147483648" position="1e30 -1e30" bonuses="4294967295")")));
    EXPECT_EQ(layout.blocksAcross, 1000);
    EXPECT_EQ(layout.bonuses, -1);  // 2^32 - 1 read unsigned, kept in 32 bits
}

}  // namespace
