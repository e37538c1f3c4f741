#pragma once
// Waits for a duration, then calls its completion callback and finishes. Windows use it to
// report that a show or hide transition is over.

#include "engine/graphics/behaviours/first_generation/ZC_BOT_BASE.h"

namespace ZEM {

class ZC_BOT_SLEEP : public ZC_BOT_BASE {
public:
    // `callback` (may be null) is copied as the completion callback. `value` is kept only.
    ZC_BOT_SLEEP(float duration, const ZCCallback* callback, float value = 0.0f);

    float duration;
    float remaining;
    float value;

protected:
    int tick(float step) override;
    void finish() override;
};

}  // namespace ZEM
