// The money bar: the stars of the regular packs and the player's money at every show, and a
// change of the player's money shown at once, also while the bar is closed.
#include "engine/core/events/gDispatcher.h"
#include "engine/gamedata/packs/ZCPack.h"
#include "game/screens/bars/gcWindow_BarMoney.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace scrtest;

namespace {

class BarMoneyTest : public ScreensTest {
protected:
    std::wstring stars() { return labelText("Sumie", gcWindow_BarMoney::STARS_ID); }
    std::wstring money() { return labelText("Sumie", gcWindow_BarMoney::MONEY_ID); }
};

}  // namespace

TEST_F(BarMoneyTest, AShowReadsTheStarsOfTheRegularPacksAndThePlayersMoney) {
    ZCPack& regular = app->packRegistry.category(ZCPackRegistry::CATEGORY_PACK).front();
    regular.level(0)->properties.setInt("stars", 3);
    regular.level(1)->properties.setInt("stars", 2);
    // Stars of a tutorial level do not count.
    app->packRegistry.category(ZCPackRegistry::CATEGORY_TUTORIAL).front().level(0)->properties.setInt("stars", 3);
    manager.open("Sumie", true);
    EXPECT_EQ(stars(), L"5");
    EXPECT_EQ(money(), L"120");
}

TEST_F(BarMoneyTest, OnlyAChangeOfMoneyShowsAtOnceEvenWhileTheBarIsClosed) {
    manager.open("Sumie", true);
    ASSERT_EQ(money(), L"120");
    window("Sumie")->hide(true);
    settleAll();
    ASSERT_EQ(manager.findOpen("Sumie"), nullptr);
    // The game broadcasts every change of the player's statistics.
    const struct {
        const char* key;
        int value;
        std::wstring shown;
    } cases[] = {
        {"money", 75, L"75"},
        {"money_max", 500, L"75"},
        {"hint_use", 9, L"75"},
        {"moneys", 1, L"75"},
        {"money", 0, L"0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        player->statistic.setInt(c.key, c.value);
        app->dispatcher.postPropertyChanged(c.key, player->statistic.find(c.key));
        EXPECT_EQ(money(), c.shown);
    }
}

TEST_F(BarMoneyTest, TheBarLeavesTheDispatcherWithTheWindows) {
    const auto& listeners = app->dispatcher.listeners();
    const auto* bar = static_cast<const ZEM::gListener*>(&windowAs<gcWindow_BarMoney>("Sumie"));
    EXPECT_NE(std::find(listeners.begin(), listeners.end(), bar), listeners.end());
    const auto address = reinterpret_cast<std::uintptr_t>(bar);
    manager.clear();
    for (const ZEM::gListener* listener : listeners) EXPECT_NE(reinterpret_cast<std::uintptr_t>(listener), address);
}
