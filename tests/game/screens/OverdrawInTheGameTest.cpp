// How often the real game paints the screen over per frame on each of its main screens: the
// area its draws cover (the GL device sums it, GpuCoverage.h) as a multiple of the screen. A
// layer hidden behind an opaque one, or a background drawn twice, shows here as a larger
// multiple. The figures go to build/test-output/overdraw.txt, each screen to
// build/test-output/overdraw-*.png.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "game/app/startup/GameStartup.h"
#include "platform/GpuDevice.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/game/screens/browse/BrowseCards.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

using namespace gametest;
using ::testing::ExitedWithCode;

namespace {

// The most each screen may paint per frame, in screens.
const std::map<std::string, double> kLimits = {
    {"loading", 1.4}, {"title", 1.3}, {"packs", 2.0}, {"levels", 1.4}, {"level-25x25", 2.0},
};

std::filesystem::path figuresFile() { return ztest::binaryDir() / "test-output" / "overdraw.txt"; }

double screensDrawn() {
    int width = 0, height = 0;
    gRenderer->device()->backBufferSize(width, height);
    return gRenderer->device()->lastFrameDrawnPixels() / (double(width) * height);
}

// A screenshot of the screen and its last frame's multiple, written down and checked.
Steps& measure(Steps& steps, const std::string& name) {
    return steps.waitFrames(3).shot("overdraw-" + name).then([name] {
        const double multiple = screensDrawn();
        std::ofstream(figuresFile(), std::ios::app) << name << " " << multiple << "\n";
        if (multiple > kLimits.at(name)) {
            std::fprintf(stderr, "%s paints %.2f screens a frame, more than %.2f\n", name.c_str(), multiple,
                         kLimits.at(name));
            std::_Exit(1);
        }
    });
}

class OverdrawInTheGameTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(OverdrawInTheGameTest, EachMainScreenPaintsTheScreenOnlyAboutOnceAFrame) {
    const bool child = inGameChild("overdraw");
    const GameFolder folder = gameFolder("overdraw");
    if (!child) std::filesystem::remove(figuresFile());
    Steps steps;
    steps.then([] { gRenderer->device()->countDrawnArea(true); });
    measure(steps, "loading")
        .waitForGame()
        .then([] { CHILD_CHECK(game().createPlayer(L"Anna")); })
        .waitForShown("Title")
        .waitForShown("Title_Top");
    measure(steps, "title").then([] { click(512, 488); }).waitForShown("Packs").waitUntil("the fade gone", [] {
        return !windows().findOpen(gcLoaderScreen::FADE_TRANSITION);
    });
    measure(steps, "packs")
        .then([] {
            // The first pack's levels open, as winning them would open them.
            ZCPackRegistry& packs = gcConfig::instance()->gApp->packRegistry;
            for (ZCPagesItem* level : packs.category(ZCPackRegistry::CATEGORY_PACK).front().levels.items)
                level->properties.setInt("is_open", 1);
            clickCard(packCard(0));
        }).waitForShown("Levels").waitUntil("the fade gone", [] {
        return !windows().findOpen(gcLoaderScreen::FADE_TRANSITION);
    });
    measure(steps, "levels")
        .then([] { clickCard(levelCard(3)); })
        .waitForShown("GP_Start")
        .then([] { click(512, 384 + 92); })
        .waitForClosed("GP_Start")
        .then([] { moveMouse(40, 740); });
    measure(steps, "level-25x25");
    EXPECT_EXIT(runGame(folder, steps), ExitedWithCode(kStatusOk), "");
    if (child) return;
    std::ifstream in(figuresFile());
    std::string name;
    double multiple = 0;
    int screens = 0;
    while (in >> name >> multiple) {
        std::printf("%-12s %.2f screens a frame\n", name.c_str(), multiple);
        ++screens;
    }
    EXPECT_EQ(screens, int(kLimits.size()));
}
