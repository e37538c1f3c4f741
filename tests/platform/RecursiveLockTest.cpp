#include "platform/RecursiveLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/PlatformTime.h"
#include "tests/support/ProcessTree.h"

TEST(RecursiveLock, TheHolderMayEnterAgainAndOthersWaitUntilItLeavesEveryLevel) {
    plat::RecursiveLock lock;
    ASSERT_TRUE(lock.tryEnter());
    lock.enter();  // again, on the holding thread: no deadlock
    auto tryFromOtherThread = [&lock] {
        bool got = false;
        std::thread([&] {
            got = lock.tryEnter();
            if (got) lock.leave();
        }).join();
        return got;
    };
    EXPECT_FALSE(tryFromOtherThread());
    lock.leave();
    EXPECT_FALSE(tryFromOtherThread());  // one level still held
    lock.leave();
    EXPECT_TRUE(tryFromOtherThread());

    // A blocking enter on another thread returns once the holder has left: until then the
    // waiter sleeps in the kernel without having entered.
    std::atomic<bool> entered{false};
    std::atomic<pid_t> waiterId{0};
    lock.enter();
    std::thread waiter([&] {
        waiterId = static_cast<pid_t>(::gettid());
        lock.enter();
        entered = true;
        lock.leave();
    });
    const std::uint32_t start = plat::millis();
    while (waiterId.load() == 0 && plat::millis() - start < 10000) std::this_thread::yield();
    EXPECT_TRUE(waiterId.load() != 0 && ztest::waitUntilAsleep(waiterId.load(), 10000)) << "the waiter never blocked";
    EXPECT_FALSE(entered.load());
    lock.leave();
    waiter.join();
    EXPECT_TRUE(entered.load());
}
