#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>

#include "engine/frame/ZC_LOADER.h"
#include "engine/frame/ZS_THREAD.h"
#include "platform/PlatformTime.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/TimeLimits.h"

namespace {

int returnArgument(void* argument) { return static_cast<int>(reinterpret_cast<std::intptr_t>(argument)); }

// A loader whose worker sets progress 100 first and returns its failure only when released,
// the narrow window in which a finished-looking loader has not told its result yet.
class HeldLoader : public ZEM::ZC_LOADER {
public:
    HeldLoader() { threadFunction = work; }
    void draw() override {}
    void update() override {}
    std::atomic<bool> release{false};
    std::atomic<bool> returned{false};

private:
    static int work(void* self) {
        auto* loader = static_cast<HeldLoader*>(self);
        loader->progress = 100;
        while (!loader->release.load()) plat::sleepMs(1);
        loader->returned = true;
        return -112;
    }
};

// Waits up to `timeoutMs` (scaled) for the loader to look finished.
bool finishedWithin(ZEM::ZC_LOADER& loader, std::uint32_t timeoutMs) {
    const std::uint32_t start = plat::millis();
    const double limit = timeoutMs * ztest::timeScale();
    while (!loader.isFinished()) {
        if (plat::millis() - start > limit) return false;
        plat::sleepMs(1);
    }
    return true;
}

}  // namespace

TEST(ZS_THREAD, TheFunctionsResultBecomesTheExitCode) {
    size_t before = gThreads.size();
    ZEM::ZS_THREAD* thread = startThread(returnArgument, reinterpret_cast<void*>(std::intptr_t{37}));
    ASSERT_EQ(gThreads.size(), before + 1);
    EXPECT_EQ(gThreads.back(), thread);
    EXPECT_NE(thread->id, 0u);
    thread->join();
    EXPECT_TRUE(thread->finished());
    EXPECT_EQ(thread->exitCode(), 37);
    thread->remove();
    EXPECT_EQ(gThreads.size(), before);
}

TEST(ZS_THREAD, RemoveOfAnUnknownRecordDoesNothing) {
    ZEM::ZS_THREAD stranger;
    stranger.id = 0xFFFFFFFFu;
    size_t before = gThreads.size();
    stranger.remove();
    EXPECT_EQ(gThreads.size(), before);
    EXPECT_EQ(stranger.exitCode(), -1);  // never started
}

TEST(ZC_LOADER, ExitCodeIsZeroThenStillActiveThenTheResult) {
    HeldLoader loader;
    EXPECT_EQ(getLoaderExitCode(loader), 0);
    EXPECT_FALSE(loader.isFinished());
    ASSERT_NE(loader.start(), nullptr);
    ASSERT_TRUE(finishedWithin(loader, 10000));
    // Finished by its progress, but the failure is not told yet: 259 is "not done", never success.
    EXPECT_EQ(getLoaderExitCode(loader), ZEM::ZS_THREAD::STILL_ACTIVE);
    EXPECT_FALSE(loader.thread->finished());
    loader.release = true;
    loader.thread->join();
    EXPECT_EQ(getLoaderExitCode(loader), -112);
    EXPECT_TRUE(loader.isFinished());
}

TEST(ZC_LOADER, DeletingALoaderWaitsForItsWorkerInsteadOfKillingIt) {
    auto* loader = new HeldLoader;
    loader->start();
    ASSERT_TRUE(finishedWithin(*loader, 10000));
    size_t withWorker = gThreads.size();
    std::atomic<bool>* returned = &loader->returned;
    // Release the worker from another thread once the destructor waits for it (this thread
    // asleep in the kernel; seen asleep earlier, the release only comes early).
    ZEM::ZS_THREAD* releaser = startThread(
        [](void* l) {
            ztest::waitUntilAsleep(::getpid(), 10000);
            static_cast<HeldLoader*>(l)->release = true;
            return 0;
        },
        loader);
    bool returnedBefore = returned->load();
    delete loader;
    EXPECT_FALSE(returnedBefore);
    EXPECT_EQ(gThreads.size(), withWorker);  // the worker's record left, the releaser's came
    releaser->remove();
}

TEST(ZC_LOADER, DeletingALoaderFreesItsFinishedThreadsRecord) {
    auto* loader = new HeldLoader;
    loader->release = true;
    ZEM::ZS_THREAD* thread = loader->start();
    thread->join();
    EXPECT_EQ(getLoaderExitCode(*loader), -112);
    size_t before = gThreads.size();
    delete loader;
    EXPECT_EQ(gThreads.size(), before - 1);
}
