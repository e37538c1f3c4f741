// The trophy-earned pop-ups in the real game (a child process on SDL's offscreen driver, real
// input through the event queue): one win earns six trophies at once, and their pop-ups come one
// after another, each closed by the player's click, with the finish window after them: the first
// earned opens at once, and the five earned while it shows wait on the pop-up's stack and come
// newest first. The screens are kept in build/test-output/trophy-popups-*.png.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/screens/trophies/gcWindow_TrophyGet.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

gcAppContext& app() { return *gcConfig::instance()->gApp; }

// The first filled cell of the running level that is neither open nor opening.
gcElement* hiddenFilledCell() {
    for (gcElement* cell : game().gameplay.process.set(GEElementSet::FILLED))
        if (!cell->opened && !cell->pending()) return cell;
    return nullptr;
}

class TrophyPopUpsInGameTest : public ztest::ChildProcessTest {};

}  // namespace

// The win of the first pack's last level (First Steps), the fifth level in a row without a hint
// (On My Own) and without a mistake (Flawless), won in under a minute (Against the Clock), the
// fifth with three stars (Rising Star), and with those rewards the money for Piggy Bank.
TEST_F(TrophyPopUpsInGameTest, AWinThatEarnsSixTrophiesAtOnceShowsTheFirstThenTheRestNewestFirst) {
    const std::string name = "trophy-popups-six";
    inGameChild(name);  // the folder is the parent's in the child
    const GameFolder folder = gameFolder(name);
    // Earned in the order First Steps, On My Own, Flawless, Against the Clock, Rising Star,
    // Piggy Bank; shown:
    static const std::vector<std::wstring> kShown = {L"First Steps", L"Piggy Bank", L"Rising Star",
                                                    L"Against the Clock", L"Flawless", L"On My Own"};
    auto clicks = std::make_shared<int>(0);
    auto shown = std::make_shared<std::vector<std::wstring>>();
    Steps steps;
    steps.waitForGame()
        .then([] {
            CHILD_CHECK(game().createPlayer(L"Anna"));
            gcPlayer* anna = game().currentPlayer();
            for (const std::string row : {"without_hint_in_row", "without_error_in_row"}) {
                anna->statistic.setInt(row, 4);
                anna->statistic.setInt(row + "_max", 4);
            }
            ZCPackRegistry& packs = app().packRegistry;
            // The tutorial was played (so nothing asks about it); four levels have three stars:
            // the first pack's other three and one of the second pack.
            packs.category(ZCPackRegistry::CATEGORY_TUTORIAL).front().level(0)->properties.setInt("stars", 1);
            ZCPack& first = packs.category(ZCPackRegistry::CATEGORY_PACK).front();
            for (int i = 1; i < first.levelCount(); ++i) first.level(i)->properties.setInt("stars", 3);
            packs.category(ZCPackRegistry::CATEGORY_PACK).at(1).level(0)->properties.setInt("stars", 3);
            for (const auto& trophy : app().trophyList.trophies) CHILD_CHECK(!trophy->unlocked);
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
        .shot(name + "-level")
        .waitUntil("every filled cell clicked open",
                   [clicks] {
                       if (++*clicks % 3 != 0) return false;
                       const gcElement* cell = hiddenFilledCell();
                       if (!cell) return true;
                       click(int(cell->transform.position.x), int(cell->transform.position.y));
                       return false;
                   })
        .waitUntil("the win", [] { return game().gameplay.endDecided; }, 900)
        .then([] {
            CHILD_CHECK(game().gameplay.results.mistakes == 0 && game().gameplay.results.hintsUsed == 0);
            CHILD_CHECK(game().gameplay.results.time < 60.0f);
            int earned = 0;
            for (const auto& trophy : app().trophyList.trophies) earned += trophy->unlocked ? 1 : 0;
            CHILD_CHECK(earned == 6);
        });
    for (std::size_t i = 1; i <= kShown.size(); ++i) {
        steps.waitUntil("pop-up " + std::to_string(i), [] { return windowShown("Trophy_Get"); }, 900)
            .waitFrames(2)
            .shot(name + "-" + std::to_string(i),
                  [shown](const Frame&) {
                      const auto* popup = dynamic_cast<const gcWindow_TrophyGet*>(loadedWindow("Trophy_Get"));
                      CHILD_CHECK(popup);
                      shown->push_back(popup->title);
                      std::fprintf(stderr, "pop-up %zu: %ls\n", shown->size(), popup->title.c_str());
                      CHILD_CHECK(!windowOpen("GP_Finish"));
                  })
            .then([] { click(512, 384 + 148); })  // its close button
            // Hiding; the next trophy's show may follow in the same frame the hide ends.
            .waitUntil("pop-up " + std::to_string(i) + " answered", [] { return !windowShown("Trophy_Get"); });
    }
    steps.waitForShown("GP_Finish").shot(name + "-finish", [shown](const Frame&) {
        CHILD_CHECK(*shown == kShown);
        CHILD_CHECK(!windowOpen("Trophy_Get"));
    });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
