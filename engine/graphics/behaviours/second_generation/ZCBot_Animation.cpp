/*
 * The bot drives the animation itself: tick() advances it first, then reads the clock's playing
 * flag to decide whether to end.
 */
#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"

#include "engine/core/app/ZE_RESULT.h"

void ZCBot_Animation::onStart() {
    if (animation) startAnimationOnce(*animation);
}

int ZCBot_Animation::tick(float) {
    if (!animation) return 0;
    animation->update();
    return animation->frameClock().playing ? 0 : int(ZEM::RESULT_DONE);
}
