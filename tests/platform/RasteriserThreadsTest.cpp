// The software rasteriser's threads in a process that has drawn with GL: as many as the game
// gives it when the environment names none, and as many as the environment names otherwise.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/GpuDevice.h"
#include "platform/GpuTestWindow.h"
#include "platform/PlatformWindow.h"
#include "platform/RasteriserThreads.h"
#include "tests/support/ChildProcess.h"

namespace {

// Threads of this process whose name starts with "llvmpipe" (the rasteriser names its own).
int rasteriserThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind("llvmpipe", 0) == 0;
    }
    return count;
}

// The child: starts the platform's video with LP_NUM_THREADS as `inherited` (null: unset), draws
// one frame and ends with the number of rasteriser threads as its status.
[[noreturn]] void drawWith(const char* inherited) {
    if (inherited != nullptr)
        setenv("LP_NUM_THREADS", inherited, 1);
    else
        unsetenv("LP_NUM_THREADS");
    CHILD_CHECK(plat::init());
    auto window = std::make_unique<plat::GpuTestWindow>(64, 48);
    auto device = plat::createGlDevice(window->nativeWindow(), plat::GpuMode{false, 64, 48});
    CHILD_CHECK(device != nullptr);
    device->beginScene();
    device->clear(0xff000000u, 1.0f, 0);
    device->endScene();
    device->present();
    device->finish();
    std::_Exit(rasteriserThreads());
}

class RasteriserThreadsTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(RasteriserThreadsTest, TheGameGivesItsOwnNumberUnlessTheEnvironmentNamesOne) {
    EXPECT_EXIT(drawWith(nullptr), ::testing::ExitedWithCode(plat::kRasteriserThreads), "");
    EXPECT_EXIT(drawWith("3"), ::testing::ExitedWithCode(3), "");
}
