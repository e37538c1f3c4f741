// The shop and the trophy screens in the real game (SDL's offscreen driver, real mouse events):
// an extra heart bought for money with the mouse (the money goes down, the heart arrives and
// players.xml keeps both), hints bought during a level (they reach the field, and play goes on
// when the shop closes), and a trophy earned, announced by its pop-up and shown earned in the
// trophy grid. Every screen visited is kept in build/test-output/game-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "engine/gamedata/trophies/G_TROPHY.h"
#include "engine/gamedata/trophies/ZS_TROPHY_VALUE.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/trophies/gcPagesItem_Trophy.h"
#include "game/screens/trophies/gcWindow_Trophy.h"
#include "game/screens/trophies/gcWindow_TrophyGet.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr std::uint32_t kGold = 0xf2c94c;
constexpr const char* kFirstSteps = "achievements_txt_pack_1_name";
// Design pixels of the title screen's play button and the name prompt's OK (their window files).
constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;

gcAppContext& app() { return *gcConfig::instance()->gApp; }

// The main road to the pack list with real clicks: play on the title screen, the name prompt's
// default name; then the new player gets `money` coins.
Steps& toThePackList(Steps& steps, int money) {
    return steps.waitForGame()
        .waitForShown("Title")
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptOkY); })
        .waitForShown("Packs")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .then([money] {
            gcPlayer* player = game().currentPlayer();
            CHILD_CHECK(player && player->itemCount("life") == 5 && player->health.count == 5);
            player->statistic.setInt("money", money);
        });
}

// The player element of players.xml: its "money" statistic and its count of an item.
struct SavedPlayer {
    int money = -1;
    int life = -1;
};
SavedPlayer savedPlayer(const fs::path& file) {
    SavedPlayer saved;
    pugi::xml_document document;
    if (!document.load_file(file.c_str())) return saved;
    if (pugi::xpath_node node = document.select_node("//statistic/param[@key='money']")) saved.money = node.node().attribute("value").as_int();
    if (pugi::xpath_node node = document.select_node("//playeritems/*[@name='life']")) saved.life = node.node().attribute("count").as_int();
    return saved;
}

class ShopAndTrophiesInTheGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(ShopAndTrophiesInTheGameTest, AnExtraHeartBoughtForMoneyIsPaidGivenAndSaved) {
    const bool child = inGameChild("shop-buy");
    const GameFolder folder = gameFolder("shop-buy");
    if (!child) fs::remove(folder.userFolder() / "players.xml");

    Steps steps;
    toThePackList(steps, 350)
        .then([] {
            // The lives trophy was earned before: this purchase is the shop's alone.
            app().trophyList.find("achievements_txt_lives01_buy_name")->unlocked = true;
            CHILD_CHECK(game().openWindow("Shop", false));  // as the lists' shop buttons do
        })
        .waitForShown("Shop")
        .waitFrames(2)
        .then([] { moveMouse(1000, 740); })
        .waitFrames(2)
        .shot("game-shop",
              [](const Frame& frame) {
                  checkColour(frame, 512 - 320 + 8, 432, 0x2b2d3a, 24);  // a card sunk into the panel
                  checkColour(frame, 204, 116, kGold, 40);             // the coin beside the money
              })
        .then([] { click(512 + 224, 432); })  // "Extra heart" for 300
        .waitFrames(2)
        .then([] {
            gcPlayer* player = game().currentPlayer();
            CHILD_CHECK(player->statistic.find("money")->intValue == 50);
            CHILD_CHECK(player->itemCount("life") == 6);
            CHILD_CHECK(player->health.count == 6);
        })
        .shot("game-shop-bought")
        .then([] { click(512 + 308, 384 - 268); })  // close
        .waitForClosed("Shop")
        .shot("game-after-shop");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");

    const SavedPlayer saved = savedPlayer(folder.userFolder() / "players.xml");
    EXPECT_EQ(saved.money, 50);
    EXPECT_EQ(saved.life, 6);
}

