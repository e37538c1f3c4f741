#pragma once
// Files and folders as the engine sees them: UTF-8 paths with "/" separators. Relative paths
// are relative to the current directory.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace plat {

// Absolute, "/" separators, no trailing "/".
std::string currentDir();
bool setCurrentDir(const std::string& path);
// A file or a folder.
bool exists(const std::string& path);
bool isFolder(const std::string& path);
// Makes one folder level; false when it could not be made (an existing folder also gives false).
bool makeFolder(const std::string& path);

enum class ListMode { Files = 0, Folders = 1 };
// Bare names in `folder`: regular files, or folders without "." and "..". `ext` "*" takes all
// names, otherwise those ending in "." + ext. Sorted by bytes, so mount and look-up order is the
// same on every run and every machine.
std::vector<std::string> listFolder(const std::string& folder, ListMode mode, const std::string& ext);

// The per-user application data folder: $XDG_DATA_HOME, else ~/.local/share, with the home
// folder from $HOME or else the account's entry; "" when neither names an absolute folder.
std::string userDataFolder();

// Replaces the file `path` with `bytes` so that a crash, a full disk or a power cut at any moment
// leaves the old file or the new one whole, never a part of either: the bytes go to path + ".tmp"
// beside it and are flushed to the disk, the file there before is kept as path + ".bak", and the
// temporary file is renamed over `path`. The temporary file is always a new regular file of this
// process's: whatever stood at its name (a file left by a crash, a FIFO, a device, a link, an
// empty folder) is removed, never opened, so nothing there can make the save wait or take its
// bytes. False when the new bytes could not be put in place (the old file is then untouched,
// `error`, when given, says what failed and `code` gets the system's error number). A folder
// that is not empty at the temporary file's name, or any folder at `path`, fails with EISDIR and
// its path in `inTheWay`, when given ("" for every other failure). A backup that cannot be made
// (a folder at its name) does not stop the save; a line on stderr says no backup is kept.
bool replaceFile(const std::string& path, const std::string& bytes, std::string* error = nullptr,
                 int* code = nullptr, std::string* inTheWay = nullptr);

// Opens `path` for reading only when it is a regular file (following links): a FIFO, a folder or
// a device is refused at once, without waiting for a writer or touching the device. The
// descriptor is close-on-exec and reads block as usual. -1 when the file cannot be opened or is
// no regular file (errno then says why; EINVAL for a file that is no regular one).
int openRegularFile(const std::string& path);
// The same as a stream for reading in binary ("rb"); null when openRegularFile gives -1 or the
// stream cannot be made.
std::FILE* openRegularFileStream(const std::string& path);
// The whole of the regular file `path` into `bytes`; false, with `bytes` empty, when it cannot be
// opened, is no regular file (see openRegularFile) or cannot be read, and (errno EFBIG) when it
// holds more than `maxBytes`: such a file is not read, so its size costs no memory.
bool readRegularFile(const std::string& path, std::string& bytes, std::size_t maxBytes = SIZE_MAX);
// Whether `path` is a regular file that holds exactly `bytes`. A file of another size is not
// read at all; one of that size is compared a piece at a time, without a copy of its size.
bool regularFileHolds(const std::string& path, const std::string& bytes);

// How lockForProcess found the lock file.
enum class LockResult {
    HELD,       // this process holds it (also when it already did)
    BUSY,       // another process holds it
    BLOCKED,    // it cannot be had in a folder the game can write: something stands at its name
                // that may not be removed (a folder that is not empty, an entry the folder keeps),
                // or the file system gives no lock (errno of the failure in `code`; EISDIR for the folder)
    UNUSABLE,   // the folder cannot be opened or written, so nothing can be saved there either
                // (errno of the failure in `code`)
};
// Takes an exclusive lock on the file `path` for the rest of this process's life, without
// waiting. The system frees it when the process ends, however it ends, so a killed holder never
// blocks the next one; the descriptor is close-on-exec, so no child keeps it. The lock is always
// a regular file of the folder's own, opened without following a link: whatever else stands
// there (a link, dangling or not, a FIFO, a device, a socket, an empty folder, a file with a
// second name elsewhere, a file this process may not open) is removed, never opened, and a new
// file made in its place, so nothing outside the folder is created, opened or locked, and two
// folders never share one lock. Games starting at once on one folder take turns at this.
LockResult lockForProcess(const std::string& path, int* code = nullptr);

// Renames `path` to the first free name of path + suffix, path + suffix + ".2", ... and answers
// the name it now has; "" when it could not be moved.
std::string moveAside(const std::string& path, const std::string& suffix);

}  // namespace plat
