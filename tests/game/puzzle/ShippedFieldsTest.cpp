// Every shipped level on the design screen, on OpenGL: its field and both clue strips (and so
// every clue number, which ShippedLevels keeps inside its strip) lie inside the 1024 x 768 screen
// and on none of the pixels that the right-hand column draws: the on-field controls (with hints
// left, and with none, when the store button takes the hint button's place), the mistakes panel
// with marks and locks, and the money counter. The frames of the smallest, a middle and the
// largest field are kept to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/puzzle/FieldScene.h"
#include "tests/game/puzzle/PuzzleFixture.h"

using namespace ptest;

namespace {

class ShippedFields : public FieldScene {
protected:
    // Whether each pixel is one that the right-hand column draws on the backdrop, over a frame
    // with hints left and one without.
    std::vector<bool> columnPixels() {
        std::vector<bool> taken;
        for (int hints : {3, 0}) {
            controls->setHintCount(hints);
            frames(256);  // the buttons slide in and out
            EXPECT_EQ(renderer->beginFrame(), 1);
            ambient->drawOverlay();
            controls->draw();
            capture();
            renderer->endFrame();
            taken.resize(static_cast<std::size_t>(width) * height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if (!nearColour(pixel(x, y), kBackdrop, 2)) taken[static_cast<std::size_t>(y) * width + x] = true;
        }
        return taken;
    }
};

TEST_F(ShippedFields, LieInsideTheScreenAndClearOfTheOnFieldControls) {
    // Two mistakes (marks, then locks beyond the three allowed) and a wide amount of money.
    ASSERT_TRUE(loadLevel("level01.xml"));
    mark(GEElement::CROSS, 1, 1, 2, 1);
    ambient->money = 99999;
    frames(64);
    ASSERT_EQ(ambient->errorPanel.marks.size(), 2u);
    const std::vector<bool> taken = columnPixels();
    ASSERT_GT(std::count(taken.begin(), taken.end(), true), 5000);  // the column is drawn

    const std::vector<std::string> levels = shippedLevels();
    ASSERT_GE(levels.size(), 30u);
    for (const std::string& file : levels) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(loadLevel(std::filesystem::relative(file, ztest::sourceDir() / "Resources").generic_string()));
        // The field with the left strip's thickness before it and the top strip's above it.
        const int left = static_cast<int>(layout.topLeft.x - ambient->leftEar.background.height());
        const int top = static_cast<int>(layout.topLeft.y - ambient->upEar.background.height());
        const int right = static_cast<int>(layout.topLeft.x) + layout.fieldSize.x;
        const int bottom = static_cast<int>(layout.topLeft.y) + layout.fieldSize.y;
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(right, 1024);
        EXPECT_LE(bottom, 768);
        int overlapping = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, height); ++y)
            for (int x = std::max(left, 0); x < std::min(right, width); ++x)
                overlapping += taken[static_cast<std::size_t>(y) * width + x];
        EXPECT_EQ(overlapping, 0) << "pixels of the controls' column on the field or its strips";
    }
}

