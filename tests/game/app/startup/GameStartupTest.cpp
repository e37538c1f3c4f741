// The game as its player starts it: its own Resources, the window at once with the loading
// screen first, splashes that a click skips, the game after loading, and a close that saves.
// Every screen visited is kept in build/test-output/startup-*.png.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <pugixml.hpp>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/app/ZCAppState.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "platform/PlatformTime.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// Palette colours of the loading screen's pictures.
constexpr std::uint32_t kBackdrop = 0x2B2D3A;
constexpr std::uint32_t kAccent = 0x5F91D7;
constexpr std::uint32_t kInk = 0x343C5C;

void giveUpAfterTheLimit(int frame) {
    if (frame < kFrameLimit) return;
    std::fprintf(stderr, "the game did not get there in %d frames\n", kFrameLimit);
    std::_Exit(1);
}

class GameStartupTest : public ztest::ChildProcessTest {};

}  // namespace

// The player's way in: the engine's splash (a click skips it), the game's splash (it goes by
// itself), then the game, and a close.
struct FullStart {
    enum Step { FIRST_SPLASH, SKIPPED, SECOND_SPLASH, GAME, CLOSING };
    Step step = FIRST_SPLASH;
    int gameFrames = 0;

    void operator()(int frame) {
        giveUpAfterTheLimit(frame);
        switch (step) {
            case FIRST_SPLASH: {
                // The very first frame already shows the loading screen, in a window titled with
                // the game's name.
                CHILD_CHECK(gGamePhase == 0 && gLoaderScreen);
                CHILD_CHECK(gLoaderScreen->splashIndex == 0);
                CHILD_CHECK(plat::windowTitle() == "Nonogram");
                const Frame shot = screenshot("startup-1-engine-splash");
                checkColour(shot, 10, 10, kBackdrop);
                checkColour(shot, 440, 234, kAccent);  // the top row of the engine's "Z"
                click(512, 384);
                step = SKIPPED;
                break;
            }
            case SKIPPED:
                // The click fades the first splash at once (in the next update); the second
                // shows when it has gone.
                CHILD_CHECK(gLoaderScreen);
                if (gLoaderScreen->splashIndex == 0) break;
                CHILD_CHECK(gLoaderScreen->splashIndex == 1);
                if (!gLoaderScreen->fades.empty()) break;
                step = SECOND_SPLASH;
                [[fallthrough]];
            case SECOND_SPLASH: {
                const Frame shot = screenshot("startup-2-game-splash");
                checkColour(shot, 10, 10, kBackdrop);
                checkColour(shot, 437, 308, kInk);  // a filled cell of the heart
                step = GAME;
                break;
            }
            case GAME:
                // The second splash goes by itself; then "Fade_Transition" covers the screen, and
                // the game runs from the frame it has fully shown, beneath it as it fades out.
                if (gGamePhase == 0) break;
                CHILD_CHECK(gLoaderScreen == nullptr);
                if (++gameFrames == 1) {
                    const ZCWindow* fade = windows().findOpen(gcLoaderScreen::FADE_TRANSITION);
                    CHILD_CHECK(fade && fade->hiding);
                }
                if (windows().findOpen(gcLoaderScreen::FADE_TRANSITION)) break;
                {
                    CHILD_CHECK(plat::windowTitle() == "Nonogram");
                    const Frame shot = screenshot("startup-3-game");
                    // The title screen's backdrop, between the lines of its faint grid.
                    checkColour(shot, 900, 700, kBackdrop);
                }
                requestClose();
                step = CLOSING;
                break;
            case CLOSING: break;
        }
    }
};

TEST_F(GameStartupTest, TheGameStartsBehindItsLoadingScreenAndSavesWhenClosed) {
    const bool child = inGameChild("full-start");
    const GameFolder folder = gameFolder("full-start");
    EXPECT_EXIT(runGame(folder, FullStart{}), ExitedWithCode(kStatusOk), "");
    if (child) return;

    // The close saved the players and the user's copy of game.xml.
    EXPECT_TRUE(fs::exists(folder.userFolder() / "players.xml"));
    pugi::xml_document copy;
    ASSERT_TRUE(copy.load_file((folder.userFolder() / "game.xml").c_str()));
    EXPECT_STREQ(copy.document_element().name(), "game");
    for (const char* shot : {"startup-1-engine-splash", "startup-2-game-splash", "startup-3-game"})
        EXPECT_TRUE(fs::exists(ztest::binaryDir() / "test-output" / (std::string(shot) + ".png"))) << shot;
}

TEST_F(GameStartupTest, AWindowClosedWhileLoadingEndsTheGameWithoutSaving) {
    const bool child = inGameChild("close-while-loading");
    const GameFolder folder = gameFolder("close-while-loading");
    EXPECT_EXIT(runGame(folder, [](int frame) {
        if (frame == 1) screenshot("startup-closed-while-loading");
        if (frame == 2) {
            CHILD_CHECK(gGamePhase == 0);
            requestClose();
        }
        giveUpAfterTheLimit(frame);
    }), ExitedWithCode(kStatusOk), "");
    if (child) return;
    EXPECT_FALSE(fs::exists(folder.userFolder() / "players.xml"));
    EXPECT_FALSE(fs::exists(folder.userFolder() / "game.xml"));
}

