#include "platform/GlRenderThread.h"

#include <pthread.h>

namespace plat {

GlRenderThread::GlRenderThread() {
    m_thread = std::thread([this] { loop(); });
    m_id = m_thread.get_id();
    // Named for profilers and debuggers.
    pthread_setname_np(m_thread.native_handle(), "gl-draw");
}

GlRenderThread::~GlRenderThread() { stop(); }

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