// On every shipped level the cell under the cursor is the cell drawn there: its centre and the
// four points 2 pixels inside its corners find it, a hover there selects it, and the highlight
// crosses at its centre, which is also where a hint aimed at it lands (the cell's centre).
TEST_F(ShippedFields, EveryDrawnCellIsTheCellUnderTheCursorAtItsCentreAndCorners) {
    const std::vector<std::string> levels = shippedLevels();
    ASSERT_GE(levels.size(), 30u);
    for (const std::string& file : levels) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(loadLevel(std::filesystem::relative(file, ztest::sourceDir() / "Resources").generic_string()));
        int wrong = 0;
        for (gcElement* c : process->set(GEElementSet::ALL)) {
            const int left = static_cast<int>(std::ceil(c->topLeft.x)), top = static_cast<int>(std::ceil(c->topLeft.y));
            const int right = static_cast<int>(std::floor(c->topLeft.x + static_cast<float>(c->size.x))) - 1;
            const int bottom = static_cast<int>(std::floor(c->topLeft.y + static_cast<float>(c->size.y))) - 1;
            const int points[][2] = {{static_cast<int>(c->transform.position.x), static_cast<int>(c->transform.position.y)},
                                     {left + 2, top + 2},
                                     {right - 2, top + 2},
                                     {left + 2, bottom - 2},
                                     {right - 2, bottom - 2}};
            for (const auto& p : points) {
                gMousePos->x = p[0];
                gMousePos->y = p[1];
                if (process->cellUnderCursor() != c) {
                    if (++wrong <= 5)
                        ADD_FAILURE() << "(" << p[0] << ", " << p[1] << ") inside the drawn cell " << c->column << ","
                                      << c->row;
                    continue;
                }
                process->drag(GEElement::SQUARE);
                const std::vector<gcElement*>& selected = process->set(GEElementSet::SELECTED);
                EXPECT_TRUE(selected.size() == 1 && selected[0] == c);
                EXPECT_TRUE(ambient->highlight.shown);
                EXPECT_FLOAT_EQ(ambient->highlight.vertical.transform()->position.x, c->transform.position.x);
                EXPECT_FLOAT_EQ(ambient->highlight.horizontal.transform()->position.y, c->transform.position.y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The frames of a 5 x 5, a 10 x 10, a 15 x 15 and the 25 x 25 level as a player first sees them, with the
// cursor's highlight on a cell near the middle: the field and its strips stand centred between the
// left margin and the controls' column (x 868), and between the top and the bottom of the screen,
// with paper at the strips' outer corners and the backdrop just outside them.
class FieldSizes : public FieldScene {
protected:
    void expectCentred(const std::string& level, int cell) {
        ASSERT_TRUE(loadLevel(level));
        EXPECT_EQ(layout.elSize.x, cell);
        frames(64);
        ASSERT_TRUE(process->extendSelection(GEElement::SQUARE, layout.grid.x / 2, layout.grid.y / 2, false));
        drawField();
        const float left = layout.topLeft.x - ambient->leftEar.background.height();
        const float top = layout.topLeft.y - ambient->upEar.background.height();
        EXPECT_NEAR((left + layout.topLeft.x + layout.fieldSize.x) / 2, (24.0f + 868.0f) / 2, 1.0f);
        EXPECT_NEAR((top + layout.topLeft.y + layout.fieldSize.y) / 2, 384.0f, 1.0f);
        // 24 pixels or more from the screen's edges.
        EXPECT_GE(left, 24.0f);
        EXPECT_GE(top, 24.0f);
        EXPECT_LE(layout.topLeft.y + static_cast<float>(layout.fieldSize.y), 768.0f - 24.0f);
        const int x = static_cast<int>(left), y = static_cast<int>(top);
        const int fieldX = static_cast<int>(layout.topLeft.x), fieldY = static_cast<int>(layout.topLeft.y);
        EXPECT_TRUE(nearColour(pixel(x + 2, fieldY + 2), kPaper, 4));
        EXPECT_TRUE(nearColour(pixel(x - 3, fieldY + 2), kBackdrop, 4));
        EXPECT_TRUE(nearColour(pixel(fieldX + 3, y + 2), kPaper, 4));
        EXPECT_TRUE(nearColour(pixel(fieldX + 3, y - 3), kBackdrop, 4));
    }
};

TEST_F(FieldSizes, AFiveByFiveLevelHasSixtyFourPixelCells) { expectCentred("pack_1/level01.xml", 64); }
TEST_F(FieldSizes, ATenByTenLevelHasFiftySixPixelCells) { expectCentred("pack_1/level02.xml", 56); }
TEST_F(FieldSizes, AFifteenByFifteenLevelHasFortyPixelCells) { expectCentred("pack_4/level01.xml", 40); }
TEST_F(FieldSizes, TheTwentyFiveByTwentyFiveLevelHasTwentyFourPixelCells) { expectCentred("pack_1/level04.xml", 24); }

}  // namespace
