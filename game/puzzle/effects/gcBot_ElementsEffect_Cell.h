#pragma once
// A cell effect that plays an animation on all its cells at once: once, or, with a duration of
// 0 or less, again and again, each time the animation's play time (frame count / frames per
// second) and a pause have passed, until it is finished from outside ("process::effect_end",
// the blocking commands' animations). Finishing stops the effect animation it started on its
// cells; a cell a later effect took over plays that effect's art on.
#include <vector>

#include "engine/graphics/behaviours/second_generation/ZCBot.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "game/puzzle/cells/gcElement.h"


class gcBot_ElementsEffect_Cell : public ZCBot {
public:
    // A positive duration only means "once"; its value is not used. The animation and the cell
    // list are copied.
    gcBot_ElementsEffect_Cell(float duration, float delay, float pause, const std::vector<gcElement*>& cells,
                              const ZEM::G_ANIMATION& animation);

    void onStart() override;
    int tick(float step) override;
    void finishNow() override;

    ZEM::G_ANIMATION animation;
    std::vector<gcElement*> cells;
    float playTime;
    float period = 0.0f;
    float elapsed = 0.0f;
    bool repeating;
    std::uint32_t owner = gcElement::newEffectOwner();

private:
    void playOnEveryCell(bool repeat);
};
