// The title screen and the profiles in the real game, driven by real SDL events: the first
// start (also from a players.xml of elements that are no player), names typed into the prompt, the greeting, a deleted profile and the exit question,
// and a profile picked that a game killed right after it keeps.
// Every screen visited is kept in build/test-output/title-*.png.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/app/ZCAppState.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/widgets/ZC_GUI_LISTBOX.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/screens/title/gcWindow_ConfirmEx.h"
#include "game/screens/title/gcWindow_Players.h"
#include "game/screens/title/gcWindow_TitleTop.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// Palette colours, and the backdrop under a dialog's 160/255 black.
constexpr std::uint32_t kBackdrop = 0x2B2D3A, kDimmedBackdrop = 0x101116, kPanel = 0x353642,
                        kPanelEdge = 0x4A4C5C, kAccent = 0x5F91D7;
// Design pixels of the shipped layouts.
constexpr int kPlayX = 512, kPlayY = 488, kExitY = 616;
constexpr int kLinkX = 512, kLinkY = 105;
constexpr int kPromptOkX = 424, kPromptButtonsY = 460;
constexpr int kFirstRowY = 260, kRowStep = 56;
constexpr int kNewX = 336, kDeleteX = 512, kSelectX = 688, kPlayersButtonsY = 560;
constexpr int kYesX = 424, kNoX = 600, kDeleteAnswerY = 452, kExitAnswerY = 428;

gcAppContext& app() { return *gcConfig::instance()->gApp; }

std::wstring currentName() {
    const ZCPlayer* player = app().playerManager.current;
    return player ? player->name : L"(none)";
}

const gcWindow_TitleTop& top() {
    const auto* window = dynamic_cast<const gcWindow_TitleTop*>(loadedWindow("Title_Top"));
    CHILD_CHECK(window);
    return *window;
}

const ZEM::ZC_GUI_LISTBOX& profileList() {
    const auto* window = dynamic_cast<const gcWindow_Players*>(loadedWindow("Players"));
    CHILD_CHECK(window && window->list);
    return *window->list;
}

std::wstring promptText() {
    const auto* prompt = dynamic_cast<const ZCWindow_Editbox*>(loadedWindow("Players_EditBox"));
    CHILD_CHECK(prompt);
    return prompt->text();
}

// The prompt's default name erased and `name` typed, key by key.
void typeName(const std::string& name) {
    for (std::size_t i = 0; i < promptText().size(); ++i) {
        ztest::pushKey(SDL_KEYDOWN, SDL_SCANCODE_BACKSPACE);
        ztest::pushKey(SDL_KEYUP, SDL_SCANCODE_BACKSPACE);
    }
    typeText(name);
}

// The title with its greeting, no dialog over it.
Steps& waitForTitle(Steps& steps) {
    return steps.waitForShown("Title").waitForShown("Title_Top").waitUntil("no dialog", [] {
        return !windows().findOpen("Players") && !windows().findOpen("Players_EditBox");
    });
}

void checkTitle(const Frame& frame) {
    checkColour(frame, 40, 40, kBackdrop);
    checkColour(frame, 450, kPlayY - 12, kAccent);      // the play button's face
    checkColour(frame, 450, kPlayY + 52, kPanelEdge);   // the options button's face
}

// The profile list's panel, and the selected row's bar.
void checkProfiles(const Frame& frame, int selectedRow) {
    checkColour(frame, 40, 40, kDimmedBackdrop);
    checkColour(frame, 250, 384, kPanel);
    checkColour(frame, 362, kFirstRowY + selectedRow * kRowStep, kAccent);
}

class TitleFlowTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(TitleFlowTest, ANewPlayerNamesThemselvesIsGreetedDeletesAProfileAndLeavesThroughTheExitQuestion) {
    const bool child = inGameChild("title-profiles");
    const GameFolder folder = gameFolder("title-profiles");

