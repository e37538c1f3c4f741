#include "engine/frame/ZC_LOADER.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/app/gLoadingStop.h"
#include "platform/PlatformProcess.h"

namespace {

// The worker of the loader that runs now; null when none does. Trivially destructible, so that
// it is still there while the process's statics go.
std::atomic<ZEM::ZS_THREAD*> gRunningWorker{nullptr};

// At the process's end through exit() (returning from main, a library's fatal handler on any
// thread), before the statics made so far are destroyed: a worker still loading is asked to
// stop and is joined, so that it never reads what the end is taking down. On the worker itself
// nothing is waited for.
// The worker's start: named "loading", so that it can be told from the process's other threads
// (in top, gdb, /proc), then the loader's own work.
int runLoaderWork(void* argument) {
    plat::nameThisThread("loading");
    auto* loader = static_cast<ZEM::ZC_LOADER*>(argument);
    return loader->threadFunction ? loader->threadFunction(argument) : 0;
}

void stopLoadingAtExit() {
    ZEM::ZS_THREAD* worker = gRunningWorker.exchange(nullptr);
    if (!worker) return;
    gLoadingStop.store(true);
    worker->join();
}

}  // namespace

namespace ZEM {

ZC_LOADER::~ZC_LOADER() {
    if (!thread) return;
    ZS_THREAD* mine = thread;
    gRunningWorker.compare_exchange_strong(mine, nullptr);
    // A worker that still runs is waited for rather than killed: a killed thread could leave
    // the heap or the repository half-updated. Its record then leaves gThreads, finished or not.
    thread->join();
    thread->remove();
    thread = nullptr;
}

ZS_THREAD* ZC_LOADER::start() {
    // Should the process end while the work runs, what the work then fails to load is not
    // reported as missing content.
    // Registered now, the handler runs before the destructors of every static made so far, and
    // after the watch registered next: the end is known as such before the worker stops. The
    // statics the work makes for itself once it runs are never destroyed, so none goes under it.
    plat::stopAtExit(stopLoadingAtExit);
    plat::watchProcessEnd();
    thread = startThread(threadFunction ? runLoaderWork : nullptr, this);
    gRunningWorker.store(thread);
    return thread;
}

bool ZC_LOADER::isFinished() { return progress.load() >= 100; }

}  // namespace ZEM

int getLoaderExitCode(const ZEM::ZC_LOADER& loader) {
    if (!loader.thread) return 0;
    return loader.thread->exitCode();
}
