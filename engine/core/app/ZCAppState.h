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
    // a cap, sleeps away the time until the next update is due and answers false.
    bool updateDue();
    // The cap's arithmetic on its own: true when the next update is due; otherwise false and
    // `sleepMs` is the time to wait, truncated toward zero.
    static bool capAllows(int doneThisSecond, int cap, float accumulator, std::uint32_t& sleepMs);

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
    int drawsThisSecond = 0;
    int updatesThisSecond = 0;
    ZEM::ZS_THREAD* audioThread = nullptr;  // null until the main loop starts
};

// Set by the game's entry from initAppState (engine/frame/AppFrame.h), which also resets the record.
extern ZCAppState* gAppState;
