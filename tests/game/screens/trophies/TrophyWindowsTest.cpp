// The trophy screens as a player meets them: the shipped trophy grid over the shipped trophies
// (earned and not yet earned, an unlock while the grid is closed, its pages), and the
// trophy-earned pop-up taking trophies newest first with their reward, pausing a level only for
// itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/gamedata/trophies/G_TROPHY.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "game/screens/trophies/gcPagesItem_Trophy.h"
#include "game/screens/trophies/gcWindow_Trophy.h"
#include "game/screens/trophies/gcWindow_TrophyGet.h"
#include "tests/game/screens/ShopAndTrophyScene.h"

namespace {

// The rims of the shipped medals: earned, and not yet earned.
constexpr std::uint32_t kEarnedRim = 0xffaa7814, kLockedRim = 0xff4a4c5c;
// The middle of the trophy grid and its pager, right of the screen's to keep clear of the sidebar.
constexpr int kGridX = 512 + 52;

// Unlocks a trophy as the game's evaluation does: through the list, which announces it.
void unlock(gcAppContext& app, const std::string& name) {
    ZEM::G_TROPHY* trophy = app.trophyList.find(name);
    ASSERT_NE(trophy, nullptr) << name;
    ZS_TROPHY_VALUE value;
    value.type = trophy->conditions.at(0).target.type;
    value.boolValue = true;
    value.intValue = 1000000;
    value.uintValue = 1000000;
    value.floatValue = trophy->conditions.at(0).op == ZS_TROPHY_CONDITION::OP_LESS ? 0.0f : 1000000.0f;
    ASSERT_TRUE(app.trophyList.update(name, value)) << name;
}

class TrophyWindowsTest : public shoptest::ScreenScene {
protected:
    void SetUp() override {
        ScreenScene::SetUp();
        loadWindows({"trophy.xml", "trophy_title.xml", "trophy_get.xml"});
        grid = dynamic_cast<gcWindow_Trophy*>(manager->findLoaded("Trophy"));
        popup = dynamic_cast<gcWindow_TrophyGet*>(manager->findLoaded("Trophy_Get"));
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(popup, nullptr);
    }
    gcPagesItem_Trophy* item(const std::string& trophy) const {
        for (ZCPagesItem* entry : grid->pages.items) {
            auto* found = static_cast<gcPagesItem_Trophy*>(entry);
            if (found->trophyName() == trophy) return found;
        }
        return nullptr;
    }
    bool earnedShown(const std::string& trophy) const {
        gcPagesItem_Trophy* found = item(trophy);
        return found && found->gui->root->findById(gcPagesItem_Trophy::OPEN_ID)->visible &&
               !found->gui->root->findById(gcPagesItem_Trophy::CLOSED_ID)->visible;
    }
    // The pop-up as the game's award queues it: the trophy pushed, the window queued.
    void award(const std::string& trophy) {
        static_cast<gcPendingTrophies*>(popup)->pushPendingTrophy(app->trophyList.find(trophy));
        manager->enqueue("Trophy_Get");
    }
    // Runs the pop-up's show to its end and clicks its button; the title and the reward it showed.
    std::wstring acknowledge() {
        for (int i = 0; i < 60 && (!manager->findOpen("Trophy_Get") || popup->inTransition); ++i) step();
        step();  // the slide's last step
        const std::wstring shown = popup->title + L" " + popup->rewardLabel->text;
        click(512, 384 + 148);
        EXPECT_TRUE(popup->hiding);
        // The hide ends; the queue may show the pop-up again at once with the next trophy.
        for (int i = 0; i < 60 && popup->hiding; ++i) step();
        step();
        return shown;
    }

