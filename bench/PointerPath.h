#pragma once
// The moving pointer of the benchmarks that walk GUI input: a new update step of the input state
// with the pointer at frame `frame` (60 a second) of a Lissajous path through the rectangle of
// half sizes (ax, ay) around (cx, cy), so that it crosses every widget there again and again.
#include <cmath>

#include "engine/core/app/ZCInput.h"

namespace zbench {

inline void movePointer(ZCInput& input, long frame, int cx, int cy, int ax, int ay) {
    const double t = static_cast<double>(frame) / 60.0;
    input.update();
    input.mouse = {static_cast<int>(cx + ax * std::sin(t * 1.3)), static_cast<int>(cy + ay * std::sin(t * 2.1))};
}

}  // namespace zbench
