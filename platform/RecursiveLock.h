#pragma once
// A lock the holding thread may enter again; tryEnter lets a caller prefer not to block.
#include <mutex>

namespace plat {

class RecursiveLock {
public:
    RecursiveLock() = default;
    RecursiveLock(const RecursiveLock&) = delete;
    RecursiveLock& operator=(const RecursiveLock&) = delete;

    bool tryEnter() { return m_mutex.try_lock(); }
    void enter() { m_mutex.lock(); }
    void leave() { m_mutex.unlock(); }

    // BasicLockable, so std::lock_guard and std::unique_lock work too.
    void lock() { enter(); }
    void unlock() { leave(); }
    bool try_lock() { return tryEnter(); }

private:
    std::recursive_mutex m_mutex;
};

}  // namespace plat
