// The frame hook's switch from the loading screen to the game, with a worker of the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/frame/AppFrame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "platform/PlatformTime.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TimeLimits.h"

namespace {

// Set by the test as its main thread goes into the frame that ends the loading.
std::atomic<bool> gFrameStarted{false};

// Reports its work done, and returns with a failure only once the main thread, in the frame
// that ends the loading, waits for it: the loading screen then finishes before the thread has
// returned. (A main thread seen asleep for another reason only lets it return earlier, as a
// worker that returns at once would.)
int failsLate(void* loader) {
    static_cast<gcLoaderScreen*>(loader)->progress = 100;
    const std::uint32_t start = plat::millis();
    while (!gFrameStarted.load() && plat::millis() - start < 10000 * ztest::timeScale()) plat::sleepMs(1);
    ztest::waitUntilAsleep(::getpid(), 10000);
    return ZEM::RESULT_LOAD_FAILED;
}

class GameFrameTest : public ztest::RecordingRendererTest {
protected:
    void TearDown() override {
        delete gLoaderScreen;
        gLoaderScreen = nullptr;
        gGamePhase = 0;
        ztest::RecordingRendererTest::TearDown();
    }
};

}  // namespace

TEST_F(GameFrameTest, AFailedLoadCountsAsFailedEvenWhenTheScreenFinishesBeforeTheWorkerReturns) {
    gAppState = initAppState();
    gAppState->running = 1;
    gLoaderScreen = new gcLoaderScreen(nullptr);
    gLoaderScreen->threadFunction = failsLate;
    gLoaderScreen->start();
    const std::uint32_t start = plat::millis();
    while (gLoaderScreen->progress.load() < 100 && plat::millis() - start < 10000 * ztest::timeScale()) plat::sleepMs(1);
    ASSERT_EQ(gLoaderScreen->progress.load(), 100);

    gFrameStarted = true;
    gameFrame(0);  // no splashes, no "Fade_Transition": this frame ends the loading
    EXPECT_EQ(gGamePhase, 1);
    EXPECT_EQ(gLoaderScreen, nullptr);
    EXPECT_TRUE(loadingFailed());
    EXPECT_EQ(gAppState->running, 0);  // the main loop ends after this frame
}
