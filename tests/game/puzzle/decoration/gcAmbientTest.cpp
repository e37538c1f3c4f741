// The field decoration on the recording device: the block backgrounds and the frame, the clue
// strips' separators (on the line boundaries, also in the turned left strip of a field that is
// rounded up to whole blocks), the highlight following the selection, the mistakes panel's marks,
// their timing, undo and locks, the money counter, the command, and the file's required parts.
#include "game/puzzle/decoration/gcAmbient.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "tests/game/puzzle/PuzzleContent.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

using namespace ptest;

namespace {

// One drawn quad: its texture and the box its four corners span.
struct Box {
    ZEM::ZS_TEXTURE* texture;
    float left, top, right, bottom;
    float cx() const { return (left + right) / 2; }
    float cy() const { return (top + bottom) / 2; }
};

// An ambient file whose pictures are the test's own textures (named "t_*", found nowhere, so
// every sprite keeps the size its description gives).
const char* const kAmbient = R"(<ambient>
  <border ul="g ul" up="g up" ur="g ur" lt="g lt" rt="g rt" dl="g dl" dn="g dn" dr="g dr"/>
  <left_ear size="100"><background><SIZE>8 8</SIZE></background>
    <stick><SIZE>4 100</SIZE></stick><stickBlock><SIZE>2 100</SIZE></stickBlock></left_ear>
  <up_ear size="60"><stick><SIZE>4 60</SIZE></stick><stickBlock><SIZE>2 60</SIZE></stickBlock></up_ear>
  <highlight vertical="t_v" horisontal="t_h" shift="3 4"/>
  <error_panel pos="100 600" grid="3 2" interval="6 4" ping="0.5">
    <sprite><SIZE>20 20</SIZE><ANIMATION frames="2" fps="10" loop="0"/></sprite>
    <sprite_lock><SIZE>20 20</SIZE><ANIMATION/></sprite_lock>
  </error_panel>
  <sunime fntName="large" fntColor="FF112233" fntHotSpot="HS_MR" pos="900 80"/>
</ambient>)";

// 15 x 7 cells of 30 in blocks of 5, shifted by -2: a field rounded up to two blocks down.
const char* const kLevel =
    R"(<settings elSize="30 30" grid="15 7" block="5 5" shiftBlock="-2 -2" position="512 384" bonuses="0">
         <block><SIZE>154 154</SIZE></block><selection_yes/><selection_no/></settings>)";

class AmbientTest : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        RecordingRendererTest::SetUp();
        gAppCallbacks.frameDelta = kStep;
        content = std::make_unique<PuzzleContent>(ztest::sourceDir());
        ASSERT_TRUE(levelDocument.load_string(kLevel));
        ASSERT_TRUE(layout.load(levelDocument.first_child()));
        ambient = std::make_unique<gcAmbient>(&layout, dispatcher);
        ASSERT_TRUE(document.load_string(kAmbient));
    }
    void TearDown() override {
        ambient.reset();
        layout.blockSprite = ZEM::G_SPRITE();
        content.reset();
        gAppCallbacks.frameDelta = 0.0f;
        RecordingRendererTest::TearDown();
    }
    ::testing::AssertionResult loadAndShow() {
        if (!ambient->load(document.first_child())) return ::testing::AssertionFailure() << "load refused";
        ambient->show();
        return ::testing::AssertionSuccess();
    }
    std::vector<Box> drawn() {
        renderer->flush();
        std::vector<Box> out;
        for (std::size_t i = 0; i < device->draws.size(); ++i) {
            const std::vector<ZEM::ZS_VERTEX> v = meshVertices(i);
            for (std::size_t q = 0; q + 3 < v.size(); q += 4) {
                Box b{nullptr, 1e9f, 1e9f, -1e9f, -1e9f};
                for (std::size_t k = q; k < q + 4; ++k) {
                    b.left = std::min(b.left, v[k].x), b.right = std::max(b.right, v[k].x);
                    b.top = std::min(b.top, v[k].y), b.bottom = std::max(b.bottom, v[k].y);
                }
                out.push_back(b);
            }
        }
        device->clearLog();
        return out;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) ambient->update();
    }
    // A cell opened by a mark: right or not.
    std::unique_ptr<gcElement> cellAt(int c, int r, bool right) {
        auto cell = std::make_unique<gcElement>(GEElement::SQUARE, r, c);
        cell->transform.position = {layout.origin.x + 30.0f * c + 15, layout.origin.y + 30.0f * r + 15, 0};
        cell->right = right;
        return cell;
    }

    static constexpr float kStep = 1.0f / 64.0f;

    std::unique_ptr<PuzzleContent> content;
    ZEM::gDispatcher dispatcher;
    gcFieldLayout layout;
    std::unique_ptr<gcAmbient> ambient;
    pugi::xml_document levelDocument, document;
};

