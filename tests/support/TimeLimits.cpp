#include "tests/support/TimeLimits.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ztest {

namespace {
#if defined(__SANITIZE_THREAD__)
constexpr double kSlowdown = 15.0;
#elif defined(__SANITIZE_ADDRESS__)
constexpr double kSlowdown = 5.0;
#else
constexpr double kSlowdown = 1.0;
#endif

// The runnable threads of the machine: the larger of the last minute's load average and the
// count running or waiting for a processor now. The average trails a load that has just grown
// (a minute behind, a limit timed now would be scaled for half the neighbours it has); the count
// now alone would miss a load that comes in bursts.
double runnableThreads() {
    double average = 0.0;
    long now = 0, all = 0;
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    if (!file) {
        double load[1] = {1.0};
        return ::getloadavg(load, 1) == 1 ? load[0] : 1.0;
    }
    const int read = std::fscanf(file, "%lf %*f %*f %ld/%ld", &average, &now, &all);
    std::fclose(file);
    if (read < 1) return 1.0;
    // The count includes the thread that reads it.
    return read == 3 ? std::max(average, static_cast<double>(now - 1)) : average;
}

}  // namespace

double timeScale() {
    const double processors = static_cast<double>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    return kSlowdown * std::max(1.0, runnableThreads() / processors);
}

std::uint32_t scaledLimitMs(double ms) {
    constexpr double kLongestWaitMs = 240000.0;
    return static_cast<std::uint32_t>(std::min(ms * timeScale(), kLongestWaitMs));
}

void withoutShaderCacheThread() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace ztest
