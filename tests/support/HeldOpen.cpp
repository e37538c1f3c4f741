/*
 * A fanotify permission mark makes the kernel suspend an open of the file until this process
 * answers. The constructor sets the mark, holding() polls for one event and keeps its descriptor,
 * and release() answers it and closes the group. Both descriptors use -1 for none, so repeated
 * calls and the destructor after release() do nothing more.
 */
#include "tests/support/HeldOpen.h"

#include <fcntl.h>
#include <sys/fanotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ztest {

HeldOpen::HeldOpen(const std::filesystem::path& file) {
    m_group = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_CLOEXEC);
    if (m_group < 0) {
        m_error = std::string("fanotify_init: ") + std::strerror(errno) + " (holding an open needs root)";
        return;
    }
    if (fanotify_mark(m_group, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, file.c_str()) != 0) {
        m_error = "fanotify_mark " + file.string() + ": " + std::strerror(errno);
        ::close(m_group);
        m_group = -1;
    }
}

HeldOpen::~HeldOpen() { release(); }

bool HeldOpen::holding() {
    if (m_held >= 0) return true;
    if (m_group < 0) return false;
    fanotify_event_metadata event{};
    // The group is non-blocking, so with no opening pending the read returns -1 at once and the
    // caller polls again.
    const ssize_t got = ::read(m_group, &event, sizeof event);
    if (got < static_cast<ssize_t>(sizeof event) || event.vers != FANOTIFY_METADATA_VERSION || event.fd < 0)
        return false;
    m_held = event.fd;
    return true;
}

void HeldOpen::release() {
    if (m_held >= 0) {
        const fanotify_response answer{m_held, FAN_ALLOW};
        [[maybe_unused]] const ssize_t written = ::write(m_group, &answer, sizeof answer);
        ::close(m_held);
        m_held = -1;
    }
    // Openings still waiting for an answer go on when the group closes; none is watched after.
    if (m_group >= 0) ::close(m_group);
    m_group = -1;
}

}  // namespace ztest
