// Mesa's shader cache thread in a process that has drawn with GL: none when the environment says
// nothing, and there when the environment asks for the cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/GpuDevice.h"
#include "platform/GpuTestWindow.h"
#include "platform/PlatformWindow.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestPaths.h"

namespace {

// Threads of this process whose name holds "disk$" (the cache's writer names itself so).
int cacheThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.find("disk$") != std::string::npos;
    }
    return count;
}

// The child: starts the platform's video with MESA_SHADER_CACHE_DISABLE as `inherited` (null:
// unset), draws one frame and ends with status 1 when a cache thread runs, 0 when none does.
[[noreturn]] void drawWith(const char* inherited) {
    if (inherited != nullptr)
        setenv("MESA_SHADER_CACHE_DISABLE", inherited, 1);
    else
        unsetenv("MESA_SHADER_CACHE_DISABLE");
    // The cache goes to a folder of the child's own, which it can write.
    const std::filesystem::path cache = ztest::freshTempDir("shader-cache");
    setenv("MESA_SHADER_CACHE_DIR", cache.c_str(), 1);
    CHILD_CHECK(plat::init());
    auto window = std::make_unique<plat::GpuTestWindow>(64, 48);
    auto device = plat::createGlDevice(window->nativeWindow(), plat::GpuMode{false, 64, 48});
    CHILD_CHECK(device != nullptr);
    device->beginScene();
    device->clear(0xff000000u, 1.0f, 0);
    device->endScene();
    device->present();
    device->finish();
    const int threads = cacheThreads();
    std::error_code ignored;
    std::filesystem::remove_all(cache, ignored);
    std::_Exit(threads > 0 ? 1 : 0);
}

class ShaderDiskCacheTest : public ztest::ChildProcessTest {};

}  // namespace

TEST_F(ShaderDiskCacheTest, TheGameRunsWithoutTheCacheUnlessTheEnvironmentAsksForIt) {
    EXPECT_EXIT(drawWith(nullptr), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(drawWith("false"), ::testing::ExitedWithCode(1), "");
}
