// Purchases and trophies in the real game (a child process on SDL's offscreen driver, real
// input through the event queue): an in-app test purchase that arrives two seconds after it was
// asked for and takes effect when the player clicks OK, a trophy earned, paid and kept without a
// second payment across a switch of profiles and back, and a pack's last level won. The screens
// are kept in build/test-output/purchases-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/cells/gcElement.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr std::uint32_t kPanel = 0x353642;
// The success colour of the dialog's badge and title.
constexpr std::uint32_t kSuccess = 0x58B368;
const char* const kNoErrorsTrophy = "achievements_txt_noerrors01_name";

gcAppContext& app() { return *gcConfig::instance()->gApp; }
gcPlayer* current() { return game().currentPlayer(); }
int money() { return current()->statistic.find("money")->intValue; }
bool trophyUnlocked(const char* name) { return app().trophyList.find(name)->unlocked; }

// The first filled cell of the running level that is neither open nor opening.
gcElement* hiddenFilledCell() {
    for (gcElement* cell : game().gameplay.process.set(GEElementSet::FILLED))
        if (!cell->opened && !cell->pending()) return cell;
    return nullptr;
}

class PurchasesInGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(PurchasesInGameTest, AnInAppPurchaseArrivesAfterTwoSecondsAndTakesEffectOnOk) {
    const bool child = inGameChild("purchases-inapp");
    const GameFolder folder = gameFolder("purchases-inapp");
    if (!child)
        folder.replace("data/share/main/other/editions.xml", R"(<param key="inapp" value=""/>)",
                       R"(<param key="inapp" value="data/share/main/other inapp.xml"/>)");

    // The game time since the purchase was asked for: the frame steps of the frames since.
    auto elapsed = std::make_shared<double>(0.0);
    auto waitedFor = [elapsed](double seconds) {
        return [elapsed, seconds] {
            *elapsed += gAppCallbacks.frameDelta;
            return *elapsed >= seconds;
        };
    };
    Steps steps;
    steps.waitForGame()
        // Every frame a 60th of a second of the game's time, however slowly it is made: the look
        // 1.9 s into the purchase comes a tenth of a second before its end, and its end is seen
        // at two seconds of the frames' steps.
        .then([] { holdFrameStep(1.0f / 60.0f); })
        .then([] {
            CHILD_CHECK(game().createPlayer(L"Anna"));
            current()->health.lose();
            current()->health.lose();
            CHILD_CHECK(current()->health.count == 3);
            ZCInAppProduct* refill = ZCInAppStore::instance().findByName("life_refill");
            CHILD_CHECK(refill && refill->available && refill->displayPrice == "TEST");
            // What the shop's buy button does.
            ZCInAppStore::instance().backEnd->purchase(refill->productId);
            CHILD_CHECK(game().purchaseRunning);
        })
        .waitUntil("1.9 s of the purchase", waitedFor(1.9))
        .then([elapsed] {
            *elapsed += gAppCallbacks.frameDelta;
            CHILD_CHECK(game().purchaseRunning);
            CHILD_CHECK(!windowOpen("purchase_success"));
        })
        .shot("purchases-waiting")
        .waitUntil("the purchase's end", [elapsed] {
            *elapsed += gAppCallbacks.frameDelta;
            return !game().purchaseRunning;
        })
        .then([elapsed] {
            // Two seconds of game time (the shot's frame, a 60th, is not counted).
            CHILD_CHECK(*elapsed >= 1.95 && *elapsed <= 2.05);
            CHILD_CHECK(windowOpen("purchase_success"));
            CHILD_CHECK(!windowOpen("purchase_fail"));
            CHILD_CHECK(current()->inappBought);
            CHILD_CHECK(current()->health.count == 3);  // not before the player's OK
        })
        .waitForShown("purchase_success")
        // Under a loaded machine the dialog's contents were seen at 92 % a frame after its fade
        // had ended; a few frames more make the colour check independent of the frame rate.
        .waitFrames(3)
        .shot("purchases-success",
              [](const Frame& frame) {
                  checkColour(frame, 496, 314, kSuccess, 12);  // the badge, beside its tick
                  checkColour(frame, 300, 330, kPanel);
              })
        .then([] { click(512, 384 + 88); })  // OK
        .waitForClosed("purchase_success")
        .then([] {
            CHILD_CHECK(current()->health.count == 5);
            CHILD_CHECK(current()->health.pending.empty());
        })
        .shot("purchases-after");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");

    // Saved with the hearts it gave.
    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str()));
    const pugi::xml_node anna = players.document_element().child("player");
    EXPECT_STREQ(anna.attribute("inapp_bought").value(), "true");
    EXPECT_STREQ(anna.child("health").attribute("count").value(), "5");
}

