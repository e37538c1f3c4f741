#pragma once
// The value lerps the game's behaviours use with ZCBot_LerpTick: points (the line effect's
// segment ends) and float colours. Found by argument-dependent lookup, so they live in the
// namespace of their types.
#include "engine/core/geometry/ZS_COLORf.h"
#include "engine/core/geometry/ZS_VECTOR2.h"

namespace ZEM {

// start + (end - start) x t, per coordinate.
inline ZS_VECTOR2 lerpBotValue(const ZS_VECTOR2& start, const ZS_VECTOR2& end, float t) {
    return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
}

// start + (end - start) x t, per channel.
inline ZS_COLORf lerpBotValue(const ZS_COLORf& start, const ZS_COLORf& end, float t) {
    return {start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t, start.b + (end.b - start.b) * t,
            start.a + (end.a - start.a) * t};
}

}  // namespace ZEM
