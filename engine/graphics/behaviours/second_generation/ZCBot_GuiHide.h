#pragma once
// Fades a widget out: at the start its alpha is carried from 1 to 0 over the duration by a
// child ZCBot_LerpTick<float>, then it is made invisible. A duration of 0 hides it at once.

#include "engine/graphics/behaviours/second_generation/ZCBot.h"
#include "engine/graphics/behaviours/second_generation/ZIGuiFadeTarget.h"

class ZCBot_GuiHide : public ZCBot {
public:
    ZCBot_GuiHide(float duration, float delay, ZIGuiFadeTarget* object)
        : ZCBot(delay), duration(duration), object(object) {}

    void onStart() override;
    int tick(float step) override;  // invisible and done once the fade child has finished
    void finishNow() override;

    float duration;
    ZIGuiFadeTarget* object;

private:
    static void applyAlpha(uintptr_t self, float* alpha);
};
