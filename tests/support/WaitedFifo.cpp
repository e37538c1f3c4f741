#include "tests/support/WaitedFifo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace ztest {

WaitedFifo::WaitedFifo(const std::filesystem::path& path, unsigned releaseAfterMs, bool forWriters) : m_path(path) {
    m_made = ::mkfifo(path.c_str(), 0644) == 0;
    if (!m_made) return;
    m_thread = std::thread([this, releaseAfterMs, forWriters] {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(releaseAfterMs), [this] { return m_ending; })) return;
        if (!forWriters) {
            // Without a reader a non-blocking open for writing fails (ENXIO): nothing waited.
            const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) return;
            m_released = true;
            ::close(fd);
            return;
        }
        // The reader's open never blocks; a writer waiting in its open goes on and writes, which
        // is read here for up to a second.
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return;
        char buffer[4096];
        for (int i = 0; i < 100 && !m_ending; ++i) {
            if (::read(fd, buffer, sizeof buffer) > 0) m_released = true;
            m_wake.wait_for(lock, std::chrono::milliseconds(10));
        }
        ::close(fd);
    });
}

WaitedFifo::~WaitedFifo() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace ztest
