#pragma once
// A scale that grows from a start scale to an end scale, then overshoots and settles on it in a
// decaying wobble: scale = end + amplitude x sin(2 pi frequency u) / exp(2 pi decay u), with u
// the elapsed share of the duration. The finish window's stars pop in with it.

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/second_generation/ZCBot.h"

class ZCBot_Blob : public ZCBot {
public:
    ZCBot_Blob(float duration, float amplitude, ZEM::ZS_TRANSFORM3* transform, float frequency, float decay,
               float startScale, float endScale, float delay);

    // Ends on the end scale; a duration of 0 or less goes there in the first tick.
    int tick(float step) override;
    void finishNow() override;

    ZEM::ZS_TRANSFORM3* transform;
    float duration;
    float elapsed = 0.0f;
    float frequency;
    float amplitude;
    float decay;
    float startScale;
    float endScale;
    bool grown = false;

private:
    void setScale(float scale);
};
