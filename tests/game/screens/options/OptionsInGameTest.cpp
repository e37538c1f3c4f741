// The options in the real game, driven by real mouse input: a volume dragged on its slider
// reaches the sound system at once, is saved by OK and comes back after a restart, where the
// slider shows it again; cancel puts back what was heard; full screen switches on and off and is
// kept in the user's game.xml. The screens are kept in build/test-output/options-*.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/sound/ZCSoundBank.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/ScreenInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/SoundProbe.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

constexpr int kSound = 9, kMusic = 10, kFullscreen = 7, kOk = 3, kCancel = 4;

ZEM::ZC_GUI_SIMPLE_SLIDER* slider(int id) {
    ZCWindow* options = loadedWindow("Options");
    CHILD_CHECK(options);
    auto* found = dynamic_cast<ZEM::ZC_GUI_SIMPLE_SLIDER*>(options->gui->root->findById(id));
    CHILD_CHECK(found && found->track && found->thumb);
    return found;
}

using screentest::worldOf;

// Where the slider's thumb stands for `value`: its travel is the track less the thumb.
int thumbXFor(ZEM::ZC_GUI_SIMPLE_SLIDER* s, float value) {
    const float left = worldOf(s->track->transform).x - s->travel * 0.5f;
    return static_cast<int>(std::lround(left + value * s->travel));
}

int centreY(ZEM::ZC_GUI_SIMPLE_SLIDER* s) { return static_cast<int>(std::lround(worldOf(s->track->transform).y)); }

Steps& clickWidget(Steps& steps, int id) { return screentest::clickWidget(steps, "Options", id); }

float groupVolume(const char* group) {
    ZCSoundGroup* found = gcConfig::instance()->gApp->soundBank.findGroup(group);
    CHILD_CHECK(found);
    return found->volume();
}

gcPlayer& player() {
    gcPlayer* current = game().currentPlayer();
    CHILD_CHECK(current);
    return *current;
}

bool near(float a, float b) { return std::fabs(a - b) < 0.006f; }

bool checked(int id) {
    auto* box = dynamic_cast<ZEM::ZC_GUI_CHECKBOX_INTERFACE*>(loadedWindow("Options")->gui->root->findById(id));
    CHILD_CHECK(box);
    return box->isChecked();
}

// The press, the drag and the release of a thumb, one frame each, as a hand makes them.
Steps& drag(Steps& steps, int id, float from, float to) {
    return steps
        .then([id, from] {
            ZEM::ZC_GUI_SIMPLE_SLIDER* s = slider(id);
            ztest::pushMotion(thumbXFor(s, from), centreY(s));
            ztest::pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, thumbXFor(s, from), centreY(s));
        })
        .waitFrames(2)
        .then([id, from, to] {
            ZEM::ZC_GUI_SIMPLE_SLIDER* s = slider(id);
            ztest::pushMotion((thumbXFor(s, from) + thumbXFor(s, to)) / 2, centreY(s));
        })
        .waitFrames(2)
        .then([id, to] {
            ZEM::ZC_GUI_SIMPLE_SLIDER* s = slider(id);
            ztest::pushMotion(thumbXFor(s, to), centreY(s));
        })
        .waitFrames(2)
        .then([id, to] {
            ZEM::ZC_GUI_SIMPLE_SLIDER* s = slider(id);
            ztest::pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, thumbXFor(s, to), centreY(s));
        })
        .waitFrames(2);
}

Steps& openOptions(Steps& steps) {
    return steps.then([] { CHILD_CHECK(game().openWindow("Options", false)); }).waitForShown("Options");
}

class OptionsInGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(OptionsInGameTest, AVolumeDraggedInOptionsIsHeardSavedAndBackAfterARestart) {
    const bool child = inGameChild("options-volume");
    const GameFolder folder = gameFolder("options-volume");