// The process ends through exit() under the loading thread (as a library's fatal handler ends
// it, from whichever thread): the loading is stopped and joined before anything it uses goes, so
// the process ends with the status it was given, and what the loading then fails to read is not
// blamed on the game's files, neither as a file that stops the game nor as a picture drawn
// without its texture.
// Several runs, each ended at another point of the loading.
TEST_F(GameStartupTest, AProcessEndingWhileLoadingBlamesNoFile) {
    for (int endAt : {1, 2, 3, 5}) {
        const std::string name = "exit-while-loading-" + std::to_string(endAt);
        const GameFolder folder = gameFolder(name);
        EXPECT_EXIT(runGame(folder,
                            [endAt](int frame) {
                                if (frame == endAt) {
                                    CHILD_CHECK(gGamePhase == 0);
                                    std::exit(0);
                                }
                                giveUpAfterTheLimit(frame);
                            }),
                    // The end itself is sound: no thread runs on what the end takes down.
                    ExitedWithCode(0),
                    ::testing::AllOf(::testing::Not(::testing::HasSubstr("missing or broken")),
                                     ::testing::Not(::testing::HasSubstr("missing or unreadable"))))
            << "ended at frame " << endAt;
    }
}

namespace {

// Focus away from a running game saves it and silences it; focus back restores the volumes.
struct FocusAwayAndBack {
    enum Step { LOADING, AWAY, BACK, CLOSING };
    Step step = LOADING;
    int waited = 0;

    static float musicVolume() {
        ZCSoundGroup* music = gcConfig::instance()->gApp->soundBank.findGroup("music");
        CHILD_CHECK(music);
        return music->volume();
    }
    void operator()(int frame) {
        giveUpAfterTheLimit(frame);
        if (gGamePhase == 0) return;
        const fs::path players = fs::path(std::getenv("XDG_DATA_HOME")) / "Zemvo/Nonogram/players.xml";
        switch (step) {
            case LOADING:
                CHILD_CHECK(!fs::exists(players));
                ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
                step = AWAY;
                break;
            case AWAY:
                if (!fs::exists(players) && ++waited < 30) break;
                CHILD_CHECK(fs::exists(players));
                CHILD_CHECK(musicVolume() == 0.0f);
                screenshot("startup-focus-lost");
                ztest::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
                step = BACK;
                waited = 0;
                break;
            case BACK:
                if (musicVolume() == 0.0f && ++waited < 30) break;
                CHILD_CHECK(musicVolume() == 0.8f);  // no player yet: the default volume
                requestClose();
                step = CLOSING;
                break;
            case CLOSING: break;
        }
    }
};

}  // namespace

TEST_F(GameStartupTest, FocusAwayFromTheGameSavesAndSilencesItUntilItComesBack) {
    const bool child = inGameChild("focus");
    const GameFolder folder = gameFolder("focus");
    if (!child) folder.remove("data/share/main/other/screen_loading.xml");
    EXPECT_EXIT(runGame(folder, FocusAwayAndBack{}), ExitedWithCode(kStatusOk), "");
}

TEST_F(GameStartupTest, AtExitTheCompanionFilesOpenOneArgumentEachAndOnlyWhenThere) {
    const bool child = inGameChild("companions");
    const GameFolder folder = gameFolder("companions");
    const std::string readme = "read me; touch hacked.url";
    const fs::path bin = folder.dir / "bin";
    if (!child) {
        // The desktop's opener stands in as a script that notes its arguments.
        fs::create_directories(bin);
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> \"$0.log\"\n";
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        std::ofstream(folder.dir / readme) << "Thanks for playing.";
        folder.replace("data/share/main/other/editions.xml", "key=\"url_file\" value=\"\"",
                       "key=\"url_file\" value=\"" + readme + "\"");
        folder.replace("data/share/main/other/editions.xml", "key=\"exe_file\" value=\"\"",
                       "key=\"exe_file\" value=\"setup.exe\"");
        folder.replace("data/share/main/other/editions.xml", "key=\"run_if_exe_lost\" value=\"0\"",
                       "key=\"run_if_exe_lost\" value=\"1\"");
    }
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    // The openers the game leaves running at its end come to this process, to be waited for.
    if (!child) {
        ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }
    // Closed while the splashes still show: the files open at every exit.
    EXPECT_EXIT(runGame(folder, [](int frame) {
        if (frame == 2) requestClose();
    }), ExitedWithCode(kStatusOk), "");
    setenv("PATH", path.c_str(), 1);
    if (child) return;

    // Every opener has noted its arguments once it has ended.
    for (pid_t opener : ztest::childrenOf(::getpid()))
        EXPECT_TRUE(ztest::waitUntilGone(opener, 10000)) << ztest::commandOf(opener) << " did not end";
    const fs::path log = bin / "xdg-open.log";
    EXPECT_EQ(readFile(log), "1\n" + (folder.dir / readme).string() + "\n");
    EXPECT_FALSE(fs::exists(folder.dir / "hacked.url"));
}

TEST_F(GameStartupTest, WithoutSplashesTheLoadingScreenShowsTheGamesNameUntilTheWorkIsDone) {
    const bool child = inGameChild("no-splashes");
    const GameFolder folder = gameFolder("no-splashes");
    if (!child) {
        const std::string file = "data/share/main/other/screen_loading.xml";
        std::string text = readFile(folder.resources() / file);
        text.erase(text.find("<splashes"), text.find("</splashes>") + 11 - text.find("<splashes"));
        folder.write(file, text);
    }
    EXPECT_EXIT(runGame(folder, [gameFrames = 0](int frame) mutable {
        giveUpAfterTheLimit(frame);
        if (frame == 1) {
            // The first frame draws the loading screen, even when it is also the frame that
            // ends it (the work may be done by then).
            const Frame shot = screenshot("startup-loading-screen");
            checkColour(shot, 4, 4, kBackdrop);
            checkColour(shot, 190, 248, 0xEBE8DC);  // the first cell of the name's "N"
        }
        if (gGamePhase == 1 && ++gameFrames == 2) requestClose();
    }), ExitedWithCode(kStatusOk), "");
}