    Steps steps;
    steps.waitForGame();
    waitForTitle(steps)
        .shot("title-1-first-start",
              [](const Frame& frame) {
                  checkTitle(frame);
                  CHILD_CHECK(top().greetingFormat == L"Welcome!");
                  CHILD_CHECK(app().playerManager.players.empty());
              })
        // The link lights under the pointer.
        .then([] { moveMouse(kLinkX, kLinkY); })
        .waitUntil("the link lit", [] { return top().linkHovered; })
        .shot("title-2-link-lit")
        // Without a player the link asks for a name first.
        .then([] { click(kLinkX, kLinkY); })
        .waitForShown("Players_EditBox")
        .shot("title-3-name-prompt",
              [](const Frame& frame) {
                  CHILD_CHECK(promptText() == L"Player");
                  checkColour(frame, 40, 40, kDimmedBackdrop);
                  checkColour(frame, 290, 300, kPanel);
              })
        .then([] { typeName("Anna"); })
        .waitUntil("Anna typed", [] { return promptText() == L"Anna"; })
        .shot("title-4-name-typed")
        .then([] { click(kPromptOkX, kPromptButtonsY); })
        // The new player is current and saved, and the profile list comes.
        .waitForShown("Players")
        .shot("title-5-profiles",
              [](const Frame& frame) {
                  CHILD_CHECK(currentName() == L"Anna");
                  CHILD_CHECK(top().greetingArgument == L"Anna");
                  checkProfiles(frame, 0);
              })
        // A second profile, typed in from the list.
        .then([] { click(kNewX, kPlayersButtonsY); })
        .waitForShown("Players_EditBox")
        .then([] { typeName("Bob"); })
        .waitUntil("Bob typed", [] { return promptText() == L"Bob"; })
        .then([] { click(kPromptOkX, kPromptButtonsY); })
        .waitUntil("Bob listed", [] { return profileList().rows.size() == 2 && !windows().findOpen("Players_EditBox"); })
        .shot("title-6-two-profiles",
              [](const Frame& frame) {
                  CHILD_CHECK(currentName() == L"Anna");
                  checkProfiles(frame, 1);
              })
        // The new profile's row is selected: select, and back to the title, which greets Bob.
        .then([] { click(kSelectX, kPlayersButtonsY); })
        .waitForClosed("Players");
    waitForTitle(steps)
        .shot("title-7-greeting",
              [](const Frame& frame) {
                  checkTitle(frame);
                  CHILD_CHECK(currentName() == L"Bob");
                  CHILD_CHECK(top().greetingFormat == L"Hello, %s!" && top().greetingArgument == L"Bob");
              })
        // Delete the current profile: the question names it; yes removes it.
        .then([] { click(kLinkX, kLinkY); })
        .waitForShown("Players")
        .then([] { click(kDeleteX, kPlayersButtonsY); })
        .waitForShown("Players_Confirm_Del")
        .shot("title-8-delete-question",
              [](const Frame& frame) {
                  const auto* confirm = dynamic_cast<const gcWindow_ConfirmEx*>(loadedWindow("Players_Confirm_Del"));
                  CHILD_CHECK(confirm && confirm->extraText == L"Bob");
                  checkColour(frame, 290, 300, kPanel);
              })
        .then([] { click(kYesX, kDeleteAnswerY); })
        .waitForClosed("Players_Confirm_Del")
        .shot("title-9-profile-deleted",
              [folder](const Frame& frame) {
                  CHILD_CHECK(app().playerManager.playerNames() == std::vector<std::wstring>{L"Anna"});
                  CHILD_CHECK(currentName() == L"(none)");
                  // The greeting behind the list no longer names the deleted player.
                  CHILD_CHECK(top().greetingFormat == L"Welcome!" && top().greetingArgument.empty());
                  checkProfiles(frame, 0);
                  // Saved at once: one player left and none current.
                  pugi::xml_document saved;
                  CHILD_CHECK(saved.load_file((folder.userFolder() / "players.xml").c_str()));
                  CHILD_CHECK(std::string(saved.document_element().attribute("current").value()).empty());
                  const auto list = saved.document_element().children("player");
                  CHILD_CHECK(std::distance(list.begin(), list.end()) == 1);
                  CHILD_CHECK(std::string(list.begin()->attribute("name").value()) == "Anna");
              })
        .then([] { click(kSelectX, kPlayersButtonsY); })
        .waitForClosed("Players");
    waitForTitle(steps)
        .then([] { CHILD_CHECK(currentName() == L"Anna" && top().greetingArgument == L"Anna"); })
        // Exit asks; no stays, yes ends the game.
        .then([] { click(kPlayX, kExitY); })
        .waitForShown("Confirm_Exit")
        .shot("title-10-exit-question", [](const Frame& frame) { checkColour(frame, 40, 40, kDimmedBackdrop); })
        .then([] { click(kNoX, kExitAnswerY); })
        .waitForClosed("Confirm_Exit")
        .then([] {
            CHILD_CHECK(gAppState->running == 1);
            click(kPlayX, kExitY);
        })
        .waitForShown("Confirm_Exit")
        .then([] { click(kYesX, kExitAnswerY); })
        .waitUntil("the main loop stopping", [] { return gAppState->running == 0; });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;

