#pragma once
// The ending signals (SIGTERM, SIGINT, SIGHUP) are taken by the main thread only. Every other
// thread of the process blocks them from its first instruction: a thread inherits the mask of
// the thread that starts it, so whatever starts one (ours, or a library's, such as the sound
// library's mixer) does it while an EndingSignalsHeld stands.
//
// Why: the kernel gives a signal sent to the process to any thread that does not block it, and
// to another than the main thread whenever the main thread blocks it for a moment (as it does
// while it starts a thread). A thread that gets it just as it ends may never run the handler:
// ThreadSanitizer's runtime, which runs handlers later, drops it there, and the close was lost.
// When only the main thread takes them, a signal that comes while it blocks them waits in the
// kernel and is handled as soon as it unblocks them.
#include <signal.h>

namespace plat {

class EndingSignalsHeld {
public:
    // Blocks the ending signals on the calling thread, for the life of this object.
    EndingSignalsHeld();
    // Puts the thread's mask back as it was.
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

    // The signals held: SIGTERM, SIGINT and SIGHUP.
    static sigset_t endingSignals();

private:
    sigset_t m_before;
};

}  // namespace plat
