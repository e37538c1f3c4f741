#pragma once
// Second-generation behaviour: waits out a start delay (a ZCTimer in the bot's own object
// list), then starts (onStart) and ticks once per frame until tick() answers RESULT_DONE, which
// makes the list holding the bot delete it. MSG_FINISH jumps to the end state (finishNow).
// The first tick() comes one frame after the frame in which the delay ran out, so a bot with
// delay 0 starts in its first frame and ticks from its second.

#include <cstdint>

#include "engine/graphics/objects/ZC_BASE.h"
#include "engine/graphics/objects/ZCObjectList.h"

class ZCBot : public ZEM::ZC_BASE {
public:
    using DoneFunction = int (*)(uintptr_t userWord);

    explicit ZCBot(float delay);
    // Deletes what the bot still runs (its start timer, child behaviours), so a bot removed
    // before it finished leaves nothing behind.
    ~ZCBot() override;

    // MSG_TICK runs the current state; MSG_FINISH calls finishNow(); others answer 0.
    int handleMessage(int message, float a, float b, float c, void* argument) override;

    // Called once when the delay has run out.
    virtual void onStart() {}
    // One frame of the active bot: 0 to go on, RESULT_DONE when finished.
    virtual int tick(float step) = 0;
    // Jump to the end state now.
    virtual void finishNow() = 0;

    // The completion callback (none when the function is null).
    void setDoneCallback(uintptr_t userWord, DoneFunction function) {
        doneUserWord = userWord;
        doneFunction = function;
    }
    bool started() const { return m_state == &ZCBot::runActive; }
    float delay() const { return m_delay; }
    ZCObjectList& ownList() { return m_bots; }

protected:
    // Calls the completion callback when one is set.
    void callDone();

    uintptr_t doneUserWord = 0;
    DoneFunction doneFunction = nullptr;
    ZCObjectList m_bots;  // the start timer, then whatever the bot runs beside itself

private:
    static int runWaiting(uintptr_t self);
    static int runActive(uintptr_t self);
    static int onTimerFired(uintptr_t self);

    uintptr_t m_stateWord;
    int (*m_state)(uintptr_t);
    float m_delay;
};
