// The trophies the game evaluates over the shipped trophies file: which statistic earns which
// trophy, what an unlock pays and announces, the all-trophies trophy, the tutorial trophy, and the
// silent resynchronisation when players change (never paying twice, never inheriting a deleted
// profile's trophies).
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gListener.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "game/app/game/gcHeartPurchase.h"
#include "tests/game/app/game/LoadedGameFixture.h"

using gametest::LoadedGameTest;
using gametest::RecordingWindow;

namespace {

const char* const kPack1Trophy = "achievements_txt_pack_1_name";
const char* const kAllTrophies = "achievements_txt_alltrophies_name";
const char* const kPiggyBank = "achievements_txt_currency01_name";
const char* const kChest = "achievements_txt_currency02_name";
const char* const kHintTrophy = "achievements_txt_hints01_name";
const char* const kLivesTrophy = "achievements_txt_lives01_buy_name";
const char* const kInTime = "achievements_txt_intime01_name";

// The names of the trophies heard unlocking, in order.
struct UnlockListener : ZEM::gListener {
    std::vector<std::string> heard;
    UnlockListener() {
        registerHandler(EVENT_TROPHY_UNLOCKED, this, +[](void* self, ZEM::G_TROPHY* trophy) {
            static_cast<UnlockListener*>(self)->heard.push_back(trophy->name);
        });
    }
};

class TrophiesTest : public LoadedGameTest {
protected:
    void SetUp() override {
        LoadedGameTest::SetUp();
        loadContent();
        trophyGet = standIn("Trophy_Get");
    }
    ZCTrophyList& trophies() { return app->trophyList; }
    bool unlocked(const std::string& name) { return trophies().find(name)->unlocked; }
    int money(const gcPlayer* player) const { return player->statistic.find("money")->intValue; }
    std::deque<ZCPack>& packs(int category) { return app->packRegistry.category(category); }
    // Stars on every level of a pack (a won level has at least one).
    void winAll(ZCPack& pack, int stars) {
        for (int i = 0; i < pack.levelCount(); ++i) pack.level(i)->properties.setInt("stars", stars);
    }
    std::vector<std::string> announced() const {
        std::vector<std::string> names;
        for (const ZEM::G_TROPHY* trophy : trophyGet->trophies) names.push_back(trophy->name);
        return names;
    }
    // How often "Trophy_Get" waits in the show queue (or shows as its front).
    int queued() const {
        int count = 0;
        for (const ZCWindow* window : app->windowManager->showQueue) count += window == trophyGet;
        return count;
    }

    RecordingWindow* trophyGet = nullptr;
};

}  // namespace

TEST_F(TrophiesTest, EveryShippedRegularPackHasItsTrophy) {
    for (const ZCPack& pack : packs(ZCPackRegistry::CATEGORY_PACK)) {
        const std::string name = "achievements_txt_" + pack.properties.find("name")->text + "_name";
        ASSERT_NE(trophies().find(name), nullptr) << name;
        EXPECT_NE(app->stringTable.lookup(name.c_str()), name) << "no title for " << name;
    }
}

TEST_F(TrophiesTest, FinishingAPackPaysItsTrophyOnceAndAnnouncesIt) {
    gcPlayer* player = playAs(L"Anna");
    ZCPack& first = packs(ZCPackRegistry::CATEGORY_PACK).front();
    winAll(first, 1);
    first.level(first.levelCount() - 1)->properties.setInt("stars", 0);
    game->checkTrophies();  // one level short
    EXPECT_FALSE(unlocked(kPack1Trophy));
    EXPECT_EQ(money(player), 0);

    winAll(first, 1);
    game->checkTrophies();
    const int bonus = trophies().find(kPack1Trophy)->bonus;
    ASSERT_GT(bonus, 0);
    EXPECT_TRUE(unlocked(kPack1Trophy));
    EXPECT_EQ(money(player), bonus);
    EXPECT_EQ(player->statistic.find("money_max")->intValue, bonus);
    EXPECT_EQ(announced(), std::vector<std::string>{kPack1Trophy});
    EXPECT_EQ(queued(), 1);
    EXPECT_TRUE(isOpen("Trophy_Get"));  // the show queue was empty

    game->checkTrophies();
    EXPECT_EQ(money(player), bonus);
    EXPECT_EQ(queued(), 1);
}