TEST_F(ShopAndTrophiesInTheGameTest, HintsBoughtInALevelReachTheFieldAndPlayGoesOnWhenTheShopCloses) {
    const bool child = inGameChild("shop-level");
    const GameFolder folder = gameFolder("shop-level");
    (void)child;

    static std::uint32_t hintsBefore = 0;
    Steps steps;
    toThePackList(steps, 200)  // the player has the template's three start hints
        .then([] { CHILD_CHECK(game().startLevel("pack_1.level01")); })
        // A new player is asked about the lessons first: "no".
        .waitForShown("GP_Tutorial_Question");
    screentest::clickWidget(steps, "GP_Tutorial_Question", 4)
        .waitForShown("GP_Start")
        .waitFrames(20)
        .then([] {
            hintsBefore = game().gameplay.results.hintsAvailable;
            CHILD_CHECK(game().openWindow("Shop", false));
            CHILD_CHECK(game().gameplay.paused);  // the shop covers the level
        })
        .waitForShown("Shop")
        .waitFrames(2)
        .shot("game-shop-in-level")
        .then([] { click(512 + 224, 384 - 8 - 168); })  // "Hints" for 60
        .waitFrames(2)
        .then([] {
            gcPlayer* player = game().currentPlayer();
            CHILD_CHECK(player->statistic.find("money")->intValue == 140);
            CHILD_CHECK(player->itemCount("refill_hint") == 1);
            CHILD_CHECK(game().gameplay.results.hintsAvailable == hintsBefore + 4);
            click(512 + 308, 384 - 268);  // close
        })
        .waitForClosed("Shop")
        .waitFrames(2)
        .shot("game-level-after-shop")
        .then([] {
            CHILD_CHECK(game().gameplay.running && !game().gameplay.paused);
            CHILD_CHECK(game().currentPlayer()->itemCount("refill_hint") == 0);  // the offer is back
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

TEST_F(ShopAndTrophiesInTheGameTest, AnEarnedTrophyIsAnnouncedAndShownEarnedInTheGrid) {
    const bool child = inGameChild("trophies");
    const GameFolder folder = gameFolder("trophies");
    (void)child;

    Steps steps;
    toThePackList(steps, 0)
        .then([] {
            // The trophy unlocks as the game's evaluation unlocks it, and its pop-up is queued.
            ZS_TROPHY_VALUE value;
            value.type = ZS_TROPHY_VALUE::TYPE_FLOAT;
            value.floatValue = 1.0f;
            CHILD_CHECK(app().trophyList.update(kFirstSteps, value));
            auto* popup = dynamic_cast<gcWindow_TrophyGet*>(loadedWindow("Trophy_Get"));
            CHILD_CHECK(popup);
            static_cast<gcPendingTrophies*>(popup)->pushPendingTrophy(app().trophyList.find(kFirstSteps));
            windows().enqueue("Trophy_Get");
        })
        .waitForShown("Trophy_Get")
        .waitFrames(2)
        .shot("game-trophy-get", [](const Frame& frame) { checkColour(frame, 512 + 16, 384 - 96 + 16, kGold, 40); })
        .then([] { click(512, 384 + 148); })  // "Great!"
        .waitForClosed("Trophy_Get")
        .then([] { game().showTrophies(); })  // as the sidebar's trophy button does
        .waitForShown("Trophy")
        .waitForClosed("Packs")
        .waitFrames(2)
        .shot("game-trophies",
              [](const Frame& frame) {
                  // The first card's medal with its golden rim, the second card's grey.
                  checkColour(frame, 564 - 216 - 156, 384 + 8 - 180 + 31, 0xaa7814, 40);
                  checkColour(frame, 564 + 216 - 156, 384 + 8 - 180 + 31, 0x4a4c5c, 40);
              })
        .then([] {
            auto* grid = dynamic_cast<gcWindow_Trophy*>(loadedWindow("Trophy"));
            CHILD_CHECK(grid && !grid->pages.items.empty());
            auto* first = static_cast<gcPagesItem_Trophy*>(grid->pages.items.front());
            CHILD_CHECK(first->trophyName() == kFirstSteps);
            CHILD_CHECK(first->gui->root->findById(gcPagesItem_Trophy::OPEN_ID)->visible);
            CHILD_CHECK(windowOpen("Trophy_Title") && !windowOpen("Pack_Title"));
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
