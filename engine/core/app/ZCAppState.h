#pragma once
// The engine's application record: display flags, the running flag, the screen size, the
// per-second caps and measurements, and the audio thread.
#include <cstdint>
#include <string>

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/ZCFrameTimer.h"

namespace ZEM {
struct ZS_THREAD;
}

class ZCAppState {
public:
    // The update cap's test: ticks the record's own timer into the update accumulator and, with
    // a cap, sleeps away the time until the next update is due and answers false. With a draw
    // cap the sleep ends early enough for the next draw (sleepBeforeNextStep).
    bool updateDue();
    // How long a loop whose update is `updateSleepMs` early sleeps, given the draw cap and the
    // seconds until the next draw is due: the update's time (at least 1 ms, so the loop never
    // spins), cut to the draw's time when that comes first; 0 when a draw is due now, since the
    // same loop's draw step draws it.
    static std::uint32_t sleepBeforeNextStep(std::uint32_t updateSleepMs, int drawCap, float drawLeft);
    // The cap's arithmetic on its own: true when the next update is due; otherwise false and
    // `sleepMs` is the time to wait, truncated toward zero.
    static bool capAllows(int doneThisSecond, int cap, float accumulator, std::uint32_t& sleepMs);
    // The draw cap's test: the real time since the previous draw step (the draw timer's tick)
    // goes into the draw accumulator, and a draw is due at most once per 1 / draw cap seconds
    // of it. Never sleeps.
    bool drawDue();
    // The same for a given elapsed time. Draws keep to a grid of 1 / cap seconds, so the rate
    // is the cap on average; a draw more than one period late starts the grid afresh instead
    // of catching up with a burst of frames.
    bool drawDueAfter(float elapsedSeconds);
    // Restarts the draw timer and schedule, so that time spent before the loop (start-up) is
    // not counted: the next draw step draws.
    void restartDrawClock();

    std::uint8_t fullScreen = 0;
    std::uint8_t stretch = 0;
    std::uint8_t running = 0;  // the main loop runs while it is set; the game clears it to stop
    std::string title = "Zemvo Game";
    std::string appName = "Zemvo";
    int desktopWidth = 0;
    int desktopHeight = 0;
    int windowWidth = ZEM::DESIGN_WIDTH;  // read by other parts as the screen size
    int windowHeight = ZEM::DESIGN_HEIGHT;
    int drawsPerSecond = 0;    // measured
    int drawCap = 60;          // 0: no cap
    int updatesPerSecond = 0;  // measured
    int updateCap = 0;         // 0: no cap
    float drawAccumulator = 0.0f;    // seconds
    float updateAccumulator = 0.0f;  // seconds
    ZCFrameTimer timer;              // times the update cap only: no output, no maximum step
    ZCFrameTimer drawTimer;          // times the draw cap: real time, no output, no maximum step
    float drawWait = 0.0f;           // seconds until the next draw is due (0 or less: due)
    int drawsThisSecond = 0;
    int updatesThisSecond = 0;
    ZEM::ZS_THREAD* audioThread = nullptr;  // null until the main loop starts
};

// Set by the game's entry from initAppState (engine/frame/AppFrame.h), which also resets the record.
extern ZCAppState* gAppState;