    // First run: a new player, the sound dragged from the template's 0.8 down to 0.25, OK.
    Steps first;
    first.waitForGame().then([] { CHILD_CHECK(game().createPlayer(L"Ann")); }).waitForShown("Title");
    // The title's options button (2) opens the window.
    screentest::clickWidget(first, "Title", 2).waitForShown("Options").shot("options-first-visit", [](const Frame& frame) {
        checkColour(frame, 512, 384 - 240, 0x353642);  // the panel, under its title
        // The screen around it dimmed, whatever stands behind it.
        const std::uint32_t around = frame.rgb(40, 40);
        CHILD_CHECK(((around >> 16) & 0xff) < 0x30 && ((around >> 8) & 0xff) < 0x30 && (around & 0xff) < 0x30);
    });
    first.then([] {
        CHILD_CHECK(near(slider(kSound)->value, 0.8f) && near(slider(kMusic)->value, 0.6f));
        CHILD_CHECK(near(groupVolume("sounds"), 0.8f));
    });
    drag(first, kSound, 0.8f, 0.25f)
        .then([] {
            // The drag itself set the player's volume and the group's.
            CHILD_CHECK(near(player().soundVolume, 0.25f));
            CHILD_CHECK(near(groupVolume("sounds"), 0.25f));
        })
        .shot("options-sound-dragged");
    clickWidget(first, kOk)
        .waitForClosed("Options")
        .then([] {
            const std::string players = readFile(fs::path(std::getenv("XDG_DATA_HOME")) / "Zemvo/Nonogram/players.xml");
            CHILD_CHECK(players.find("sound_volume=\"0.25\"") != std::string::npos);
        });
    EXPECT_EXIT(runGame(folder, first), ExitedWithCode(kStatusOk), "");

    // Second run: the saved volume is heard from the start and shown on the slider, where it
    // stays however often the window opens; a music drag cancelled is taken back, audibly too.
    Steps second;
    second.waitForGame().then([] {
        CHILD_CHECK(near(player().soundVolume, 0.25f));
        CHILD_CHECK(near(groupVolume("sounds"), 0.25f));
    });
    for (int visit = 0; visit < 3; ++visit) {
        openOptions(second).then([] {
            ZEM::ZC_GUI_SIMPLE_SLIDER* s = slider(kSound);
            CHILD_CHECK(s->value == 0.25f);
            CHILD_CHECK(std::lround(worldOf(s->thumb->transform).x) == thumbXFor(s, 0.25f));
        });
        clickWidget(second, kCancel).waitForClosed("Options");
    }
    openOptions(second);
    drag(second, kMusic, 0.6f, 1.0f).then([] { CHILD_CHECK(near(groupVolume("music"), 1.0f)); });
    clickWidget(second, kCancel).waitForClosed("Options").then([] {
        CHILD_CHECK(near(player().musicVolume, 0.6f));
        CHILD_CHECK(near(groupVolume("music"), 0.6f));
    });
    EXPECT_EXIT(runGame(folder, second), ExitedWithCode(kStatusOk), "");
    if (child) return;
    const std::string players = readFile(folder.userFolder() / "players.xml");
    EXPECT_NE(players.find("sound_volume=\"0.25\""), std::string::npos) << players;
    EXPECT_NE(players.find("music_volume=\"0.6\""), std::string::npos) << players;
}

