#include "platform/GlRenderThread.h"

#include <pthread.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/PlatformProcess.h"

namespace plat {

namespace {

// The drawing threads that run now. Never destroyed: the handler below still reads them while
// the process ends.
std::mutex& liveLock() {
    static std::mutex& lock = *new std::mutex();
    return lock;
}
std::vector<GlRenderThread*>& liveThreads() {
    static std::vector<GlRenderThread*>& threads = *new std::vector<GlRenderThread*>();
    return threads;
}

// At the process's end through exit() (main returning, a library's fatal handler), before the
// GL libraries' own destructors run: every drawing thread finishes what it was given and is
// joined, so that none is inside GL while its libraries are taken down.
void stopDrawingAtExit() {
    std::lock_guard<std::mutex> hold(liveLock());
    for (GlRenderThread* thread : liveThreads())
        if (!thread->onThread()) thread->stop();
}

}  // namespace

GlRenderThread::GlRenderThread() {
    stopAtExit(stopDrawingAtExit);
    m_thread = std::thread([this] { loop(); });
    m_id = m_thread.get_id();
    // Named for profilers and debuggers.
    pthread_setname_np(m_thread.native_handle(), "gl-draw");
    std::lock_guard<std::mutex> hold(liveLock());
    liveThreads().push_back(this);
}

GlRenderThread::~GlRenderThread() {
    {
        std::lock_guard<std::mutex> hold(liveLock());
        std::erase(liveThreads(), this);
    }
    stop();
}

void GlRenderThread::post(std::function<void()> task) {
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
}

void GlRenderThread::run(const std::function<void()>& task) {
    if (onThread()) {
        task();
        return;
    }
    post([&task] { task(); });
    wait();
}

void GlRenderThread::wait() const {
    if (onThread()) return;
    std::unique_lock<std::mutex> hold(m_lock);
    m_idle.wait(hold, [this] { return m_tasks.empty() && !m_busy; });
}

bool GlRenderThread::waitUnless(bool (*giveUp)(), int sliceMs) const {
    if (onThread()) return true;
    const auto idle = [this] { return m_tasks.empty() && !m_busy; };
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        if (m_idle.wait_for(hold, std::chrono::milliseconds(sliceMs), idle)) return true;
        hold.unlock();
        const bool stop = giveUp();
        hold.lock();
        if (stop) return idle();
    }
}

void GlRenderThread::stop() {
    if (!m_thread.joinable()) return;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void GlRenderThread::loop() {
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        m_wake.wait(hold, [this] { return !m_tasks.empty() || m_stopping; });
        if (m_tasks.empty()) return;
        std::function<void()> task = std::move(m_tasks.front());
        m_tasks.pop_front();
        m_busy = true;
        hold.unlock();
        task();
        hold.lock();
        m_busy = false;
        if (m_tasks.empty()) m_idle.notify_all();
    }
}

}  // namespace plat
