// A ThreadSanitizer report in a child process a test starts fails that test: the child stops
// at the report with the sanitizer's exit code, even where it would have ended with _Exit(0),
// which skips the sanitizer's own check at exit (the environment is in tests/support).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ThreadRecord.h"

#if defined(__SANITIZE_THREAD__)
#define ZEMVO_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZEMVO_UNDER_TSAN 1
#endif
#endif

#ifdef ZEMVO_UNDER_TSAN
namespace {

int gUnguardedCounter = 0;  // raced on purpose, in the child only

int bumpCounter(void*) {
    for (int i = 0; i < 1000; ++i) ++gUnguardedCounter;
    return 0;
}

void raceThenExitCleanly() {
    plat::ThreadRecord other(bumpCounter, nullptr);
    bumpCounter(nullptr);
    other.join();
    std::_Exit(0);
}

}  // namespace
#endif

TEST(ChildSanitizerReport, ARaceInAChildEndsItWithTheSanitizerExitCode) {
#ifdef ZEMVO_UNDER_TSAN
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(raceThenExitCleanly(), ::testing::ExitedWithCode(66), "ThreadSanitizer: data race");
#else
    GTEST_SKIP() << "a ThreadSanitizer build only";
#endif
}
