#include "platform/PlatformFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {

std::string currentDir() {
    std::error_code ec;
    std::string dir = fs::current_path(ec).generic_string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool setCurrentDir(const std::string& path) {
    std::error_code ec;
    fs::current_path(path, ec);
    return !ec;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool makeFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::create_directory(path, ec);
}

std::vector<std::string> listFolder(const std::string& folder, ListMode mode, const std::string& ext) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        bool wanted = mode == ListMode::Folders ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (!wanted) continue;
        std::string name = it->path().filename().string();
        if (name == "." || name == "..") continue;
        if (ext != "*") {
            std::string suffix = "." + ext;
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
        }
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string userDataFolder() {
    // The base directory rules: a relative value of either variable is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable && variable[0] == '/') {
        home = variable;
    } else {
        // No usable HOME (a service or a stripped environment): the account's home folder.
        std::vector<char> buffer(16384);
        struct passwd entry;
        struct passwd* found = nullptr;
        if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir && found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    return home.empty() ? std::string() : home + "/.local/share";
}

namespace {

bool fail(std::string* error, int* codeOut, const char* what, const std::string& file, int code) {
    if (error) *error = std::string(what) + " " + file + ": " + std::strerror(code);
    if (codeOut) *codeOut = code;
    return false;
}

bool writeAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

bool isRegularFile(const std::string& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Makes a rename in `folder` itself durable, not only the file's bytes.
void syncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Opens a new regular file of this process's at `temporary` for writing. Whatever stands there
// (a file a crash left, a FIFO, a device, a link, an empty folder) is removed first rather than
// opened: nothing there is waited on or written through. A folder that is not empty stays, and the
// open fails with EISDIR. -1 with errno on failure.
int createTemporary(const std::string& temporary) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    // Another hand may put something there again between the removal and the open: a few tries.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(temporary.c_str(), kFlags, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
        struct stat status;
        if (::lstat(temporary.c_str(), &status) != 0) {
            if (errno == ENOENT) continue;
            return -1;
        }
        if (!S_ISDIR(status.st_mode)) {
            if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return -1;
        } else if (::rmdir(temporary.c_str()) != 0 && errno != ENOENT) {
            if (errno == ENOTEMPTY || errno == EEXIST) errno = EISDIR;
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

bool replaceFile(const std::string& path, const std::string& bytes, std::string* error, int* codeOut,
                 std::string* inTheWay) {
    if (inTheWay) inTheWay->clear();
    const std::string temporary = path + ".tmp";
    int fd = createTemporary(temporary);
    if (fd < 0) {
        const int code = errno;
        if (code == EISDIR && inTheWay) *inTheWay = temporary;
        return fail(error, codeOut, "cannot create", temporary, code);
    }
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return fail(error, codeOut, "cannot write", temporary, code);
    }
    if (::close(fd) != 0) {
        const int code = errno;
        ::unlink(temporary.c_str());
        return fail(error, codeOut, "cannot write", temporary, code);
    }
    // The backup is a second name for the old file (a copy where links are not possible), so
    // the old bytes are never rewritten.
    if (isRegularFile(path)) {
        const std::string backup = path + ".bak";
        int backupError = 0;
        if (::unlink(backup.c_str()) != 0 && errno != ENOENT) backupError = errno;
        if (::link(path.c_str(), backup.c_str()) != 0) {
            std::error_code ec;
            fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
            if (ec && backupError == 0) backupError = ec.value();
        } else {
            backupError = 0;
        }
        // The save goes on without it, but not untold: the next damage would find no backup.
        if (backupError != 0 && !isRegularFile(backup)) {
            std::fprintf(stderr, "No backup of %s is kept: %s cannot be made (%s)\n", path.c_str(), backup.c_str(),
                         std::strerror(backupError));
            std::fflush(stderr);
        }
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int code = errno;
        ::unlink(temporary.c_str());
        // A folder where the file goes: said as the file that is in the way, not as the folder
        // the game cannot write to.
        if (code == ENOTEMPTY || code == EEXIST) code = EISDIR;
        if (code == EISDIR && inTheWay) *inTheWay = path;
        return fail(error, codeOut, "cannot replace", path, code);
    }
    syncFolderOf(path);
    return true;
}

int openRegularFile(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    // Without O_NONBLOCK the open of a FIFO would wait for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::FILE* openRegularFileStream(const std::string& path) {
    const int fd = openRegularFile(path);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    if (!stream) ::close(fd);
    return stream;
}

namespace {

// Reads from `fd` into `bytes` until the end, or until more than `limit` bytes came (false, with
// errno EFBIG): no more than limit + 1 bytes are read.
bool readUpTo(int fd, std::string& bytes, std::size_t limit) {
    char buffer[65536];
    for (;;) {
        const std::size_t room = limit - bytes.size();
        const ssize_t got = ::read(fd, buffer, room >= sizeof buffer ? sizeof buffer : room + 1);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            errno = EFBIG;
            return false;
        }
    }
}

}  // namespace

bool readRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    bytes.clear();
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    struct stat status;
    bool whole = false;
    if (::fstat(fd, &status) == 0 && static_cast<std::uintmax_t>(status.st_size) > maxBytes)
        errno = EFBIG;
    else
        // Read to the end rather than by the size the file had at the open: the file may change.
        whole = readUpTo(fd, bytes, maxBytes);
    const int code = errno;
    ::close(fd);
    if (!whole) {
        bytes.clear();
        errno = code;
    }
    return whole;
}

bool regularFileHolds(const std::string& path, const std::string& bytes) {
    const int fd = openRegularFile(path);
    if (fd < 0) return false;
    struct stat status;
    bool same = false;
    if (::fstat(fd, &status) == 0 && static_cast<std::uintmax_t>(status.st_size) == bytes.size()) {
        // Compared a piece at a time: a file of tens of megabytes costs no copy of its size, which
        // memory running short might not allow.
        char buffer[65536];
        std::size_t at = 0;
        same = true;
        while (same) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                same = false;
            } else if (got == 0) {
                same = at == bytes.size();
                break;
            } else {
                const std::size_t size = static_cast<std::size_t>(got);
                same = size <= bytes.size() - at && bytes.compare(at, size, buffer, size) == 0;
                at += size;
            }
        }
    }
    ::close(fd);
    return same;
}

