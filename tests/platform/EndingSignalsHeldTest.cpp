#include "platform/EndingSignalsHeld.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/ThreadRecord.h"

namespace {

bool blocks(int signal) {
    sigset_t now;
    pthread_sigmask(SIG_BLOCK, nullptr, &now);
    return sigismember(&now, signal) == 1;
}

bool blocksAllEnding() { return blocks(SIGTERM) && blocks(SIGINT) && blocks(SIGHUP); }

std::atomic<bool> gThreadBlocks{false};

int noteWhetherItBlocks(void*) {
    gThreadBlocks = blocksAllEnding();
    return 0;
}

std::atomic<int> gTakenBy{0};  // 1: the main thread, 2: another
pthread_t gMain;

void noteTaker(int) { gTakenBy = pthread_equal(pthread_self(), gMain) ? 1 : 2; }

}  // namespace

// Held on this thread for the hold's life; the mask is then as it was, also for a signal that
// was blocked before.
TEST(EndingSignalsHeld, BlocksTheEndingSignalsUntilItEndsAndPutsTheMaskBack) {
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    pthread_sigmask(SIG_BLOCK, &interrupt, nullptr);
    ASSERT_FALSE(blocks(SIGTERM));
    {
        const plat::EndingSignalsHeld held;
        EXPECT_TRUE(blocksAllEnding());
    }
    EXPECT_FALSE(blocks(SIGTERM));
    EXPECT_FALSE(blocks(SIGHUP));
    EXPECT_TRUE(blocks(SIGINT));
    pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
}

// The engine's threads are started under a hold and keep it for their whole life.
TEST(EndingSignalsHeld, AThreadRecordsThreadBlocksTheEndingSignals) {
    ASSERT_FALSE(blocks(SIGTERM));
    gThreadBlocks = false;
    plat::ThreadRecord record(noteWhetherItBlocks, nullptr);
    record.join();
    EXPECT_TRUE(gThreadBlocks);
    EXPECT_FALSE(blocks(SIGTERM));
}

// A SIGTERM sent to the process while the main thread holds the signals (as when it starts a
// thread) goes to no other thread: it waits, and the main thread takes it once the hold ends.
TEST(EndingSignalsHeld, ASignalSentDuringTheHoldReachesTheMainThreadAfterIt) {
    gMain = pthread_self();
    gTakenBy = 0;
    struct sigaction note {}, before {};
    note.sa_handler = noteTaker;
    sigemptyset(&note.sa_mask);
    ASSERT_EQ(sigaction(SIGTERM, &note, &before), 0);
    std::atomic<bool> stop{false};
    std::thread worker;
    {
        const plat::EndingSignalsHeld held;
        worker = std::thread([&stop] {
            while (!stop) std::this_thread::yield();
        });
        kill(getpid(), SIGTERM);
        sigset_t pending;
        sigpending(&pending);
        EXPECT_TRUE(sigismember(&pending, SIGTERM));
        EXPECT_EQ(gTakenBy.load(), 0);
    }
    EXPECT_EQ(gTakenBy.load(), 1);
    stop = true;
    worker.join();
    sigaction(SIGTERM, &before, nullptr);
}