TEST_F(AmbientTest, BlockBackgroundsStandOneBlockPlusTheShiftApartFromTheTopLeftCorner) {
    ASSERT_TRUE(loadAndShow());
    // The field: 3 x 2 blocks, 458 x 306, top-left at (283, 231).
    ASSERT_EQ(layout.fieldSize.x, 458);
    ambient->border.draw();
    const std::vector<Box> boxes = drawn();
    ASSERT_EQ(boxes.size(), 6u);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) {
            const Box& b = boxes[j * 3 + i];
            EXPECT_FLOAT_EQ(b.left, layout.topLeft.x + i * 152.0f) << i << "," << j;
            EXPECT_FLOAT_EQ(b.top, layout.topLeft.y + j * 152.0f) << i << "," << j;
            EXPECT_FLOAT_EQ(b.right - b.left, 154.0f);
        }
    // The block picture's own transform is back as it was.
    EXPECT_FLOAT_EQ(ambient->border.blockSprite.transform()->position.x, 0.0f);
}

TEST_F(AmbientTest, TheFrameIsCentredOnTheFieldAndHalfItsBorderLarger) {
    ASSERT_TRUE(loadAndShow());
    const ZCSpriteFrame& frame = ambient->border.frame;
    EXPECT_FLOAT_EQ(ambient->border.frame.transform().position.x, 229.0f + layout.topLeft.x);
    EXPECT_FLOAT_EQ(ambient->border.frame.transform().position.y, 153.0f + layout.topLeft.y);
    // Parts without a texture measure nothing here: the minimum size is 0, so the frame is the
    // field's own size.
    EXPECT_FLOAT_EQ(frame.width(), 458.0f);
    EXPECT_FLOAT_EQ(frame.height(), 306.0f);
}

TEST_F(AmbientTest, SeparatorsStandOnEveryLineBoundaryBlockSticksInTheGaps) {
    ASSERT_TRUE(loadAndShow());
    // The top strip: 15 columns, 16 separators, block sticks at 0, 5, 10 and 15 in the middle of
    // the 2-pixel gaps, plain ones on the boundaries between cells.
    ambient->upEar.draw();
    std::vector<Box> boxes = drawn();
    ASSERT_EQ(boxes.size(), 16u);
    const float left = layout.topLeft.x;
    const float expectedX[16] = {1, 32, 62, 92, 122, 153, 184, 214, 244, 274, 305, 336, 366, 396, 426, 457};
    for (int i = 0; i < 16; ++i) {
        EXPECT_FLOAT_EQ(boxes[i].cx() - left, expectedX[i]) << i;
        EXPECT_FLOAT_EQ(boxes[i].right - boxes[i].left, i % 5 == 0 ? 2.0f : 4.0f) << i;
        // Standing on the field's top edge, reaching up into the strip.
        EXPECT_FLOAT_EQ(boxes[i].bottom, layout.topLeft.y);
        EXPECT_FLOAT_EQ(boxes[i].top, layout.topLeft.y - 60);
    }
    // The left strip of 7 rows, two blocks high: its separators fall on the row boundaries,
    // counted from the top (1, 32, ... 214), not from the bottom of the empty band below row 6.
    ambient->leftEar.draw();
    boxes = drawn();
    ASSERT_EQ(boxes.size(), 9u);  // the background and 8 separators
    EXPECT_FLOAT_EQ(boxes[0].right, layout.topLeft.x);
    EXPECT_FLOAT_EQ(boxes[0].left, layout.topLeft.x - 100);
    EXPECT_FLOAT_EQ(boxes[0].bottom - boxes[0].top, static_cast<float>(layout.fieldSize.y));
    const float rowBoundaries[8] = {1, 32, 62, 92, 122, 153, 184, 214};
    for (int i = 0; i < 8; ++i) {
        const Box& b = boxes[i + 1];
        EXPECT_NEAR(b.cy() - layout.topLeft.y, rowBoundaries[i], 1e-3) << i;
        EXPECT_NEAR(b.bottom - b.top, i % 5 == 0 ? 2.0f : 4.0f, 1e-3) << i;
        EXPECT_NEAR(b.right, layout.topLeft.x, 1e-3);
        EXPECT_NEAR(b.left, layout.topLeft.x - 100, 1e-3);
    }
}