TEST_F(OptionsInGameTest, FullScreenSwitchesOnAndOffAndCancelPutsTheDisplayBack) {
    (void)inGameChild("options-fullscreen");
    const GameFolder folder = gameFolder("options-fullscreen");

    Steps steps;
    steps.waitForGame().then([] {
        CHILD_CHECK(game().createPlayer(L"Ann"));
        CHILD_CHECK(gAppState->fullScreen == 0);
    });
    openOptions(steps).then([] { CHILD_CHECK(!checked(kFullscreen)); });
    clickWidget(steps, kFullscreen)
        .waitFrames(3)
        .then([] {
            CHILD_CHECK(checked(kFullscreen));
            CHILD_CHECK(gAppState->fullScreen == 1);
            const plat::Size desktop = plat::desktopSize();
            const plat::Size client = plat::windowClientSize();
            CHILD_CHECK(client.w == desktop.w && client.h == desktop.h);
        })
        .shot("options-fullscreen-on");
    clickWidget(steps, kFullscreen).waitFrames(3).then([] {
        CHILD_CHECK(!checked(kFullscreen));
        CHILD_CHECK(gAppState->fullScreen == 0);
        const plat::Size client = plat::windowClientSize();
        CHILD_CHECK(client.w == 1024 && client.h == 768);
    });
    // On again and kept: OK writes it into the user's game.xml.
    clickWidget(steps, kFullscreen).waitFrames(3);
    clickWidget(steps, kOk).waitForClosed("Options").then([] {
        const std::string saved = readFile(fs::path(std::getenv("XDG_DATA_HOME")) / "Zemvo/Nonogram/game.xml");
        CHILD_CHECK(saved.find("key=\"fullscreen\" value=\"1\"") != std::string::npos);
    });
    // Off, then cancel: the display goes back to full screen with the stored value.
    openOptions(steps).then([] { CHILD_CHECK(checked(kFullscreen)); });
    clickWidget(steps, kFullscreen).waitFrames(3).then([] { CHILD_CHECK(gAppState->fullScreen == 0); });
    clickWidget(steps, kCancel).waitForClosed("Options").then([] {
        CHILD_CHECK(gAppState->fullScreen == 1);
        const ZCProperty* kept = gcConfig::instance()->gameMap.find(gcConfig::KEY_FULLSCREEN);
        CHILD_CHECK(kept && kept->intValue == 1);
    });
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}

TEST_F(OptionsInGameTest, TheSoundVolumeSetInOptionsIsWhatTheSoundOutputPlays) {
    const bool child = inGameChild("options-sound-out");
    const GameFolder folder = gameFolder("options-sound-out");
    const fs::path wav = folder.dir / "out.wav";
    if (child) {
        // The wave back-end writes what the game mixes into a file: mono 16-bit samples.
        std::ofstream(folder.dir / "alsoft.conf") << "[general]\ndrivers = wave\nchannels = mono\n"
                                                     "sample-type = int16\nfrequency = 22050\n[wave]\nfile = "
                                                  << wav.string() << "\n";
        setenv("ALSOFT_CONF", (folder.dir / "alsoft.conf").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
    }

    // The music dragged to silence, the sound to full; a click of the game-cursor box; the sound
    // dragged to a quarter; the same click again. Half a second of quiet around each click.
    constexpr int kCursor = 8;
    Steps steps;
    steps.waitForGame().then([] { CHILD_CHECK(game().createPlayer(L"Ann")); });
    openOptions(steps);
    drag(steps, kMusic, 0.6f, 0.0f);
    drag(steps, kSound, 0.8f, 1.0f).then([] { CHILD_CHECK(groupVolume("music") == 0.0f && groupVolume("sounds") == 1.0f); });
    steps.waitFrames(30);
    clickWidget(steps, kCursor).waitFrames(40);
    drag(steps, kSound, 1.0f, 0.25f).then([] { CHILD_CHECK(near(groupVolume("sounds"), 0.25f)); });
    steps.waitFrames(30);
    clickWidget(steps, kCursor).waitFrames(40);
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;

    int rate = 0;
    const std::vector<std::int16_t> samples = ztest::readWavMono16(wav, &rate);
    ASSERT_EQ(rate, 22050);
    // The loud parts, 20 ms windows apart, grouped into bursts with their peaks.
    const std::size_t window = rate / 50;
    std::vector<int> bursts;
    bool inBurst = false;
    for (std::size_t i = 0; i + window <= samples.size(); i += window) {
        const int peak = ztest::peak(std::vector<std::int16_t>(samples.begin() + i, samples.begin() + i + window));
        if (peak > 300) {
            if (!inBurst) bursts.push_back(0);
            bursts.back() = std::max(bursts.back(), peak);
            inBurst = true;
        } else {
            inBurst = false;
        }
    }
    // The last two are the clicks (what plays while the game starts comes before them).
    ASSERT_GE(bursts.size(), 2u) << "one click at full volume, one at a quarter";
    const int full = bursts[bursts.size() - 2], quarter = bursts.back();
    EXPECT_GT(full, 3000);
    EXPECT_NEAR(double(quarter) / full, 0.25, 0.05);
}
