/*
 * Starts threads and keeps one heap record for each in gThreads until remove takes it out. A
 * record is listed even when no thread came up: its null handle, left by a null function or a
 * failed start, reads as finished with exit code -1. The list and the id counter have no lock, so
 * calls must stay on one thread.
 */
#include "engine/frame/ZS_THREAD.h"

#include <algorithm>
#include <system_error>

std::vector<ZEM::ZS_THREAD*> gThreads;

namespace ZEM {

ZS_THREAD::~ZS_THREAD() { delete handle; }

int ZS_THREAD::exitCode() const { return handle ? handle->exitCode() : -1; }

bool ZS_THREAD::finished() const { return !handle || handle->finished(); }

void ZS_THREAD::join() {
    if (handle) handle->join();
}

void ZS_THREAD::remove() {
    auto it = std::find_if(gThreads.begin(), gThreads.end(), [this](ZS_THREAD* t) { return t->id == id; });
    if (it == gThreads.end()) return;
    ZS_THREAD* found = *it;
    gThreads.erase(it);
    // The record found may be this very object, so no member can be touched after the delete.
    delete found;
}

}  // namespace ZEM

ZEM::ZS_THREAD* startThread(ZEM::ZS_THREAD::Function function, void* argument) {
    static std::uint32_t nextId = 0;
    auto* record = new ZEM::ZS_THREAD;
    record->id = ++nextId;
    record->function = function;
    record->argument = argument;
    gThreads.push_back(record);
    try {
        if (function) record->handle = new plat::ThreadRecord(function, argument);
    } catch (const std::system_error&) {
        // No thread: the record stays without a handle, and its exit code reads -1.
        record->handle = nullptr;
    }
    return record;
}

bool anyThreadRunning() {
    return std::any_of(gThreads.begin(), gThreads.end(), [](const ZEM::ZS_THREAD* t) { return !t->finished(); });
}
