// What a player sees of the bars beside the lists and the windows around a level, drawn on the
// OpenGL back-end at the design size over the lists' backdrop. Each frame is kept in
// build/test-output/screens-*.png to look at.
#include "game/puzzle/screen/gcLevelResult.h"
#include "game/screens/level/gcWindow_GameFinish.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/PixelColours.h"

using namespace scrtest;
using ztest::nearColour;

namespace {

constexpr std::uint32_t kPanel = 0xff353642, kGold = 0xfff2c94c, kPanelEdge = 0xff4a4c5c, kHeart = 0xffe0576b;

class ScreensPixelTest : public ScreensTest {
protected:
    // Pixels much brighter than the panel in a rectangle: text.
    int textPixels(int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (static_cast<int>((pixel(x, y) >> 8) & 0xff) > 0xc0) ++count;
        return count;
    }
    bool anyNear(int x0, int y0, int x1, int y1, std::uint32_t colour) const {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (nearColour(pixel(x, y), colour)) return true;
        return false;
    }
};

}  // namespace

TEST_F(ScreensPixelTest, TheBarsBesideTheLists) {
    player->health.count = 3;
    player->health.countdown = 299.0;
    for (const char* name : {"Back", "Sidebar", "Heart", "Sumie"}) manager.open(name, true);
    settleAll();
    drawAndKeep("screens-bars");
    EXPECT_TRUE(nearColour(pixel(64, 140), 0xff2b2d3a));     // the backdrop above the sidebar
    EXPECT_TRUE(nearColour(pixel(30, 384), kPanel));          // the sidebar's panel beside its buttons
    EXPECT_TRUE(anyNear(782, 30, 810, 58, kHeart));           // the heart
    EXPECT_GT(textPixels(818, 32, 842, 56), 20);              // "3"
    EXPECT_GT(textPixels(920, 32, 990, 56), 40);              // "04:59"
    EXPECT_TRUE(anyNear(782, 84, 810, 110, kGold));           // the star
    EXPECT_TRUE(anyNear(892, 84, 916, 110, kGold));           // the coin and the money in gold
}

TEST_F(ScreensPixelTest, TheHeartsNote) {
    for (const char* name : {"Back", "Heart", "Sumie"}) manager.open(name, true);
    openShown("FeedBack_Heart");
    drawAndKeep("screens-hearts-note");
    EXPECT_TRUE(nearColour(pixel(688, 156), kPanel));
    EXPECT_GT(textPixels(700, 144, 980, 168), 60);
}

TEST_F(ScreensPixelTest, TheLevelStart) {
    timer.latestStamp = 12;
    manager.open("Back", true);
    openShown("GP_Start");
    drawAndKeep("screens-level-start");
    EXPECT_TRUE(nearColour(pixel(512 - 220, 384), kPanel));
    EXPECT_GT(textPixels(512 - 80, 384 - 112, 512 + 80, 384 - 80), 100);  // "Level 1"
    EXPECT_GT(textPixels(512 - 200, 384 - 20, 512 + 200, 384 + 30), 200);  // the tip's two lines
}

TEST_F(ScreensPixelTest, ThePauseMenuWithoutHearts) {
    player->health.count = 0;
    manager.open("Back", true);
    openShown("GP_Menu");
    drawAndKeep("screens-pause-menu");
    EXPECT_TRUE(nearColour(pixel(512 - 140, 384), kPanel));
    // Restart is drawn at half strength: its face and caption are dimmer than leave's.
    EXPECT_LT(textPixels(512 - 70, 384 - 48, 512 + 70, 384 - 24), textPixels(512 - 70, 384 + 16, 512 + 70, 384 + 40));
}

TEST_F(ScreensPixelTest, TheFinishOfALevelWonWithOneMistake) {
    gcLevelResult results;
    results.time = 95.0f;
    results.hintsUsed = 1;
    results.mistakes = 1;
    results.money = 42;
    selectLevel("pack_1.level02");
    app->packRegistry.currentPack->currentLevel->properties.setFloat("time", 95.0f);
    windowAs<gcWindow_GameFinish>("GP_Finish").setResults(&results);
    manager.open("Back", true);
    openShown("GP_Finish");
    step(kStep, 96);
    drawAndKeep("screens-level-finish");
    EXPECT_TRUE(nearColour(pixel(512 - 80, 384 - 96), kGold));  // two gold stars
    EXPECT_TRUE(nearColour(pixel(512, 384 - 96), kGold));
    EXPECT_TRUE(nearColour(pixel(512 + 80, 384 - 94), kPanelEdge));  // the third slot empty
    EXPECT_GT(textPixels(512 - 150, 384 - 186, 512 + 150, 384 - 150), 150);  // "Level 2 solved"
    EXPECT_GT(textPixels(512 - 100, 384 - 32, 512 - 20, 384 - 8), 30);      // the time, "01:35"
    EXPECT_GT(textPixels(512 + 180, 384 + 64, 512 + 250, 384 + 88), 10);    // the player's money
}

TEST_F(ScreensPixelTest, TheQuestionBeforeLeavingALevel) {
    manager.open("Back", true);
    openShown("GP_Menu");
    openShown("Confirm_Close_Lvl");
    drawAndKeep("screens-confirm-leave");
    EXPECT_GT(textPixels(512 - 160, 384 - 80, 512 + 160, 384 - 10), 200);
}