    gcWindow_Trophy* grid = nullptr;
    gcWindow_TrophyGet* popup = nullptr;
};

TEST_F(TrophyWindowsTest, TheGridShowsEveryTrophyEarnedOrNotAndFollowsUnlocksWhileClosed) {
    addPlayer(0);
    ASSERT_EQ(grid->pages.items.size(), app->trophyList.trophies.size());
    unlock(*app, "achievements_txt_pack_1_name");
    openShown("Trophy");
    EXPECT_NE(manager->findOpen("Trophy_Title"), nullptr);
    step();
    drawAndKeep("trophies-page-1.png");
    EXPECT_TRUE(earnedShown("achievements_txt_pack_1_name"));
    EXPECT_FALSE(earnedShown("achievements_txt_training01_name"));
    gcPagesItem_Trophy* first = item("achievements_txt_pack_1_name");
    auto text = [&](int id) { return static_cast<ZEM::ZC_GUI_WLABEL*>(first->gui->root->findById(id))->text; };
    EXPECT_EQ(text(gcPagesItem_Trophy::TITLE_ID), L"First Steps");
    EXPECT_EQ(text(gcPagesItem_Trophy::DESCRIPTION_ID), L"Solve every level of the first pack.");
    EXPECT_EQ(text(gcPagesItem_Trophy::BONUS_ID), L"150");
    auto* medal = static_cast<ZEM::ZC_GUI_IMAGE*>(first->gui->root->findById(gcPagesItem_Trophy::OPEN_ID));
    EXPECT_EQ(medal->animation->textureName(), "data/share/image/trophy pack_1_open.png");
    // The earned medal's golden rim in the first card, the grey one's rim in the second.
    EXPECT_TRUE(ztest::nearColour(pixel(kGridX - 216 - 156, 384 + 8 - 180 + 31), kEarnedRim, 40));
    EXPECT_TRUE(ztest::nearColour(pixel(kGridX + 216 - 156, 384 + 8 - 180 + 31), kLockedRim, 40));

    // Earned while the grid is closed: shown so at the next opening, without a refresh.
    manager->findOpen("Trophy")->hide(false);
    stepUntilClosed("Trophy");
    unlock(*app, "achievements_txt_training01_name");
    openShown("Trophy");
    EXPECT_TRUE(earnedShown("achievements_txt_training01_name"));
    // Pages of eight; the pager turns to the second.
    ASSERT_NE(grid->pages.pager, nullptr);
    EXPECT_EQ(grid->pages.pageCount, static_cast<int>(app->trophyList.trophies.size() + 7) / 8);
    EXPECT_TRUE(grid->pages.pager->visible);
    click(kGridX + 96, 384 + 296);
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(grid->pages.currentPage, 1);
    drawAndKeep("trophies-page-2.png");
}

TEST_F(TrophyWindowsTest, ACardWhoseTrophyTheListDoesNotHaveIsLeftOut) {
    auto& trophies = app->trophyList.trophies;
    const std::string gone = "achievements_txt_hints01_name";
    trophies.erase(std::find_if(trophies.begin(), trophies.end(), [&](const auto& t) { return t->name == gone; }));
    auto* fewer = dynamic_cast<gcWindow_Trophy*>(manager->loadWindow("data/share/windows trophy.xml"));
    ASSERT_NE(fewer, nullptr);
    ASSERT_EQ(fewer->pages.items.size(), trophies.size());
    for (std::size_t i = 0; i < trophies.size(); ++i)
        EXPECT_EQ(static_cast<gcPagesItem_Trophy*>(fewer->pages.items[i])->trophyName(), trophies[i]->name) << i;
}

TEST_F(TrophyWindowsTest, ThePopUpShowsTheNewestPendingTrophyWithItsReward) {
    addPlayer(0);
    // Three awards of one evaluation with the queue empty: the first at once, then the newest.
    award("achievements_txt_stars01_name");
    award("achievements_txt_stars02_name");
    award("achievements_txt_stars03_name");
    for (int i = 0; i < 60 && popup->inTransition; ++i) step();
    step();
    drawAndKeep("trophy-get.png");
    ASSERT_NE(popup->rewardLabel, nullptr);
    EXPECT_EQ(popup->description, L"Earn three stars on 5 levels.");
    EXPECT_EQ(acknowledge(), L"Rising Star +50");
    EXPECT_EQ(acknowledge(), L"Constellation +200");
    EXPECT_EQ(acknowledge(), L"Star Collector +100");
    EXPECT_EQ(manager->findOpen("Trophy_Get"), nullptr);
    EXPECT_TRUE(popup->pending.empty());
    EXPECT_EQ(popup->rewardFormat, L"+%d");
}

TEST_F(TrophyWindowsTest, AShowWithNothingPendingKeepsItsTextsAndPausesNothing) {
    award("achievements_txt_hints01_name");
    acknowledge();
    EXPECT_EQ(game->commands, std::vector<std::string>{"pause"});  // outside a level: no resume
    game->commands.clear();
    openShown("Trophy_Get");
    EXPECT_EQ(popup->title, L"Bright Idea");
    EXPECT_TRUE(game->commands.empty());
    EXPECT_FALSE(popup->pausedLevel);
}

TEST_F(TrophyWindowsTest, ThePopUpResumesALevelOnlyWhenItsOwnShowPausedIt) {
    addPlayer(0);
    game->gameplay.running = true;
    const struct {
        bool pausedBefore;  // another window holds the level paused when the pop-up shows
        std::vector<std::string> commands;
    } cases[] = {
        {false, {"pause", "resume"}},
        {true, {"pause"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pausedBefore);
        game->commands.clear();
        game->gameplay.paused = c.pausedBefore;
        award("achievements_txt_hints01_name");
        acknowledge();
        EXPECT_EQ(game->commands, c.commands);
    }
}

TEST_F(TrophyWindowsTest, ARewardTextWithoutADirectiveShowsAsItStands) {
    popup->rewardFormat = L"Well done";
    award("achievements_txt_hints01_name");
    for (int i = 0; i < 60 && popup->inTransition; ++i) step();
    EXPECT_EQ(popup->rewardLabel->text, L"Well done");
}

}  // namespace
