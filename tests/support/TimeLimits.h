#pragma once
// Time limits of the tests that time the real game (how soon a close is obeyed, how long a load
// takes). A limit holds for the game as it ships; a sanitizer's build runs the same code several
// times slower, and on a machine with more runnable work than processors (tests in parallel,
// builds beside them) the limits grow by the oversubscription, so that they are the stated ones
// on a machine that has room and never fail for the neighbours' load alone.
#include <chrono>
#include <cstdint>

namespace ztest {

// The factor a limit is multiplied by: the build's slowdown (ThreadSanitizer 15, which slows the
// XML parse that no close can cut short the most; AddressSanitizer 5; else 1) times the load
// (the runnable threads per processor, the larger of the minute's average and the count now;
// at least 1).
double timeScale();
// A wait's limit of `ms` on a machine that has room, in milliseconds, grown by timeScale() but
// never past four minutes: the longest wait of a test stays well inside ctest's backstop for a
// hanging test (600 s in the sanitizer builds), so a game that never ends fails the test that
// waits for it, with its message, instead of leaving it to ctest's kill.
std::uint32_t scaledLimitMs(double ms);
// Seconds on the steady clock since `start`.
double secondsSince(std::chrono::steady_clock::time_point start);
// For a game process whose end is timed (a close obeyed within a limit), called in the process
// before the game starts: the kernel frees a process's memory on whichever of its threads ends
// last, and Mesa's shader-cache writer runs at the lowest priority (nice 19, SCHED_BATCH), so on
// a busy machine the end of a process holding half a gigabyte would measure the scheduler's
// turns for that thread (up to seconds) rather than the game. The process runs without it.
void withoutShaderCacheThread();

}  // namespace ztest