    // The exit saved the one profile left, selected after the current one was deleted.
    pugi::xml_document players;
    ASSERT_TRUE(players.load_file((folder.userFolder() / "players.xml").c_str()));
    const pugi::xml_node root = players.document_element();
    EXPECT_STREQ(root.name(), "Players");
    EXPECT_STREQ(root.attribute("current").value(), "Anna");
    std::vector<std::string> names;
    for (pugi::xml_node player : root.children("player")) names.push_back(player.attribute("name").value());
    EXPECT_EQ(names, std::vector<std::string>{"Anna"});
}

TEST_F(TitleFlowTest, PlayOnTheFirstStartTakesTheDefaultNameSavesItAndFadesIntoThePackScreen) {
    const bool child = inGameChild("title-play");
    const GameFolder folder = gameFolder("title-play");

    Steps steps;
    steps.waitForGame();
    waitForTitle(steps)
        .then([] { click(kPlayX, kPlayY); })
        .waitForShown("Players_EditBox")
        .then([] { click(kPromptOkX, kPromptButtonsY); })
        .waitUntil("the fade", [] { return windows().findOpen("Fade_Transition") != nullptr; })
        .waitForClosed("Fade_Transition")
        .shot("title-11-after-play", [](const Frame&) {
            CHILD_CHECK(currentName() == L"Player");
            CHILD_CHECK(!windows().findOpen("Title") && !windows().findOpen("Title_Top"));
            // The pack screen, once the game has one.
            if (loadedWindow("Packs")) CHILD_CHECK(windowOpen("Packs"));
        })
        .then([folder] {
            // Saved when the name was taken, before the game ends.
            pugi::xml_document players;
            CHILD_CHECK(players.load_file((folder.userFolder() / "players.xml").c_str()));
            const pugi::xml_node root = players.document_element();
            CHILD_CHECK(std::string(root.name()) == "Players");
            CHILD_CHECK(std::string(root.attribute("current").value()) == "Player");
            CHILD_CHECK(std::distance(root.children("player").begin(), root.children("player").end()) == 1);
        });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;
    EXPECT_TRUE(fs::exists(ztest::binaryDir() / "test-output/title-11-after-play.png"));
}

// A players.xml whose root holds elements that are no player, alone or with the current
// player's element inside them, is no players' file the game reads: it is kept aside and told
// ("Progress could not be read"); the game then starts as on its first start, greeting no one,
// and play asks for a name. The player made then is the only one saved, never one without a
// name, and the kept file stays as it was.
TEST_F(TitleFlowTest, APlayersFileOfElementsThatAreNoPlayerIsKeptAndTheGameStartsAfresh) {
    struct Case {
        const char* name;
        const char* players;
    };
    const Case cases[] = {
        {"other-element", "<Players current=\"Player\"><a/></Players>"},
        {"nested", "<Players current=\"Player\"><a><a><player name=\"Player\"/></a></a></Players>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string("title-no-player-") + c.name;
        const bool child = inGameChild(name);
        const GameFolder folder = gameFolder(name);
        if (!child) {
            fs::create_directories(folder.userFolder());
            std::ofstream(folder.userFolder() / "players.xml", std::ios::binary) << c.players;
        }
        Steps steps;
        steps.waitForGame()
            .waitForShown(gcGame::PLAYERS_AFRESH)
            .shot(name + "-kept-notice")
            .then([] { click(512, 384 + 120); })  // the notice's OK
            .waitForClosed(gcGame::PLAYERS_AFRESH)
            .then([] { moveMouse(8, 8); });  // off the title's buttons
        waitForTitle(steps)
            .shot(name + "-title",
                  [](const Frame& frame) {
                      checkTitle(frame);
                      CHILD_CHECK(app().playerManager.players.empty() && currentName() == L"(none)");
                      CHILD_CHECK(top().greetingArgument.empty());
                      CHILD_CHECK(top().greetingFormat ==
                                  app().stringTable.lookupWide(gcWindow_TitleTop::GREETING_NO_PLAYER_KEY));
                  })
            .then([] { click(kPlayX, kPlayY); })
            .waitForShown("Players_EditBox")
            .shot(name + "-name-prompt", [](const Frame&) { CHILD_CHECK(promptText() == L"Player"); })
            .then([] { click(kPromptOkX, kPromptButtonsY); })
            .waitUntil("the fade", [] { return windows().findOpen("Fade_Transition") != nullptr; })
            .waitForClosed("Fade_Transition")
            .shot(name + "-after-play", [](const Frame&) { CHILD_CHECK(currentName() == L"Player"); });
        EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "players\\.xml cannot be read; it was kept as");
        if (child) continue;
        EXPECT_EQ(readFile(folder.userFolder() / "players.xml.corrupt"), c.players);
        pugi::xml_document saved;
        ASSERT_TRUE(saved.load_file((folder.userFolder() / "players.xml").c_str()));
        const pugi::xml_node root = saved.document_element();
        EXPECT_STREQ(root.attribute("current").value(), "Player");
        std::vector<std::string> names;
        for (pugi::xml_node element : root.children()) names.push_back(element.attribute("name").value());
        EXPECT_EQ(names, std::vector<std::string>{"Player"});
    }
}

