// The finish window of a won level: the results in its labels, the picture and the stars the
// mistakes earn, the stars popping in one after another, and the ways on: the next level (the
// pack list after the last one, the level list when the next one cannot start), a restart that
// costs no heart, and back to the level list.
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/gamedata/packs/ZCPack.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Blob.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "game/puzzle/screen/gcLevelResult.h"
#include "game/screens/level/gcWindow_GameFinish.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace scrtest;

namespace {

// The ids of the finish window file's pictures and stars.
constexpr int kPictures[] = {21, 22, 23};
constexpr int kStars[] = {31, 32, 33};

class GameFinishTest : public ScreensTest {
protected:
    gcWindow_GameFinish& finish(const char* name = "GP_Finish") { return windowAs<gcWindow_GameFinish>(name); }
    ZEM::ZC_GUI_OBJECT* widget(int id, const char* name = "GP_Finish") { return window(name)->gui->root->findById(id); }
    bool visible(int id) { return widget(id)->visible; }
    // The stars that show now, as a row of 0 and 1.
    std::string starsShown() {
        std::string row;
        for (int id : kStars) row += visible(id) ? '1' : '0';
        return row;
    }
    void win(int mistakes, const char* name = "GP_Finish") {
        results.mistakes = mistakes;
        finish(name).setResults(&results);
    }
    void press(int x) {
        clickAt(512 + x, 384 + 152);
        settleAll();
    }

    gcLevelResult results;
};

}  // namespace

TEST_F(GameFinishTest, TheLabelsShowTheResultsTheBestTimeTheNumberAndThePlayersMoney) {
    selectLevel("pack_1.level02");
    app->packRegistry.currentPack->currentLevel->properties.setFloat("time", 70.25f);
    results.time = 75.5f;
    results.hintsUsed = 2;
    results.mistakes = 1;
    results.money = 35;
    finish().setResults(&results);
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::TIME_ID), L"01:15");
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::HINTS_ID), L"2");
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::MISTAKES_ID), L"1");
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::EARNED_ID), L"35");
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::BEST_ID), L"01:10");
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::NUMBER_ID), L"Level 2 solved");
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::MONEY_ID), L"120");
    // The money paid after the results were handed over shows when the window opens.
    player->statistic.setInt("money", 155);
    manager.open("GP_Finish", true);
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::MONEY_ID), L"155");
    EXPECT_EQ(game->log, std::vector<std::string>({"ad finish_window", "gameplay pause"}));
    // The next level's number through the same format.
    window("GP_Finish")->hide(true);
    settleAll();
    selectLevel("pack_1.level03");
    finish().setResults(&results);
    EXPECT_EQ(labelText("GP_Finish", gcWindow_GameFinish::NUMBER_ID), L"Level 3 solved");
}

TEST_F(GameFinishTest, TheMistakesChooseThePictureAndTheStarsThatPopInOneAfterAnother) {
    const struct {
        int mistakes;
        int picture;  // index into kPictures
        const char* atStart;
        const char* afterOneStep;
        const char* afterTwoSteps;
    } cases[] = {
        {0, 2, "100", "110", "111"},
        {1, 1, "100", "110", "110"},
        {5, 0, "100", "100", "100"},
    };
    const float t = finish().settings.find("star_time")->floatValue;
    ASSERT_GT(t, 0.1f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistakes);
        win(c.mistakes);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(visible(kPictures[i]), i == c.picture) << i;
        EXPECT_EQ(starsShown(), "000");
        openShown("GP_Finish");
        step(kStep);
        EXPECT_EQ(starsShown(), c.atStart);
        step(t);
        EXPECT_EQ(starsShown(), c.afterOneStep);
        step(t);
        EXPECT_EQ(starsShown(), c.afterTwoSteps);
        // The stars that popped show the won half of their picture and settle at their size.
        step(kStep, 128);
        for (int id : kStars) {
            if (!visible(id)) continue;
            const auto* star = static_cast<ZEM::ZC_GUI_IMAGE*>(widget(id));
            EXPECT_FLOAT_EQ(star->animation->mesh().vertices[0].u, 0.5f) << id;
            EXPECT_FLOAT_EQ(star->animation->mesh().vertices[1].u, 1.0f) << id;
            EXPECT_FLOAT_EQ(star->transform->scale.x, 1.0f) << id;
        }
        window("GP_Finish")->hide(true);
        settleAll();
    }
}

