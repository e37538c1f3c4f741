/*
 * Compares callers with one recorded thread id. The release store pairs with the acquire load, so
 * whoever sees gMarked true also sees gMainId written.
 */
#include "engine/core/app/gMainThread.h"

#include <atomic>
#include <thread>

namespace {
std::atomic<bool> gMarked{false};
std::thread::id gMainId;
}  // namespace

void markMainThread() {
    gMainId = std::this_thread::get_id();
    gMarked.store(true, std::memory_order_release);
}

bool onMainThread() {
    return !gMarked.load(std::memory_order_acquire) || std::this_thread::get_id() == gMainId;
}