// A profile picked in the profile list is saved at once: the game killed (SIGKILL) right after the
// pick, before anything else could save, starts next time greeting the player picked.
TEST_F(TitleFlowTest, AProfilePickedIsSavedAtOnceSoAKilledGameStartsGreetingIt) {
    const std::string name = "title-pick-killed";
    const bool child = inGameChild(name);
    const GameFolder folder = gameFolder(name);
    const fs::path players = folder.userFolder() / "players.xml";
    if (!child) {
        fs::create_directories(folder.userFolder());
        std::ofstream(players, std::ios::binary)
            << "<Players current=\"Anna\"><player name=\"Anna\" sound_volume=\"0.5\" music_volume=\"0.5\" "
               "passed_tutorial=\"false\" game_cursor=\"true\"/><player name=\"Bob\" sound_volume=\"0.5\" "
               "music_volume=\"0.5\" passed_tutorial=\"false\" game_cursor=\"true\"/></Players>";
    }

    Steps first;
    first.waitForGame();
    waitForTitle(first)
        .shot(name + "-1-greets-anna",
              [](const Frame& frame) {
                  checkTitle(frame);
                  CHILD_CHECK(currentName() == L"Anna" && top().greetingArgument == L"Anna");
              })
        .then([] { click(kLinkX, kLinkY); })
        .waitForShown("Players")
        .shot(name + "-2-profiles", [](const Frame& frame) { checkProfiles(frame, 0); })
        // Bob's row, then select.
        .then([] { click(kDeleteX, kFirstRowY + kRowStep); })
        .waitUntil("Bob's row selected",
                   [] {
                       const std::wstring* selected = profileList().selectedText();
                       return selected && *selected == L"Bob";
                   })
        .shot(name + "-3-bob-chosen", [](const Frame& frame) { checkProfiles(frame, 1); })
        .then([] { click(kSelectX, kPlayersButtonsY); })
        .waitForClosed("Players");
    waitForTitle(first)
        .shot(name + "-4-greets-bob",
              [](const Frame& frame) {
                  checkTitle(frame);
                  CHILD_CHECK(currentName() == L"Bob" && top().greetingArgument == L"Bob");
              })
        .then([] {
            std::fflush(nullptr);
            ::kill(::getpid(), SIGKILL);
        })
        .waitUntil("the kill", [] { return false; });
    EXPECT_EXIT(runGame(folder, first), ::testing::KilledBySignal(SIGKILL), "");
    if (!child) {
        pugi::xml_document saved;
        ASSERT_TRUE(saved.load_file(players.c_str()));
        EXPECT_STREQ(saved.document_element().attribute("current").value(), "Bob");
    }

    Steps second;
    second.waitForGame();
    waitForTitle(second).shot(name + "-5-restart-greets-bob", [](const Frame& frame) {
        checkTitle(frame);
        CHILD_CHECK(currentName() == L"Bob" && top().greetingArgument == L"Bob");
    });
    EXPECT_EXIT(runGame(folder, second), ExitedWithCode(kStatusOk), "");
}
