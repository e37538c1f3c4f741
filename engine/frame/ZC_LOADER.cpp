#include "engine/frame/ZC_LOADER.h"

#include "platform/PlatformProcess.h"

namespace ZEM {

ZC_LOADER::~ZC_LOADER() {
    if (!thread) return;
    // A worker that still runs is waited for rather than killed: a killed thread could leave
    // the heap or the repository half-updated. Its record then leaves gThreads, finished or not.
    thread->join();
    thread->remove();
    thread = nullptr;
}

ZS_THREAD* ZC_LOADER::start() {
    // Should the process end while the work runs, what the work then fails to load is not
    // reported as missing content.
    plat::watchProcessEnd();
    thread = startThread(threadFunction, this);
    return thread;
}

bool ZC_LOADER::isFinished() { return progress.load() >= 100; }

}  // namespace ZEM

int getLoaderExitCode(const ZEM::ZC_LOADER& loader) {
    if (!loader.thread) return 0;
    return loader.thread->exitCode();
}
