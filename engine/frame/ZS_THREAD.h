#pragma once
// The engine's record of one started thread, and the process-wide list of them. Threads are
// never killed: their owner asks them to stop and joins them.
#include <cstdint>
#include <vector>

#include "platform/ThreadRecord.h"

namespace ZEM {

struct ZS_THREAD {
    using Function = int (*)(void*);

    // Exit code of a thread that is still running.
    static constexpr int STILL_ACTIVE = plat::ThreadRecord::STILL_ACTIVE;

    std::uint32_t id = 0;                  // unique per process, from 1
    plat::ThreadRecord* handle = nullptr;  // null when the thread could not be started
    Function function = nullptr;           // its result is the thread's exit code
    void* argument = nullptr;

    ~ZS_THREAD();  // joins the thread

    // STILL_ACTIVE while the function runs, then its result; -1 without a thread.
    int exitCode() const;
    bool finished() const;
    // Waits until the function has returned (at once without a thread).
    void join();
    // Takes the first record with this record's id out of gThreads and frees it (joining the
    // thread first); nothing when there is none. `this` may be gone afterwards.
    void remove();
};

}  // namespace ZEM

// Every started thread, in start order. Main thread only.
extern std::vector<ZEM::ZS_THREAD*> gThreads;

// Starts `function(argument)` at once, at the highest priority the process may set, and appends
// its record to gThreads.
ZEM::ZS_THREAD* startThread(ZEM::ZS_THREAD::Function function, void* argument);
// True while a thread of gThreads has not returned.
bool anyThreadRunning();
