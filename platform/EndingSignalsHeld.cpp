/*
 * Saves, extends and restores a per-thread signal mask, so an object must be destroyed on the
 * thread that made it.
 */
#include "platform/EndingSignalsHeld.h"

#include <pthread.h>

#include <initializer_list>

namespace plat {

sigset_t EndingSignalsHeld::endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
    return set;
}

EndingSignalsHeld::EndingSignalsHeld() {
    const sigset_t ending = endingSignals();
    pthread_sigmask(SIG_BLOCK, &ending, &m_before);
}

// Setting the saved mask, rather than unblocking the three signals, keeps an outer hold in force.
EndingSignalsHeld::~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

}  // namespace plat
