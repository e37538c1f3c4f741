#include "tests/support/TimeLimits.h"

#include <unistd.h>

#include <algorithm>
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
}  // namespace

double timeScale() {
    double load[1] = {0.0};
    const double processors = static_cast<double>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    const double busy = ::getloadavg(load, 1) == 1 ? load[0] / processors : 1.0;
    return kSlowdown * std::max(1.0, busy);
}

void withoutShaderCacheThread() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 1); }

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace ztest
