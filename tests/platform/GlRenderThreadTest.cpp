// The drawing thread's wait that can be given up: a main thread waiting for a frame the thread is
// still drawing stops waiting once it is asked to (a close request), and answers whether the
// thread was idle.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/GlRenderThread.h"

namespace {

std::atomic<int> gAsked{0};
std::atomic<int> gGiveUpAt{0};

// Gives up at the gGiveUpAt-th question (never when 0).
bool giveUpWhenAskedEnough() { return ++gAsked == gGiveUpAt.load(); }

TEST(GlRenderThread, AWaitThatIsGivenUpReturnsWhileTheThreadIsBusyAndWaitsItOutOtherwise) {
    plat::GlRenderThread thread;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> started{false};
    thread.post([released, &started] {
        started = true;
        released.wait();
    });
    while (!started.load()) std::this_thread::yield();
    // Asked three times, the third answer gives up: the task still runs.
    gAsked = 0;
    gGiveUpAt = 3;
    EXPECT_FALSE(thread.waitUnless(giveUpWhenAskedEnough, 1));
    EXPECT_EQ(gAsked.load(), 3);

    // Never given up: the wait lasts until the task has run.
    gAsked = 0;
    gGiveUpAt = 0;
    std::thread releaser([&release] {
        while (gAsked.load() < 5) std::this_thread::yield();
        release.set_value();
    });
    EXPECT_TRUE(thread.waitUnless(giveUpWhenAskedEnough, 1));
    releaser.join();
    EXPECT_GE(gAsked.load(), 5);

    // Idle: true at once, without a question.
    gAsked = 0;
    EXPECT_TRUE(thread.waitUnless(giveUpWhenAskedEnough, 1));
    EXPECT_EQ(gAsked.load(), 0);
}

}  // namespace
