#pragma once
// The base of a loading screen: its work runs on a thread of its own while the main thread
// updates and draws it.
#include <atomic>

#include "engine/frame/ZS_THREAD.h"

namespace ZEM {

class ZC_LOADER {
public:
    ZC_LOADER() = default;
    ZC_LOADER(const ZC_LOADER&) = delete;
    ZC_LOADER& operator=(const ZC_LOADER&) = delete;
    // Waits for a worker that still runs (it is never killed), then frees its thread record.
    virtual ~ZC_LOADER();

    // Starts the thread function with the loader itself as argument and keeps the record.
    virtual ZS_THREAD* start();
    // Progress is 100 or more. The worker may still be returning: read its exit code only once
    // the thread has finished (getLoaderExitCode answers 259 until then).
    virtual bool isFinished();
    virtual void draw() = 0;
    virtual void update() = 0;

    // Percent, written by the worker as it goes and read by the main thread.
    std::atomic<int> progress{0};
    // Set by the derived class's constructor; its result becomes the thread's exit code.
    ZS_THREAD::Function threadFunction = nullptr;
    ZS_THREAD* thread = nullptr;
};

}  // namespace ZEM

// The exit code of a loader's thread: 0 before `start`, 259 while it runs, the function's
// result once it returned, -1 when the thread could not be started. Never blocks.
int getLoaderExitCode(const ZEM::ZC_LOADER& loader);
