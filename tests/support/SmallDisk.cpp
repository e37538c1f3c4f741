/*
 * A tmpfs limited to 4 MB stands in for a disk that can run full. fill() and makeRoom() share only
 * the filler file's name, so they work from any process that sees the mount.
 */
#include "tests/support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace ztest {

namespace {

const char* const kFiller = ".filler";

}  // namespace

SmallDisk::SmallDisk(const std::filesystem::path& dir) : m_dir(dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0755") == 0) {
        m_mounted = true;
        return;
    }
    m_why = std::string("a small file system cannot be mounted on ") + dir.string() + ": " + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    // A detaching unmount succeeds even while files there are still open.
    if (m_mounted) ::umount2(m_dir.c_str(), MNT_DETACH);
}

bool SmallDisk::fill(const std::filesystem::path& dir) {
    const std::string path = (dir / kFiller).string();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // Large writes first, then ever smaller ones, until not one byte more fits.
    std::vector<char> zeros(1 << 16, 0);
    // A failed or short write halves the chunk, from 65536 down to 1; after 1 the division gives 0
    // and ends the loop.
    for (std::size_t chunk = zeros.size(); chunk > 0; chunk /= 2) {
        while (::write(fd, zeros.data(), chunk) == static_cast<ssize_t>(chunk)) {
        }
    }
    // errno comes from the last one-byte write and is read before close() can change it.
    const bool full = errno == ENOSPC;
    ::close(fd);
    return full;
}

void SmallDisk::makeRoom(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::remove(dir / kFiller, ec);
}

}  // namespace ztest