namespace {

// While a game looks at its lock file and puts its own in place, it holds the folder itself
// locked, so that two games starting at once never both replace what stands there (one of them
// would then lock a file the other had already taken away). Held only for those few calls; a
// folder that cannot be opened, or whose lock stays taken for two seconds, is done without it.
class FolderTurn {
public:
    explicit FolderTurn(const std::string& folder) {
        m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0) return;
        for (int tries = 0; tries < 200; ++tries) {
            if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) return;
            if (errno != EWOULDBLOCK && errno != EINTR) break;
            ::usleep(10000);
        }
        ::close(m_fd);
        m_fd = -1;
    }
    ~FolderTurn() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderTurn(const FolderTurn&) = delete;
    FolderTurn& operator=(const FolderTurn&) = delete;

private:
    int m_fd = -1;
};

// Removes what stands at `name` in `folder` (an empty folder included), never following it.
bool removeEntry(int folder, const char* name, bool isFolder) {
    if (::unlinkat(folder, name, isFolder ? AT_REMOVEDIR : 0) == 0 || errno == ENOENT) return true;
    if (errno == ENOTEMPTY || errno == EEXIST) errno = EISDIR;
    return false;
}

// The lock file `name` of `folder` open for reading, as a regular file of its own: whatever
// else stands there is removed first and a new file made in its place, and only a file opened
// without following a link counts. -1 with errno when it cannot be had.
int openOwnLockFile(int folder, const char* name) {
    constexpr int kOpen = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < 8; ++attempt) {
        struct stat entry;
        if (::fstatat(folder, name, &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) return -1;
            const int fd = ::openat(folder, name, kOpen | O_CREAT | O_EXCL, 0644);
            if (fd >= 0 || errno != EEXIST) return fd;
            continue;
        }
        // A link, a FIFO, a device, a socket or a folder is never opened; a file with a second
        // name (elsewhere, perhaps in another player's folder) is not this folder's own.
        bool replace = !S_ISREG(entry.st_mode) || entry.st_nlink > 1;
        if (!replace) {
            const int fd = ::openat(folder, name, kOpen);
            if (fd < 0) {
                if (errno == ENOENT || errno == ELOOP) continue;  // changed since the look
                if (errno != EACCES && errno != EPERM) return -1;
                // A file the game may not open is not of its making: it goes like the others.
                replace = true;
            } else {
                struct stat opened;
                if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_nlink <= 1 &&
                    opened.st_dev == entry.st_dev && opened.st_ino == entry.st_ino)
                    return fd;
                ::close(fd);
                continue;
            }
        }
        if (!removeEntry(folder, name, S_ISDIR(entry.st_mode))) return -1;
    }
    errno = EAGAIN;
    return -1;
}

// Whether the game may make and remove files in `folder`.
bool folderWritable(int folder) {
    return ::faccessat(folder, ".", W_OK | X_OK, AT_EACCESS) == 0;
}

}  // namespace

LockResult lockForProcess(const std::string& path, int* code) {
    if (code) *code = 0;
    // flock locks belong to one open of the file: a second open by this process would find its
    // own lock taken, so each path is opened once and kept open.
    static std::mutex mutex;
    static std::map<std::string, int> held;
    std::lock_guard<std::mutex> guard(mutex);
    if (held.count(path)) return LockResult::HELD;
    const std::size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int folder = ::open(folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        if (code) *code = errno;
        return LockResult::UNUSABLE;
    }
    auto failed = [&](int failure) {
        if (code) *code = failure;
        // In a folder the game cannot write, no save can land either: nothing there is at stake.
        const LockResult result = folderWritable(folder) ? LockResult::BLOCKED : LockResult::UNUSABLE;
        ::close(folder);
        return result;
    };
    const FolderTurn turn(folderPath);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = openOwnLockFile(folder, name.c_str());
        if (fd < 0) return failed(errno);
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            const int failure = errno;
            ::close(fd);
            if (failure != EWOULDBLOCK) return failed(failure);
            ::close(folder);
            return LockResult::BUSY;
        }
        // The file locked must still be the one at the name: one removed meanwhile guards nothing.
        struct stat opened, named;
        if (::fstat(fd, &opened) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            ::close(folder);
            held.emplace(path, fd);
            return LockResult::HELD;
        }
        ::close(fd);
    }
    return failed(EAGAIN);
}

std::string moveAside(const std::string& path, const std::string& suffix) {
    for (int n = 1; n <= 1000; ++n) {
        const std::string target = path + suffix + (n == 1 ? "" : "." + std::to_string(n));
        struct stat status;
        if (::lstat(target.c_str(), &status) == 0) continue;
        if (errno != ENOENT) return "";
        return ::rename(path.c_str(), target.c_str()) == 0 ? target : "";
    }
    return "";
}

}  // namespace plat
