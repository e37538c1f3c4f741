// The pack and level lists in the real game (the shipped Resources, SDL's offscreen driver, real
// clicks through SDL's event queue): the game's main road from the title screen through the name
// prompt to a new player's pack list, the first pack's level list and its first level's puzzle
// screen, and buying a pack. Each screen is kept in build/test-output/browse-game-*.png
// and checked at chosen pixels.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cstdio>
#include <string>
#include <utility>

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// Design pixels of the title screen's play button and the name prompt's OK (their window files).
constexpr int kPlayX = 512, kPlayY = 488, kPromptOkX = 424, kPromptOkY = 460;
// The palette of the design notes.
constexpr std::uint32_t kBackdrop = 0x2B2D3A, kPanel = 0x353642, kPaper = 0xEBE8DC, kInk = 0x343C5C;

ZCPackRegistry& packs() { return gcConfig::instance()->gApp->packRegistry; }

// The window list may give the level windows of its own (the tutorial question, the level-start
// window): they are answered and put away, so that the field itself shows.
void putAwayLevelWindows() {
    if (auto* question = dynamic_cast<ZCWindow_Confirm*>(windows().findOpen("GP_Tutorial_Question")))
        question->onControl(ZCWindow_Confirm::NO_ID);
    if (ZCWindow* start = windows().findOpen("GP_Start")) start->hide(true);
}

class BrowseGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(BrowseGameTest, ANewPlayerGoesFromTheTitleThroughThePackListAndTheFirstPackToItsFirstLevel) {
    inGameChild("browse");
    const GameFolder folder = gameFolder("browse");
    Steps steps;
    steps.waitForGame()
        .waitForShown("Title")
        .then([] { click(kPlayX, kPlayY); })  // no player yet: the name prompt
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptOkY); })  // the default name
        .waitForShown("Packs")
        .waitUntil("the fade gone", [] { return !windows().findOpen("Fade_Transition"); })
        .waitFrames(2)
        .shot("browse-game-packs",
              [](const Frame& frame) {
                  checkColour(frame, 512, 16, kBackdrop);  // "Pack_Title" covers the screen
                  const auto [x, y] = centreOf(packCard(0));
                  checkColour(frame, x - 100, y + 80, kPanel);  // the first card, open
                  const auto [cx, cy] = centreOf(packCard(2));
                  // The third pack's cover under its lock: darker than its own colour.
                  const std::uint32_t locked = frame.rgb(cx - 88, cy - 100);
                  CHILD_CHECK(((locked >> 16) & 0xff) < 0x60);
              })
        .then([] {
            CHILD_CHECK(game().currentPlayer() && windowOpen("Pack_Title"));
            clickCard(packCard(0));
        })
        .waitForShown("Levels")
        .waitFrames(2)
        .shot("browse-game-levels",
              [](const Frame& frame) {
                  CHILD_CHECK(packs().currentPack == &packs().category(ZCPackRegistry::CATEGORY_PACK).front());
                  CHILD_CHECK(!windowOpen("Packs") && windowOpen("Level_Title"));
                  const auto [x, y] = centreOf(levelCard(0));
                  checkColour(frame, x - 60, y - 60, kPaper, 10);  // the first level: open
                  const auto [cx, cy] = centreOf(levelCard(1));
                  checkColour(frame, cx - 60, cy - 60, kPanel, 8);  // the second: closed
              })
        .then([] { clickCard(levelCard(0)); })
        .waitUntil("the level's screen after the fade",
                   [] {
                       putAwayLevelWindows();
                       return game().gameplay.running && !windows().findOpen("Fade_Transition") &&
                              !windows().findOpen("GP_Start");
                   })
        .waitFrames(30)
        .shot("browse-game-level",
              [](const Frame& frame) {
                  CHILD_CHECK(game().gameplay.levelName == "pack_1 level01.xml");
                  CHILD_CHECK(!windowOpen("Levels") && !windowOpen("Level_Title"));
                  // The browser screens gave their pictures back once the level started.
                  CHILD_CHECK(!loadedWindow("Packs")->prepared && !loadedWindow("Levels")->prepared);
                  // The 5 x 5 field: its paper cells inside the ink frame.
                  int paper = 0;
                  for (int y = 300; y < 600; y += 4)
                      for (int x = 400; x < 800; x += 4) {
                          const std::uint32_t c = frame.rgb(x, y);
                          if (c == kPaper || (c & 0xF0F0F0) == (kPaper & 0xF0F0F0)) ++paper;
                      }
                  if (paper < 100) {
                      std::fprintf(stderr, "only %d paper pixels in the field's area\n", paper);
                      std::_Exit(1);
                  }
                  (void)kInk;
              });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

TEST_F(BrowseGameTest, BuyingALockedPackWithTheExactPriceOpensItAndSavesIt) {
    const bool child = inGameChild("browse-buy");
    const GameFolder folder = gameFolder("browse-buy");
    Steps steps;
    steps.waitForGame()
        .then([] {
            CHILD_CHECK(game().createPlayer(L"Anna") && game().currentPlayer());
            game().currentPlayer()->statistic.setInt("money", 250);
            game().showPacks();
        })
        .waitForShown("Packs")
        .then([] { clickCard(packCard(1)); })
        .waitForShown("confirm_pack_buy")
        .shot("browse-game-buy", [](const Frame& frame) { checkColour(frame, 512 - 200, 384, kPanel); })
        .then([] { click(512 - 88, 384 + 56); })  // "Buy"
        .waitForClosed("confirm_pack_buy")
        .waitFrames(2)
        .shot("browse-game-bought", [](const Frame& frame) {
            const ZCPack& bought = packs().category(ZCPackRegistry::CATEGORY_PACK).at(1);
            CHILD_CHECK(bought.properties.find("is_lock")->intValue == 0);
            CHILD_CHECK(bought.properties.find("is_open")->intValue == 1);
            CHILD_CHECK(game().currentPlayer()->statistic.find("money")->intValue == 0);
            // Its card shows it open now: its cover in its own colour, no lock over it.
            const auto [x, y] = centreOf(packCard(1));
            const std::uint32_t cover = frame.rgb(x - 88, y - 100);
            CHILD_CHECK(((cover >> 8) & 0xff) > 0x60);
        });
    if (!child) fs::remove(folder.userFolder() / "players.xml");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    // The purchase was saved: the pack unlocked, its first level open, the money spent.
    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str()));
    const std::string text = readFile(folder.userFolder() / "players.xml");
    const pugi::xml_node player = players.document_element().child("player");
    ASSERT_TRUE(player) << text;
    bool unlocked = false, firstOpen = false;
    for (const pugi::xpath_node& found : player.select_nodes("//pack[@name='pack_2']//param[@key='is_lock']"))
        unlocked = std::string(found.node().attribute("value").value()) == "0";
    for (const pugi::xpath_node& found : player.select_nodes("//level[@name='pack_2.level01']//param[@key='is_open']"))
        firstOpen = std::string(found.node().attribute("value").value()) == "1";
    EXPECT_TRUE(unlocked) << text;
    EXPECT_TRUE(firstOpen) << text;
}
