// What a player sees of the puzzle screen, drawn by the OpenGL back-end at the design size: the
// first shipped level half played, with a hint in flight and a coin on its way. The frame is
// kept as build/test-output/puzzle-screen.png to look at.
#include <gtest/gtest.h>

#include "tests/engine/graphics/DrawablesFixture.h"
#include "tests/game/puzzle/screen/ScreenFixture.h"
#include "tests/support/PixelColours.h"

using namespace stest;

namespace {

// The palette of the design notes.
constexpr std::uint32_t kBackdrop = 0xff2b2d3a, kInk = 0xff343c5c, kCross = 0xffc83c3c;

class ScreenPixels : public ScreenTest, protected dtest::GlFrame {
protected:
    // frame() is the screen's frame step; the read-back pixels stay GlFrame's.
    using ScreenTest::frame;
    void addContent() override {
        for (const char* folder : {"data/share/image", "pack_1"}) copyShipped(folder);
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openGl());
        ScreenTest::SetUp();
        for (const char* group : {"data/share/image/gui", "data/share/image/field", "data/share/image/fx",
                                  "data/share/image/shop"})
            ASSERT_EQ(repository.loadGroup(group), 1) << group;
    }
    void TearDown() override {
        ScreenTest::TearDown();
        closeGl();
    }
    std::uint32_t pixelAt(const ZEM::ZS_VECTOR3& place) const {
        return pixel(static_cast<int>(place.x), static_cast<int>(place.y));
    }
    void keepFrame(const char* name) {
        const fs::path dir = ztest::binaryDir() / "test-output";
        fs::create_directories(dir);
        writeFrame(dir / name);
    }
};

TEST_F(ScreenPixels, AHalfPlayedLevelWithAHintInFlight) {
    player->items["hint_start"] = 1;
    ASSERT_TRUE(start("pack_1.level01"));  // .#.#. / ##### / ...
    screen->runCommand("process::make_bonus::1 1");
    mark(0, 1, 4, 1);  // the full second row, its bonus cell flies a coin
    click(0, 0, 2);    // an empty cell marked empty
    click(2, 0);       // an empty cell marked filled: a mistake, shown as a cross
    screen->useHint();
    // The game draws every frame: the trail follows the hint as it is drawn.
    for (int i = 0; i < 16; ++i) {
        frame();
        ASSERT_EQ(renderer->beginFrame(), 1);
        screen->draw();
        if (i < 15) renderer->endFrame();
    }
    ASSERT_FALSE(screen->effects.empty());
    capture();
    keepFrame("puzzle-screen.png");

    EXPECT_TRUE(ztest::nearColour(pixel(4, 4), kBackdrop, 6));
    EXPECT_TRUE(ztest::nearColour(pixelAt(cell(1, 1)->transform.position), kInk, 6));
    // The mistake: a square of the cross colour, its cross in paper.
    const gcElement* mistake = cell(2, 0);
    EXPECT_TRUE(ztest::nearColour(pixel(static_cast<int>(mistake->transform.position.x),
                                        static_cast<int>(mistake->topLeft.y) + mistake->size.y / 5),
                                  kCross, 6));
    EXPECT_FALSE(ztest::nearColour(pixelAt(mistake->transform.position), kCross, 40));
    EXPECT_TRUE(ztest::nearColour(pixelAt(cell(0, 0)->transform.position), kCross, 6));
    EXPECT_TRUE(ztest::nearColour(pixelAt(cell(0, 2)->transform.position), kBackdrop, 24));  // not opened: nothing drawn
    // The hint, a gold bulb, in the air between its home and the cell.
    const ZEM::ZS_VECTOR3 hint = screen->layout.animations.at("hint").transform()->position;
    const std::uint32_t bulb = pixel(static_cast<int>(hint.x), static_cast<int>(hint.y) - 6);
    EXPECT_GT((bulb >> 16) & 0xff, 150u) << std::hex << bulb;
    EXPECT_GT((bulb >> 8) & 0xff, 120u) << std::hex << bulb;
}

}  // namespace

namespace {

// The same screen with its real parts on the largest shipped level: the decoration, the clues
// and the controls around the field, over the pack's background. Kept as
// build/test-output/puzzle-screen-field.png.
class FieldScreenPixels : public ScreenPixels {
protected:
    void addContent() override {
        ScreenPixels::addContent();
        copyShipped("data/share/font");
    }
};

TEST_F(FieldScreenPixels, TheLargestLevelInPlayWithEverythingAroundIt) {
    useFieldParts();
    player->items["hint_start"] = 3;
    ASSERT_TRUE(start("pack_1.level04"));
    screen->layout.settings.setFloat("open_delay", 0.0f);
    for (int r = 0; r < 25; r += 4) commit(0, r, 24, r);
    commit(3, 1, 3, 24, 2);
    frames(90);
    screen->process.pressCell(GEElement::SQUARE, 12, 6, false);
    screen->process.extendSelection(GEElement::SQUARE, 12, 14, false);
    frame();
    ASSERT_EQ(renderer->beginFrame(), 1);
    screen->draw();
    capture();
    keepFrame("puzzle-screen-field.png");
    // The pack's background behind, the field's paper, the controls' column beside it.
    EXPECT_FALSE(ztest::nearColour(pixel(4, 760), kInk, 4));
    const gcElement* closed = cell(20, 2);
    ASSERT_FALSE(closed->opened);
    EXPECT_TRUE(ztest::nearColour(pixelAt(closed->transform.position), 0xffebe8dc, 10));
    // Hints in hand (the start's and one earned), the mistakes marked, the pause button drawn.
    EXPECT_GE(field().controls.hintControl()->count, 3);
    EXPECT_EQ(field().ambient.errorPanel.marks.size(), static_cast<std::size_t>(field().ambient.errorPanel.count));
    EXPECT_GT(field().ambient.errorPanel.count, 1);
    EXPECT_FALSE(ztest::nearColour(pixel(976, 48), pixel(976, 8), 4));
}

}  // namespace
