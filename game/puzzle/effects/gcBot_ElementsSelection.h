#pragma once
// A scripted walk of the selection, as if the player dragged it (tutorial steps show moves so):
// from a start place to an end place snapped onto the start's row or column, one cell per step
// time (the duration over the number of steps). It presses on the start cell when it starts,
// extends the selection one cell further every step, and finishes one step after reaching the
// end: a walk over n + 1 cells takes n + 1 step times. Blocked cells do not stop it. Finishing
// extends the selection to the end; gcBot_ElementsFill also commits it.
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot.h"

class gcProcess;

class gcBot_ElementsSelection : public ZCBot {
public:
    gcBot_ElementsSelection(float duration, ZEM::ZS_POINT from, ZEM::ZS_POINT to, float delay, gcProcess* process,
                            int action);

    void onStart() override;
    int tick(float step) override;
    void finishNow() override;

    float stepTime;
    float accumulator = 0.0f;
    int action;
    ZEM::ZS_POINT current;
    ZEM::ZS_POINT end;
    ZEM::ZS_POINT step;
    gcProcess* process;  // not owned
};
