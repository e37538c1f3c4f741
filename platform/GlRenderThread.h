#pragma once
// The thread a GL device draws on: it holds the device's GL context and runs the device's GL
// work in the order given, while the thread that records the frames goes on with the next one.
// A software rasteriser does much of a draw's work on the thread that calls GL (vertex
// processing, binning, putting the picture on the screen); here that is this thread, not the
// game's.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

class GlRenderThread {
public:
    GlRenderThread();
    // Runs what was given, then joins.
    ~GlRenderThread();
    GlRenderThread(const GlRenderThread&) = delete;
    GlRenderThread& operator=(const GlRenderThread&) = delete;

    // Runs `task` after everything given before it, without waiting for it.
    void post(std::function<void()> task);
    // Runs `task` after everything given before it, and waits until it has run. On the thread
    // itself it runs at once.
    void run(const std::function<void()>& task);
    // Waits until everything given so far has run.
    void wait() const;
    // The same, but every `sliceMs` asks `giveUp` (the lock not held) and stops waiting once it
    // answers true: true when everything given has run, false when the wait was given up.
    bool waitUnless(bool (*giveUp)(), int sliceMs) const;
    // Runs what was given and joins the thread; nothing may be given after it.
    void stop();

    std::thread::id id() const { return m_id; }
    bool onThread() const { return std::this_thread::get_id() == m_id; }

private:
    void loop();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    mutable std::condition_variable m_idle;
    std::deque<std::function<void()>> m_tasks;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_thread;
    std::thread::id m_id;
};

}  // namespace plat