TEST_F(TrophiesTest, EachStatisticEarnsItsTrophy) {
    const struct {
        const char* statistic;
        float value;  // a statistic's value, or the number of three-star levels
        const char* trophy;
    } cases[] = {
        {"without_hint_in_row_max", 5, "achievements_txt_hints01_no_name"},
        {"without_error_in_row_max", 5, "achievements_txt_noerrors01_name"},
        {"level_time_min", 42.5f, "achievements_txt_intime01_name"},
        {"money_max", 500, "achievements_txt_currency01_name"},
        {"money_max", 2000, "achievements_txt_currency02_name"},
        {nullptr, 5, "achievements_txt_stars01_name"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trophy);
        gcPlayer* player = playAs(L"Anna" + std::to_wstring(++number));
        ASSERT_FALSE(unlocked(c.trophy));
        if (c.statistic) {
            if (std::string(c.statistic) == "level_time_min")
                player->statistic.setFloat(c.statistic, c.value);
            else
                player->statistic.setInt(c.statistic, static_cast<int>(c.value));
        } else {
            std::deque<ZCPack>& regular = packs(ZCPackRegistry::CATEGORY_PACK);
            winAll(regular[0], 3);
            regular[1].level(0)->properties.setInt("stars", 3);
        }
        const int before = money(player);
        game->checkTrophies();
        EXPECT_TRUE(unlocked(c.trophy));
        EXPECT_GE(money(player), before + trophies().find(c.trophy)->bonus);
        for (std::deque<ZCPack>* category : {&packs(0), &packs(1)})
            for (ZCPack& pack : *category) winAll(pack, 0);
    }
}

// A trophy's reward raises the money, which may reach the money trophies ("money_max" 500, 2000,
// 5000): they are awarded at once, each paid and announced once, whichever way the first
// trophy came (a won level's check, the hint trophy in play, a bought heart).
TEST_F(TrophiesTest, ARewardThatReachesAMoneyTrophyEarnsItAtOnce) {
    const struct {
        const char* what;
        int money;  // the player's money (and its maximum) before
        void (*earn)(gcGame& game, gcPlayer& player);
        std::vector<std::string> earned;  // in the order announced
    } cases[] = {
        {"a won level's fast time", 420,
         [](gcGame& game, gcPlayer& player) {
             player.statistic.setFloat("level_time_min", 42.0f);
             game.checkTrophies();
         },
         {kInTime, kPiggyBank}},
        // The first money trophy's own reward reaches the second, read with the same value.
        {"the first money trophy", 1960, [](gcGame& game, gcPlayer&) { game.checkTrophies(); }, {kPiggyBank, kChest}},
        {"the hint trophy in play", 480,
         [](gcGame& game, gcPlayer&) {
             ZEM::G_TROPHY* hints = game.config().gApp->trophyList.find(kHintTrophy);
             hints->unlocked = true;
             static_cast<gcGameplayHost&>(game).awardTrophy(hints);
         },
         {kHintTrophy, kPiggyBank}},
        {"a bought heart", 460,
         [](gcGame& game, gcPlayer& player) {
             player.items["life"] = 6;
             applyHeartPurchase(game, player, "life_6");
         },
         {kLivesTrophy, kPiggyBank}},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        gcPlayer* player = playAs(L"Anna" + std::to_wstring(++number));
        trophyGet->trophies.clear();
        player->statistic.setInt("money", c.money);
        player->statistic.setInt("money_max", c.money);
        c.earn(*game, *player);
        EXPECT_EQ(announced(), c.earned);
        int bonuses = 0;
        for (const std::string& name : c.earned) bonuses += trophies().find(name)->bonus;
        EXPECT_EQ(money(player), c.money + bonuses);
        // Checked again, nothing is paid or shown twice.
        game->checkTrophies();
        EXPECT_EQ(announced(), c.earned);
        EXPECT_EQ(money(player), c.money + bonuses);
        player->statistic.setFloat("level_time_min", 9999.0f);
    }
}

