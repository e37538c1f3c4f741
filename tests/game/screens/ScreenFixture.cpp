// The process's application context goes when the screen tests that used it are over, as the
// configuration's shutdown deletes it in the game.
#include "tests/game/screens/ScreenFixture.h"

namespace {

class ProcessContextCleanup : public ::testing::Environment {
public:
    void TearDown() override {
        if (!screentest::ScreenTest::usedTheProcessContext()) return;
        delete gcConfig::instance()->gApp;
        gcConfig::instance()->gApp = nullptr;
    }
};

const ::testing::Environment* const kCleanup = ::testing::AddGlobalTestEnvironment(new ProcessContextCleanup);

}  // namespace
