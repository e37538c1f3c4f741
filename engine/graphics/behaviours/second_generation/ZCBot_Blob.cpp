/*
 * Sets a transform's x and y scale in two phases told apart by the grown flag: a linear rise, then
 * a damped sine around endScale. Once elapsed has passed the duration, tick() makes the completion
 * call.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot_Blob.h"

#include <cmath>
#include <numbers>

#include "engine/core/app/ZE_RESULT.h"

ZCBot_Blob::ZCBot_Blob(float duration, float amplitude, ZEM::ZS_TRANSFORM3* transform, float frequency, float decay,
                       float startScale, float endScale, float delay)
    : ZCBot(delay), transform(transform), duration(duration), frequency(frequency), amplitude(amplitude),
      decay(decay), startScale(startScale), endScale(endScale) {
    name = L"ZCBot_Blob";
    setScale(startScale);
}

void ZCBot_Blob::setScale(float scale) {
    if (!transform) return;
    transform->scale.x = scale;
    transform->scale.y = scale;
    transform->scale.z = 1.0f;
}

int ZCBot_Blob::tick(float step) {
    if (duration > 0.0f && elapsed <= duration) {
        constexpr float twoPi = 2.0f * std::numbers::pi_v<float>;
        const float u = elapsed / duration;
        float scale;
        if (grown) {
            const float e = std::exp(u * twoPi * decay);
            const float s = amplitude * std::sin(frequency * twoPi * u);
            // A vanishing divisor (a strongly negative decay) has no wobble left to show.
            scale = (std::fabs(e) < 0.001f ? 0.0f : s / e) + endScale;
        } else {
            // The rise reaches endScale at u = 1 / frequency: with frequency 4, after a quarter of
            // the duration. The sine has then made one full turn and is back at 0, so the change
            // of phase shows no jump.
            scale = startScale + (endScale - startScale) * u * frequency;
            if (scale >= endScale) grown = true;
        }
        setScale(scale);
        elapsed += step;
        return 0;
    }
    setScale(endScale);  // settle exactly, whatever the last wobble showed
    callDone();
    return ZEM::RESULT_DONE;
}

void ZCBot_Blob::finishNow() {
    // The completion callback is not called here; that is left to a later tick.
    elapsed = duration;
    if (transform) {
        transform->scale.x = endScale;
        transform->scale.y = endScale;
    }
}