TEST_F(PurchasesInGameTest, ATrophyIsPaidOnceAcrossASwitchOfProfilesAndBack) {
    inGameChild("purchases-trophy");  // the folder is the parent's in the child
    const GameFolder folder = gameFolder("purchases-trophy");
    auto paid = std::make_shared<int>(0);
    Steps steps;
    steps.waitForGame()
        .then([paid] {
            CHILD_CHECK(game().createPlayer(L"Anna"));
            CHILD_CHECK(!trophyUnlocked(kNoErrorsTrophy));
            // Five levels in a row without a mistake, then the check after a won level.
            current()->statistic.setInt("without_error_in_row_max", 5);
            game().checkTrophies();
            CHILD_CHECK(trophyUnlocked(kNoErrorsTrophy));
            *paid = app().trophyList.find(kNoErrorsTrophy)->bonus;
            CHILD_CHECK(*paid > 0 && money() == *paid);
            game().save();
            CHILD_CHECK(game().createPlayer(L"Ben"));
            CHILD_CHECK(app().playerManager.selectByName(L"Ben"));
            CHILD_CHECK(!trophyUnlocked(kNoErrorsTrophy));
            CHILD_CHECK(money() == 0);
            CHILD_CHECK(app().playerManager.selectByName(L"Anna"));
            CHILD_CHECK(trophyUnlocked(kNoErrorsTrophy));
            game().checkTrophies();
            CHILD_CHECK(money() == *paid);
        })
        .shot("purchases-trophy");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");

    // The next start: the saved players bring their trophies back, unpaid.
    Steps again;
    again.waitForGame().then([] {
        CHILD_CHECK(current() && current()->name == L"Anna");
        CHILD_CHECK(trophyUnlocked(kNoErrorsTrophy));
        const int before = money();
        game().checkTrophies();
        CHILD_CHECK(money() == before);
    });
    EXPECT_EXIT(runGame(folder, again), ExitedWithCode(kStatusOk), "");
}

TEST_F(PurchasesInGameTest, WinningThePacksLastLevelEarnsItsTrophyPaidAndAnnounced) {
    inGameChild("purchases-win");  // the folder is the parent's in the child
    const GameFolder folder = gameFolder("purchases-win");
    auto clicks = std::make_shared<int>(0);
    Steps steps;
    steps.waitForGame()
        .then([] {
            CHILD_CHECK(game().createPlayer(L"Anna"));
            ZCPackRegistry& packs = app().packRegistry;
            // The tutorial was played (so nothing asks about it), and the pack's other levels won.
            packs.category(ZCPackRegistry::CATEGORY_TUTORIAL).front().level(0)->properties.setInt("stars", 1);
            ZCPack& first = packs.category(ZCPackRegistry::CATEGORY_PACK).front();
            for (int i = 1; i < first.levelCount(); ++i) first.level(i)->properties.setInt("stars", 2);
            CHILD_CHECK(game().startLevel("pack_1.level01"));
        })
        .waitFrames(30)
        .then([] {
            // Whatever introduces the level steps aside: this test plays it.
            for (ZCWindow* window : std::vector<ZCWindow*>(windows().openWindows)) window->hide(true);
            game().onCommand("gameplay::resume");
            CHILD_CHECK(game().levelRunsUnpaused());
        })
        .waitFrames(5)
        .shot("purchases-win-level")
        .waitUntil("every filled cell clicked open", [clicks] {
            if (++*clicks % 3 != 0) return false;
            const gcElement* cell = hiddenFilledCell();
            if (!cell) return true;
            click(int(cell->transform.position.x), int(cell->transform.position.y));
            return false;
        })
        .waitUntil("the pack's trophy", [] { return trophyUnlocked("achievements_txt_pack_1_name"); }, 900)
        .then([] {
            CHILD_CHECK(game().gameplay.results.mistakes == 0);
            // A level this small is also won in less than a minute; nothing else was earned.
            int bonuses = 0;
            for (const auto& trophy : app().trophyList.trophies)
                if (trophy->unlocked) bonuses += trophy->bonus;
            CHILD_CHECK(trophyUnlocked("achievements_txt_intime01_name"));
            CHILD_CHECK(bonuses == app().trophyList.find("achievements_txt_pack_1_name")->bonus +
                                       app().trophyList.find("achievements_txt_intime01_name")->bonus);
            CHILD_CHECK(money() == game().gameplay.results.money + bonuses);
            // Paid with the win; announced when the finish window comes.
            CHILD_CHECK(!windowOpen("Trophy_Get"));
        })
        .waitUntil("the trophies announced", [] { return !loadedWindow("Trophy_Get") || windowShown("Trophy_Get"); })
        .waitFrames(30)
        .shot("purchases-win-trophy");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
