#pragma once
// Fades a widget in: hidden with alpha 0 from construction, made visible at the start and its
// alpha carried from 0 to 1 over the duration by a child ZCBot_LerpTick<float>.

#include "engine/graphics/behaviours/second_generation/ZCBot.h"
#include "engine/graphics/behaviours/second_generation/ZIGuiFadeTarget.h"

class ZCBot_GuiShow : public ZCBot {
public:
    ZCBot_GuiShow(float duration, float delay, ZIGuiFadeTarget* object);

    void onStart() override;
    int tick(float step) override;  // done once the fade child has finished
    void finishNow() override;

    ZIGuiFadeTarget* object;
    float duration;

private:
    static void applyAlpha(uintptr_t self, float* alpha);
};
