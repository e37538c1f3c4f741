#include "platform/ThreadRecord.h"

#include <pthread.h>
#include <sched.h>

namespace plat {

ThreadRecord::ThreadRecord(ThreadFunction function, void* argument)
    : m_thread([this, function, argument] {
          int code = function(argument);
          m_exitCode.store(code, std::memory_order_release);
          m_finished.store(true, std::memory_order_release);
      }) {
    m_id = m_thread.get_id();
    // Best effort: an unprivileged process may not raise a thread's priority, which is fine.
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_RR);
    pthread_setschedparam(m_thread.native_handle(), SCHED_RR, &param);
}

ThreadRecord::~ThreadRecord() { join(); }

void ThreadRecord::join() {
    if (m_thread.joinable() && std::this_thread::get_id() != m_id) m_thread.join();
}

}  // namespace plat