TEST_F(GameFinishTest, AStarTimeOfZeroShowsEveryStarAtOnceAtItsSize) {
    finish().settings.setFloat("star_time", 0.0f);
    win(0);
    openShown("GP_Finish");
    step(kStep);
    EXPECT_EQ(starsShown(), "111");
    for (int id : kStars) EXPECT_FLOAT_EQ(widget(id)->transform->scale.x, 1.0f) << id;
}

TEST_F(GameFinishTest, WithoutAllThreeStarsNoneIsAnimated) {
    // A finish window whose third star is missing from its tree.
    pugi::xml_document settings;
    settings.load_string(R"(<settings><param key="star_one" value="31"/><param key="star_two" value="32"/>
                            <param key="star_three" value="99"/><param key="star_time" value="0.1"/></settings>)");
    finish().loadSettings(settings.document_element());
    EXPECT_TRUE(finish().animatedStars.empty());
    win(0);
    openShown("GP_Finish");
    EXPECT_EQ(window("GP_Finish")->contentBots.size(), 0u);
}

TEST_F(GameFinishTest, RestartAskedAndAnsweredYesRestartsWithoutTakingAHeart) {
    win(2);
    openShown("GP_Finish");
    press(0);
    answer("Confirm_Restart_In_Finish", false);
    EXPECT_TRUE(shown("GP_Finish"));
    press(0);
    answer("Confirm_Restart_In_Finish", true);
    EXPECT_EQ(game->count("gameplay restart"), 1);
    EXPECT_EQ(player->health.count, 5);
    EXPECT_EQ(manager.findOpen("GP_Finish"), nullptr);
}

TEST_F(GameFinishTest, BackFadesToTheLevelList) {
    win(0);
    openShown("GP_Finish");
    press(-176);
    EXPECT_EQ(manager.findOpen("GP_Finish"), nullptr);
    EXPECT_TRUE(shown("Levels"));
    EXPECT_TRUE(shown("Level_Title"));
    EXPECT_EQ(manager.findOpen("Fade_Transition"), nullptr);
}

TEST_F(GameFinishTest, NextAfterThePacksLastLevelFadesToThePackListOfItsKind) {
    const struct {
        const char* level;
        const char* window;
        const char* list;
    } cases[] = {
        {"pack_1.level04", "GP_Finish", "Packs"},
        {"tutorial1.level04", "Tutorial_Finish", "Tutorial"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        selectLevel(c.level);
        win(0, c.window);
        openShown(c.window);
        press(176);
        EXPECT_EQ(manager.findOpen(c.window), nullptr);
        EXPECT_TRUE(shown(c.list));
        EXPECT_FALSE(shown("Levels"));
        for (const char* name : {c.list, "Pack_Title", "Back", "Sidebar", "Heart", "Sumie"})
            if (ZCWindow* open = manager.findOpen(name)) open->hide(true);
        settleAll();
    }
}

TEST_F(GameFinishTest, NextThatCannotStartTheNextLevelShowsTheLevelList) {
    selectLevel("pack_1.level01");
    // The next level's file cannot be found.
    app->packRegistry.currentPack->level(1)->properties.setString("path", "");
    win(0);
    openShown("GP_Finish");
    press(176);
    EXPECT_EQ(manager.findOpen("GP_Finish"), nullptr);
    EXPECT_TRUE(shown("Levels"));
}
