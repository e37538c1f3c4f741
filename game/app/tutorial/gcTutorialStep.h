#pragma once
// What the tutorial manager needs of a tutorial step window: the step windows of the game's
// screens derive from it besides ZCWindow, and the manager takes a loaded window for a step only
// when it is one.
class gcTutorial;

class gcTutorialStep {
public:
    virtual ~gcTutorialStep() = default;
    // The step on screen is asked for again (a restarted level): its closing commands run, then
    // its opening commands again.
    virtual void restart() = 0;
    // The step waits in the window manager's show queue behind the windows queued before it,
    // instead of opening at once (its setting "is_in_stack" is there and not 0).
    virtual bool isInStack() const = 0;

    // The manager that showed the step, set when the manager builds the steps; null before.
    gcTutorial* tutorial = nullptr;
};
