#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"

#include "engine/core/app/ZE_RESULT.h"

void ZCBot_Animation::onStart() {
    if (!animation) return;
    ZEM::ZS_FRAME_CLOCK& clock = animation->frameClock();
    clock.playing = true;
    // Stepping forward from the last frame would wrap round for ever; backwards it plays once.
    clock.step = clock.reverese ? 1 : -1;
    clock.startDelay = 0.0f;
    animation->setFrame(clock.reverese ? 0 : clock.frameCount - 1);
}

int ZCBot_Animation::tick(float) {
    if (!animation) return 0;
    animation->update();
    return animation->frameClock().playing ? 0 : int(ZEM::RESULT_DONE);
}
