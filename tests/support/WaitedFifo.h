#pragma once
// A FIFO that a test puts where a file is expected. Nothing writes to it, so a program that opens
// it for reading waits for ever; so that such a fault fails its test instead of hanging it, the
// FIFO's writer side is opened and closed once after `releaseAfterMs`, which gives a waiting
// reader an empty file. A reader that never waited is not met: the opening does not block. Made
// for writers, the FIFO's reader side is opened instead, and what a released writer writes is
// taken for a moment.
#include <sys/types.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace ztest {

class WaitedFifo {
public:
    // Makes the FIFO at `path`; `made()` says whether it could.
    WaitedFifo(const std::filesystem::path& path, unsigned releaseAfterMs, bool forWriters = false);
    // Joins the release thread at once.
    ~WaitedFifo();
    WaitedFifo(const WaitedFifo&) = delete;
    WaitedFifo& operator=(const WaitedFifo&) = delete;

    bool made() const { return m_made; }
    // Whether a reader (a writer) was found waiting and was released.
    bool releasedAReader() const { return m_released; }

private:
    std::filesystem::path m_path;
    bool m_made = false;
    bool m_released = false;
    bool m_ending = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
};

}  // namespace ztest
