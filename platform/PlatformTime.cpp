/*
 * Stateless wrappers over the standard clocks: steady time for intervals, system time for dates.
 */
#include "platform/PlatformTime.h"

#include <chrono>
#include <thread>

namespace plat {

std::uint32_t millis() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so 4294967301 ms reads as 5; unsigned subtraction of two readings
    // still spans the wrap.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

void sleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

std::int64_t wallClockSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace plat
