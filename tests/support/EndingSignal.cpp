/*
 * Sends the signal once, then polls the caller's check about every 5 ms until it holds or time
 * runs out; a build-time constant decides whether the signal is repeated meanwhile.
 */
#include "tests/support/EndingSignal.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace ztest {

namespace {

#if defined(__SANITIZE_THREAD__)
constexpr bool kSendAgain = true;
#else
constexpr bool kSendAgain = false;
#endif

std::uint32_t msSince(std::chrono::steady_clock::time_point since) {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}

}  // namespace

bool endWithSignal(pid_t pid, int signal, std::uint32_t limitMs, const std::function<bool()>& ended) {
    kill(pid, signal);
    // A limit of 40000 ms gives 5000 ms between sends; one of 4000 ms gives 500, raised to 1000.
    const std::uint32_t againMs = std::max<std::uint32_t>(limitMs / 8, 1000);
    const auto start = std::chrono::steady_clock::now();
    auto sent = start;
    for (;;) {
        if (ended()) return true;
        // Asked once more, as the process may have ended since the check above.
        if (msSince(start) >= limitMs) return ended();
        if (kSendAgain && msSince(sent) >= againMs) {
            // Said, so that a run's log shows how often the runtime lost one.
            std::fprintf(stderr, "signal %d sent again to %d, %u ms after the first\n", signal, static_cast<int>(pid),
                         msSince(start));
            kill(pid, signal);
            sent = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace ztest