// At a win the trophies it earned are paid at once, so that the win's save holds their rewards;
// their windows wait for the finish window and then come in the order the trophies were earned,
// once. A player switched to meanwhile sees none of them.
TEST_F(TrophiesTest, AWonLevelsTrophiesArePaidAtTheWinAndShownWhenItsFinishComes) {
    gcPlayer* anna = playAs(L"Anna");
    anna->statistic.setInt("money", 420);
    anna->statistic.setInt("money_max", 420);
    anna->statistic.setFloat("level_time_min", 42.0f);
    game->payLevelTrophies();
    EXPECT_TRUE(unlocked(kInTime));
    EXPECT_TRUE(unlocked(kPiggyBank));
    EXPECT_EQ(money(anna), 420 + trophies().find(kInTime)->bonus + trophies().find(kPiggyBank)->bonus);
    EXPECT_TRUE(announced().empty());
    EXPECT_EQ(queued(), 0);

    game->showLevelTrophies();
    EXPECT_EQ(announced(), (std::vector<std::string>{kInTime, kPiggyBank}));
    EXPECT_EQ(queued(), 2);
    game->showLevelTrophies();
    game->checkTrophies();
    EXPECT_EQ(announced().size(), 2u);
    EXPECT_EQ(queued(), 2);

    // Trophies held for a finish that another player's level brings are not shown to them.
    app->windowManager->showQueue.clear();
    trophyGet->trophies.clear();
    playAs(L"Ben")->statistic.setFloat("level_time_min", 42.0f);
    game->payLevelTrophies();
    EXPECT_TRUE(unlocked(kInTime));
    app->playerManager.selectPlayer(anna);
    game->showLevelTrophies();
    EXPECT_TRUE(announced().empty());
    EXPECT_EQ(queued(), 0);
}

// The win of a lesson that finishes every tutorial pack earns the tutorial trophy at that win,
// with the passed-tutorial flag a restart reads it from.
TEST_F(TrophiesTest, TheLastLessonsWinPaysTheTutorialTrophyAtTheWin) {
    gcPlayer* player = playAs(L"Anna");
    for (ZCPack& tutorial : packs(ZCPackRegistry::CATEGORY_TUTORIAL)) winAll(tutorial, 1);
    game->payLevelTrophies();
    EXPECT_TRUE(unlocked("achievements_txt_training01_name"));
    EXPECT_TRUE(player->passedTutorial);
    EXPECT_EQ(money(player), trophies().find("achievements_txt_training01_name")->bonus);
    EXPECT_TRUE(announced().empty());
    game->showLevelTrophies();
    EXPECT_EQ(announced(), std::vector<std::string>{"achievements_txt_training01_name"});
}

TEST_F(TrophiesTest, TheLastMissingTrophyAlsoEarnsAllTrophiesAnnouncedAfterIt) {
    gcPlayer* player = playAs(L"Anna");
    for (const auto& trophy : trophies().trophies)
        if (trophy->name != kPack1Trophy && trophy->name != kAllTrophies) trophy->unlocked = true;
    EXPECT_FALSE(game->allTrophiesDone());
    winAll(packs(ZCPackRegistry::CATEGORY_PACK).front(), 1);
    game->checkTrophies();
    EXPECT_TRUE(game->allTrophiesDone());
    EXPECT_TRUE(unlocked(kAllTrophies));
    EXPECT_EQ(announced(), (std::vector<std::string>{kPack1Trophy, kAllTrophies}));
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(money(player), trophies().find(kPack1Trophy)->bonus + trophies().find(kAllTrophies)->bonus);
}

