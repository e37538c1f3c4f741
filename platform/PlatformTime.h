#pragma once
// Clocks and sleeping: the engine's only view of time outside the frame step.
#include <cstdint>

namespace plat {

// Monotonic milliseconds since an arbitrary start, wrapping modulo 2^32 like a 32-bit tick count.
std::uint32_t millis();
// Sleeps the calling thread (any thread).
void sleepMs(std::uint32_t ms);
// Wall-clock seconds since 1970.
std::int64_t wallClockSeconds();

}  // namespace plat