TEST_F(AmbientTest, WithoutBlocksOnlyTheFirstSeparatorIsABlockStick) {
    gcAmbient_Ear ear;
    pugi::xml_document d;
    ASSERT_TRUE(d.load_string("<e><stick/><stickBlock/></e>"));
    ASSERT_TRUE(ear.load(d.first_child(), -2, 30, 10, 0));
    int blocks = 0;
    for (int i = 0; i <= 10; ++i) blocks += ear.isBlockBoundary(i);
    EXPECT_EQ(blocks, 1);
    EXPECT_TRUE(ear.isBlockBoundary(0));
    EXPECT_FLOAT_EQ(ear.separatorAt(0), 1.0f);
    EXPECT_FLOAT_EQ(ear.separatorAt(3), 92.0f);
    // With blocks of 5 and 10 lines: eleven separators, block sticks at 0, 5 and 10.
    ASSERT_TRUE(ear.load(d.first_child(), -2, 30, 10, 5));
    std::vector<int> at;
    for (int i = 0; i <= 10; ++i)
        if (ear.isBlockBoundary(i)) at.push_back(i);
    EXPECT_EQ(at, (std::vector<int>{0, 5, 10}));
    EXPECT_FALSE(ear.load(pugi::xml_node(), -2, 30, 10, 5));
}

TEST_F(AmbientTest, TheHighlightCrossesAtTheEndOfTheSelectionAndHides) {
    ASSERT_TRUE(loadAndShow());
    const gcAmbient_Highlight& h = ambient->highlight;
    EXPECT_EQ(h.shift.x, 3);
    ambient->highlight.draw();
    EXPECT_TRUE(drawn().empty());
    const auto cell = cellAt(4, 2, true);
    dispatcher.postElement(EVENT_SELECTION_CHANGED, cell.get(), GEElement::SQUARE);
    ambient->highlight.draw();
    std::vector<Box> boxes = drawn();
    ASSERT_EQ(boxes.size(), 2u);
    // A row of the field through the cell's centre, then a column.
    EXPECT_FLOAT_EQ(boxes[0].left, layout.topLeft.x);
    EXPECT_FLOAT_EQ(boxes[0].right - boxes[0].left, 458.0f);
    EXPECT_FLOAT_EQ(boxes[0].cy(), cell->transform.position.y);
    EXPECT_FLOAT_EQ(boxes[0].bottom - boxes[0].top, 30.0f);
    EXPECT_FLOAT_EQ(boxes[1].top, layout.topLeft.y);
    EXPECT_FLOAT_EQ(boxes[1].bottom - boxes[1].top, 306.0f);
    EXPECT_FLOAT_EQ(boxes[1].cx(), cell->transform.position.x);
    for (int hideEvent : {EVENT_SELECTION_RESETTING, EVENT_FIELD_LEFT}) {
        dispatcher.postElement(EVENT_SELECTION_CHANGED, cell.get(), GEElement::CROSS);
        EXPECT_TRUE(h.shown);
        dispatcher.post(ZEM::gEvent(hideEvent));
        EXPECT_FALSE(h.shown) << hideEvent;
    }
    // The next level's load starts without the previous level's highlight.
    dispatcher.postElement(EVENT_SELECTION_CHANGED, cell.get(), GEElement::SQUARE);
    ASSERT_TRUE(h.shown);
    ASSERT_TRUE(ambient->highlight.load(document.first_child().child("highlight")));
    EXPECT_FALSE(h.shown);
}

