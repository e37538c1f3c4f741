#pragma once
// A running thread of the engine. Threads are never killed: their owner asks them to stop
// (a flag the thread function checks) and then joins.
#include <atomic>
#include <thread>

namespace plat {

using ThreadFunction = int (*)(void*);

class ThreadRecord {
public:
    // The exit code of a thread that has not returned yet.
    static constexpr int STILL_ACTIVE = 259;

    // Starts `function(argument)` at once, at the highest priority the process may set.
    ThreadRecord(ThreadFunction function, void* argument);
    // Joins the thread if nobody did.
    ~ThreadRecord();
    ThreadRecord(const ThreadRecord&) = delete;
    ThreadRecord& operator=(const ThreadRecord&) = delete;

    // STILL_ACTIVE until the function returned, then its result.
    int exitCode() const { return m_exitCode.load(std::memory_order_acquire); }
    bool finished() const { return m_finished.load(std::memory_order_acquire); }
    // Waits for the function to return; harmless when already joined or called from the thread itself.
    void join();
    std::thread::id id() const { return m_id; }

private:
    std::atomic<int> m_exitCode{STILL_ACTIVE};
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
    std::thread::id m_id;
};

}  // namespace plat
