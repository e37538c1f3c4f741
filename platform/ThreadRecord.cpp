#include "platform/ThreadRecord.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace plat {

ThreadRecord::ThreadRecord(ThreadFunction function, void* argument)
    : m_thread([this, function, argument] {
          // Best effort: an unprivileged process may not raise a thread's priority, which is
          // fine. A lower nice value, not a real-time class, so a busy worker cannot starve
          // the rest of the machine.
          setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), -10);
          int code = function(argument);
          m_exitCode.store(code, std::memory_order_release);
          m_finished.store(true, std::memory_order_release);
      }) {
    m_id = m_thread.get_id();
}

ThreadRecord::~ThreadRecord() { join(); }

void ThreadRecord::join() {
    if (m_thread.joinable() && std::this_thread::get_id() != m_id) m_thread.join();
}

}  // namespace plat