TEST_F(AmbientTest, TheHighlightNeedsAllThreeAttributes) {
    for (const char* attribute : {"vertical", "horisontal", "shift"}) {
        pugi::xml_node element = document.first_child().child("highlight");
        const std::string value = element.attribute(attribute).value();
        element.remove_attribute(attribute);
        EXPECT_FALSE(ambient->highlight.load(element)) << attribute;
        element.append_attribute(attribute) = value.c_str();
    }
    EXPECT_TRUE(ambient->highlight.load(document.first_child().child("highlight")));
}

TEST_F(AmbientTest, MarksFillTheSlotsInReadingOrderAndLocksCoverTheSlotsBeyondTheAllowance) {
    ASSERT_TRUE(loadAndShow());
    gcAmbient_ErrorPanel& panel = ambient->errorPanel;
    panel.allowed = 4;
    for (int i = 0; i < 6; ++i) panel.addMark();
    panel.draw();
    const std::vector<Box> boxes = drawn();
    // Six marks (a 3 x 2 grid, 20 + 6 across and 20 + 4 down), then locks on slots 5 and 4.
    ASSERT_EQ(boxes.size(), 8u);
    for (int s = 0; s < 6; ++s) {
        EXPECT_FLOAT_EQ(boxes[s].cx(), 100.0f + (s % 3) * 26.0f) << s;
        EXPECT_FLOAT_EQ(boxes[s].cy(), 600.0f + (s / 3) * 24.0f) << s;
    }
    EXPECT_FLOAT_EQ(boxes[6].cx(), 152.0f);
    EXPECT_FLOAT_EQ(boxes[6].cy(), 624.0f);
    EXPECT_FLOAT_EQ(boxes[7].cx(), 126.0f);
    EXPECT_TRUE(panel.marks.front()->playing());
    // Hidden by the command, shown again.
    ambient->onCommand({"errors", "is_visible", "false"});
    panel.draw();
    EXPECT_TRUE(drawn().empty());
    ambient->onCommand({"errors", "is_visible", "true"});
    ambient->onCommand({"other", "is_visible", "false"});
    EXPECT_TRUE(panel.visible);
}

TEST_F(AmbientTest, EachMistakeShowsItsMarkAPingAfterThePreviousOne) {
    ASSERT_TRUE(loadAndShow());
    gcAmbient_ErrorPanel& panel = ambient->errorPanel;
    panel.allowed = 2;
    const auto a = cellAt(0, 0, false), b = cellAt(1, 0, false), c = cellAt(2, 0, false);
    for (gcElement* cell : {a.get(), b.get(), c.get()}) dispatcher.postSingleElement(EVENT_CELL_OPENED_WRONG, cell);
    // The third mistake is beyond the allowance: no count, no mark.
    EXPECT_EQ(panel.count, 2);
    EXPECT_EQ(panel.pending.size(), 2u);
    // A timer starts in its first frame and counts from its second: 0.5 s is 32 steps.
    frames(32);
    EXPECT_TRUE(panel.marks.empty());
    frames(1);
    EXPECT_EQ(panel.marks.size(), 1u);
    // The second waits for the first: another 0.5 s.
    frames(31);
    EXPECT_EQ(panel.marks.size(), 1u);
    frames(1);
    EXPECT_EQ(panel.marks.size(), 2u);
    EXPECT_TRUE(panel.pending.empty());
}

