// The pause menu: the level held while it shows, resume, restart and leaving the level behind
// their questions at the price of a heart outside the tutorial, restart refused without hearts,
// options and shop.
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "game/screens/level/gcWindow_GameMenu.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace scrtest;

namespace {

// The menu's buttons on the screen.
int buttonY(int id) { return 384 - 100 + (id - 1) * 64; }

class GameMenuTest : public ScreensTest {
protected:
    // Clicks by screen position, not through the widget: buttonY puts id 1 at y 284 and adds 64
    // for each further id, so moving the buttons means changing that formula too. Settling
    // afterwards lets a test check the windows straight away.
    void press(int id) {
        clickAt(512, buttonY(id));
        settleAll();
    }
    ZEM::ZC_GUI_BUTTON5& restartButton() {
        return *dynamic_cast<ZEM::ZC_GUI_BUTTON5*>(window("GP_Menu")->gui->root->findById(gcWindow_GameMenu::RESTART_ID));
    }
};

}  // namespace

// The whole log is compared, so an extra or reordered game call fails the test as well as a
// missing one.
TEST_F(GameMenuTest, ResumeLetsTheLevelGoOn) {
    openShown("GP_Menu");
    EXPECT_EQ(game->log, std::vector<std::string>({"gameplay pause"}));
    press(gcWindow_GameMenu::RESUME_ID);
    EXPECT_EQ(manager.findOpen("GP_Menu"), nullptr);
    EXPECT_EQ(game->log, std::vector<std::string>({"gameplay pause", "gameplay resume"}));
}

// Both rows start from five hearts: the regular pack ends at 4, the tutorial pack stays at 5 and
// asks through its own dialog.
TEST_F(GameMenuTest, RestartAskedAndAnsweredYesCostsAHeartOutsideTheTutorial) {
    const struct {
        const char* level;
        const char* question;
        int hearts;
    } cases[] = {
        {"pack_1.level02", "Confirm_Restart_Level", 4},
        {"tutorial1.level01", "Confirm_Restart_Level_Tutor", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        selectLevel(c.level);
        player->health.count = 5;
        // The log is shared by both rounds; without clearing it the second would count two
        // restarts.
        game->log.clear();
        openShown("GP_Menu");
        press(gcWindow_GameMenu::RESTART_ID);
        answer(c.question, false);
        EXPECT_TRUE(shown("GP_Menu"));  // no: the menu stays as it was
        EXPECT_EQ(player->health.count, 5);
        press(gcWindow_GameMenu::RESTART_ID);
        answer(c.question, true);
        EXPECT_EQ(player->health.count, c.hearts);
        EXPECT_EQ(game->count("gameplay restart"), 1);
        // Restarting closes the menu without the resume call that the resume button makes.
        EXPECT_EQ(game->count("gameplay resume"), 0);
        EXPECT_EQ(manager.findOpen("GP_Menu"), nullptr);
    }
}

TEST_F(GameMenuTest, WithoutHeartsRestartIsDisabledInARegularPackButLeavingStillWorks) {
    player->health.count = 0;
    openShown("GP_Menu");
    EXPECT_FALSE(restartButton().enabled);
    EXPECT_EQ(restartButton().state, ZEM::ZC_GUI_BUTTON5::DISABLED);
    // The click lands on the disabled button and must not bring up the question.
    press(gcWindow_GameMenu::RESTART_ID);
    EXPECT_EQ(manager.findOpen("Confirm_Restart_Level"), nullptr);
    press(gcWindow_GameMenu::CLOSE_ID);
    EXPECT_TRUE(shown("Confirm_Close_Lvl"));
    answer("Confirm_Close_Lvl", false);
    window("GP_Menu")->hide(true);
    settleAll();

    // A heart back, or a tutorial level: restart is there again at the next show.
    for (const char* level : {"tutorial1.level01", "pack_1.level01"}) {
        SCOPED_TRACE(level);
        selectLevel(level);
        // The tutorial level comes first, while hearts are still 0, so its enabled button is owed
        // to the level alone. The regular pack then gets a single heart, which must be enough.
        if (level[0] == 'p') player->health.count = 1;
        openShown("GP_Menu");
        EXPECT_TRUE(restartButton().enabled);
        EXPECT_EQ(restartButton().state, ZEM::ZC_GUI_BUTTON5::NORMAL);
        window("GP_Menu")->hide(true);
        settleAll();
    }
}

TEST_F(GameMenuTest, LeavingTheLevelCostsAHeartAndFadesToTheLevelList) {
    for (const char* free : {"0", "1"}) {
        SCOPED_TRACE(free);
        setEdition(gcConfig::EDITION_FREE, free);
        // Reset each round, so both editions go from 3 to 2; only the advert count differs between
        // them.
        player->health.count = 3;
        game->log.clear();
        openShown("GP_Menu");
        press(gcWindow_GameMenu::CLOSE_ID);
        answer("Confirm_Close_Lvl", true);
        EXPECT_EQ(player->health.count, 2);
        EXPECT_EQ(manager.findOpen("GP_Menu"), nullptr);
        EXPECT_EQ(manager.findOpen("Fade_Transition"), nullptr);
        EXPECT_TRUE(shown("Levels"));
        EXPECT_TRUE(shown("Sidebar"));
        EXPECT_EQ(game->count("ad from_game_to_menu"), free[0] == '1' ? 1 : 0);
        // Closes what the fade to the level list opened, so the next round's checks cannot pass on
        // leftover windows. Names that are not open are skipped.
        for (const char* name : {"Levels", "Level_Title", "Back", "Sidebar", "Heart", "Sumie"})
            if (ZCWindow* open = manager.findOpen(name)) open->hide(true);
        settleAll();
    }
}

TEST_F(GameMenuTest, OptionsAndShopOpenOverTheMenu) {
    openShown("GP_Menu");
    press(gcWindow_GameMenu::OPTIONS_ID);
    EXPECT_TRUE(shown("Options"));
    // Options is still open here, so the click has to reach the menu's button regardless.
    press(gcWindow_GameMenu::SHOP_ID);
    EXPECT_TRUE(shown("Shop"));
    EXPECT_TRUE(shown("GP_Menu"));
}