TEST_F(TrophiesTest, WithoutTheAnnouncingWindowTheRewardIsPaidButAllTrophiesWaits) {
    removeWindow("Trophy_Get");
    gcPlayer* player = playAs(L"Anna");
    for (const auto& trophy : trophies().trophies)
        if (trophy->name != kPack1Trophy && trophy->name != kAllTrophies) trophy->unlocked = true;
    winAll(packs(ZCPackRegistry::CATEGORY_PACK).front(), 1);
    game->checkTrophies();
    EXPECT_TRUE(unlocked(kPack1Trophy));
    EXPECT_EQ(money(player), trophies().find(kPack1Trophy)->bonus);
    EXPECT_FALSE(unlocked(kAllTrophies));
    EXPECT_TRUE(app->windowManager->showQueue.empty());
}

TEST_F(TrophiesTest, TheTutorialTrophyWaitsForEveryTutorialPack) {
    gcPlayer* player = playAs(L"Anna");
    std::deque<ZCPack>& tutorials = packs(ZCPackRegistry::CATEGORY_TUTORIAL);
    ASSERT_FALSE(tutorials.empty());
    ZCPack& tutorial = tutorials.front();
    winAll(tutorial, 1);
    tutorial.level(0)->properties.setInt("stars", 0);
    game->checkTrophies();
    EXPECT_FALSE(unlocked("achievements_txt_training01_name"));
    EXPECT_FALSE(player->passedTutorial);

    winAll(tutorial, 1);
    game->checkTrophies();
    EXPECT_TRUE(unlocked("achievements_txt_training01_name"));
    EXPECT_TRUE(player->passedTutorial);
}

TEST_F(TrophiesTest, SwitchingPlayersAndBackPaysNothingTwiceAndAnnouncesNothing) {
    UnlockListener listener;
    app->dispatcher.addListener(&listener);
    gcPlayer* anna = playAs(L"Anna");
    winAll(packs(ZCPackRegistry::CATEGORY_PACK).front(), 1);
    anna->statistic.setInt("hint_use", 12);
    game->checkTrophies();
    game->save();  // her progress goes into her profile
    const int paid = money(anna);
    ASSERT_EQ(announced().size(), 1u);
    EXPECT_FALSE(unlocked("achievements_txt_hints01_name"));  // counted in play, not here

    gcPlayer* ben = playAs(L"Ben");
    EXPECT_FALSE(unlocked(kPack1Trophy));
    listener.heard.clear();
    app->playerManager.selectPlayer(anna);
    EXPECT_TRUE(unlocked(kPack1Trophy));
    EXPECT_TRUE(unlocked("achievements_txt_hints01_name"));
    // Unlocked again silently: heard by the trophy list's listeners, but not paid or shown.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{kPack1Trophy, "achievements_txt_hints01_name"}));
    game->checkTrophies();
    EXPECT_EQ(money(anna), paid);
    EXPECT_EQ(money(ben), 0);
    EXPECT_EQ(announced().size(), 1u);

    // The same player again: nothing is redone.
    listener.heard.clear();
    app->playerManager.selectPlayer(anna);
    EXPECT_TRUE(listener.heard.empty());
    app->dispatcher.removeListener(&listener);
}

TEST_F(TrophiesTest, ANewProfileWhereADeletedOneLivedGetsOnlyItsOwnTrophies) {
    gcPlayer* owner = playAs(L"Anna");  // keeps the manager's list and the packs' progress apart
    ASSERT_NE(owner, nullptr);
    // Two profiles made one after the other in the same memory, as the allocator may do.
    alignas(gcPlayer) unsigned char memory[sizeof(gcPlayer)];
    auto* deleted = new (memory) gcPlayer(game->playerTemplate);
    deleted->items["life"] = 6;
    game->resyncTrophies(deleted);
    EXPECT_TRUE(unlocked("achievements_txt_lives01_buy_name"));
    deleted->~gcPlayer();

    auto* fresh = new (memory) gcPlayer(game->playerTemplate);
    game->resyncTrophies(fresh);
    EXPECT_FALSE(unlocked("achievements_txt_lives01_buy_name"));
    fresh->~gcPlayer();
}