TEST_F(AmbientTest, UndoTakesBackWaitingMarksFirstThenShownOnes) {
    ASSERT_TRUE(loadAndShow());
    gcAmbient_ErrorPanel& panel = ambient->errorPanel;
    panel.allowed = 5;
    auto wrong1 = cellAt(0, 0, false), wrong2 = cellAt(1, 0, false), right = cellAt(2, 0, true);
    dispatcher.postSingleElement(EVENT_CELL_OPENED_WRONG, wrong1.get());
    dispatcher.postSingleElement(EVENT_CELL_OPENED_WRONG, wrong2.get());
    std::vector<gcElement*> command{wrong1.get(), right.get(), wrong2.get()};
    // Undone before any mark showed: both waiting marks go, the count falls by two.
    dispatcher.postElements(EVENT_OPEN_UNDONE, &command);
    EXPECT_EQ(panel.count, 0);
    EXPECT_TRUE(panel.pending.empty());
    // Undone after both showed: the newest marks go.
    dispatcher.postSingleElement(EVENT_CELL_OPENED_WRONG, wrong1.get());
    dispatcher.postSingleElement(EVENT_CELL_OPENED_WRONG, wrong2.get());
    dispatcher.postSingleElement(EVENT_CELL_OPENED_WRONG, wrong1.get());
    frames(200);
    ASSERT_EQ(panel.marks.size(), 3u);
    const ZEM::G_ANIMATION* oldest = panel.marks[0].get();
    dispatcher.postElements(EVENT_OPEN_UNDONE, &command);
    EXPECT_EQ(panel.count, 1);
    ASSERT_EQ(panel.marks.size(), 1u);
    EXPECT_EQ(panel.marks[0].get(), oldest);
    panel.clearMarks();
    EXPECT_TRUE(panel.marks.empty());
}

TEST_F(AmbientTest, TheMoneyCounterWritesItsAmountInItsStyle) {
    ASSERT_TRUE(loadAndShow());
    ASSERT_TRUE(ambient->moneyLoaded);
    ZCFont* font = content->fonts.find("large");
    ASSERT_NE(font, nullptr);
    ambient->money = 1234;
    ambient->errorPanel.visible = false;
    ambient->drawOverlay();
    const std::vector<Box> boxes = drawn();
    ASSERT_EQ(boxes.size(), 4u);  // four digits
    EXPECT_EQ(font->color(), 0xFF112233u);
    EXPECT_EQ(font->alignment(), ZEM::HS_MR);
    EXPECT_NEAR(boxes.back().right, 900.0f, 3.0f);  // right-aligned on "pos"
}

TEST_F(AmbientTest, TheFilesPartsAreRequiredInOrder) {
    const struct {
        const char* element;
        const char* attribute;  // null: the element itself goes
    } cases[] = {
        {"left_ear", nullptr}, {"up_ear", nullptr}, {"highlight", nullptr}, {"error_panel", nullptr},
        {"error_panel", "ping"}, {"sunime", nullptr}, {"sunime", "pos"}, {"sunime", "fntName"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + (c.attribute ? std::string(" ") + c.attribute : ""));
        pugi::xml_document d;
        d.reset(document);
        pugi::xml_node e = d.first_child().child(c.element);
        if (c.attribute) e.remove_attribute(c.attribute);
        else d.first_child().remove_child(e);
        EXPECT_FALSE(ambient->load(d.first_child()));
        EXPECT_FALSE(ambient->moneyLoaded);
    }
    // A font the registry does not know fails the counter; the border is optional.
    pugi::xml_document d;
    d.reset(document);
    d.first_child().child("sunime").attribute("fntName") = "no such font";
    EXPECT_FALSE(ambient->load(d.first_child()));
    d.first_child().child("sunime").attribute("fntName") = "small";
    d.first_child().remove_child("border");
    EXPECT_TRUE(ambient->load(d.first_child()));
    EXPECT_FALSE(ambient->load(pugi::xml_node()));
}

TEST_F(AmbientTest, TheGamesAmbientFileLoadsAndAMissingOneEndsTheProgram) {
    EXPECT_TRUE(ambient->load());
    EXPECT_EXIT(
        {
            content->gameplayFiles.setString("ambient", "data/share/main/gameplay none.xml");
            ambient->load();
        },
        ::testing::ExitedWithCode(255), "Resources/data/share/main/gameplay/none\\.xml");
}

}  // namespace
