/*
 * Holds a thread's function on a flag to read the record's exit code before and after it returns.
 */
#include "platform/ThreadRecord.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/PlatformTime.h"

namespace {

std::atomic<bool> gRelease{false};

int waitThenFail(void*) {
    while (!gRelease.load()) plat::sleepMs(1);
    return -112;
}

}  // namespace

TEST(ThreadRecord, ExitCodeIsStillActiveUntilTheFunctionReturns) {
    // Reset first, since a repeated run in one process would find it true.
    gRelease = false;
    plat::ThreadRecord record(waitThenFail, nullptr);
    EXPECT_EQ(record.exitCode(), plat::ThreadRecord::STILL_ACTIVE);
    EXPECT_FALSE(record.finished());
    gRelease = true;
    record.join();
    EXPECT_TRUE(record.finished());
    EXPECT_EQ(record.exitCode(), -112);
}
