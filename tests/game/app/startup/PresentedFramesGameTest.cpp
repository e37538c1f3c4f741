// What the real game presents while the title waits for the player: after its first frames a
// still screen presents nothing, and it presents again when something changes: the game's
// cursor following the pointer, the window uncovered (exposed) or resized, a window fading in.
// Updates and input go on meanwhile. Screens visited: build/test-output/presented-*.png.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/app/game/gcGame.h"
#include "platform/GpuDevice.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/SdlEvents.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

int presented() {
    CHILD_CHECK(gRenderer && gRenderer->device());
    return gRenderer->device()->frameStats().presented;
}

// `action`, then the frames presented over the next `frames` frames, checked by `check`. (A
// frame's script runs before its own frame is presented.)
Steps& countOver(Steps& steps, const std::string& what, int frames, std::function<bool(int)> check,
                 std::function<void()> action = [] {}) {
    static int from = 0;
    return steps
        .then([action] {
            from = presented();
            action();
        })
        .waitFrames(frames)
        .then([what, check] {
            const int seen = presented() - from;
            if (!check(seen)) {
                std::fprintf(stderr, "%s: %d frames presented\n", what.c_str(), seen);
                std::_Exit(1);
            }
        });
}

class PresentedFramesGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(PresentedFramesGameTest, AStillTitlePresentsNothingUntilSomethingChanges) {
    const bool child = inGameChild("presented");
    const GameFolder folder = gameFolder("presented");

    Steps steps;
    // Every frame a 60th of a second of the game's time, however slowly it is made: the options'
    // fade (0.3 s) plays over all of the ten frames counted, and a still title's sixty frames
    // are one second of it.
    steps.then([] { holdFrameStep(1.0f / 60.0f); })
        .waitForGame()
        .waitForShown("Title")
        .waitForShown("Title_Top")
        .then([] { moveMouse(700, 300); })
        .waitFrames(30)
        .shot("presented-1-title");
    auto none = [](int seen) { return seen == 0; };
    countOver(steps, "the still title", 60, none);
    // The game's own cursor follows the pointer: each move is a changed frame.
    countOver(steps, "the cursor moving", 4, [](int seen) { return seen >= 1; }, [] { moveMouse(720, 320); });
    countOver(steps, "still again", 30, none);
    // Uncovered, resized, its focus lost: presented again (once), though nothing in it changed.
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_FOCUS_LOST}) {
        countOver(steps, "a window event", 3, [](int seen) { return seen >= 1; },
                  [event] { ztest::pushWindowEvent(event); });
        countOver(steps, "still after it", 30, none);
    }
    // A window fading in: every frame of its fade is presented.
    countOver(steps, "the options fading in", 10, [](int seen) { return seen >= 8; },
              [] { game().openWindow("Options", false); });
    steps.waitForShown("Options").waitFrames(10).shot("presented-2-options");
    countOver(steps, "the options shown", 30, none);

    if (child) runGame(folder, steps);
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
}
