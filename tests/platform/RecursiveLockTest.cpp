#include "platform/RecursiveLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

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

    // A blocking enter on another thread returns once the holder has left.
    std::atomic<bool> entered{false};
    lock.enter();
    std::thread waiter([&] {
        lock.enter();
        entered = true;
        lock.leave();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(entered.load());
    lock.leave();
    waiter.join();
    EXPECT_TRUE(entered.load());
}
