// The frame hook's switch from the loading screen to the game, with a worker of the test's own.
#include <gtest/gtest.h>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/frame/AppFrame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "platform/PlatformTime.h"
#include "tests/support/RecordingRenderer.h"

namespace {

// Reports its work done, and only a while later returns with a failure: the loading screen then
// finishes before the thread has returned.
int failsLate(void* loader) {
    static_cast<gcLoaderScreen*>(loader)->progress = 100;
    plat::sleepMs(150);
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
    while (gLoaderScreen->progress.load() < 100) plat::sleepMs(1);

    gameFrame(0);  // no splashes, no "Fade_Transition": this frame ends the loading
    EXPECT_EQ(gGamePhase, 1);
    EXPECT_EQ(gLoaderScreen, nullptr);
    EXPECT_TRUE(loadingFailed());
    EXPECT_EQ(gAppState->running, 0);  // the main loop ends after this frame
}
