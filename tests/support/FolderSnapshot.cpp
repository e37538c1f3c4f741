/*
 * Turns a folder tree into one text, so that two snapshots can be compared as strings: an entry
 * gives its relative path, mode, owner, size and modification time, followed by a file's bytes or
 * a link's target.
 */
#include "tests/support/FolderSnapshot.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace ztest {

std::string folderSnapshot(const fs::path& folder) {
    std::string text;
    std::error_code ec;
    // A folder that cannot be opened sets ec at once and gives an empty text.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // lstat describes a link itself, not its target; the S_ISLNK branch below depends on that.
        struct stat entry {};
        ::lstat(it->path().c_str(), &entry);
        text += it->path().lexically_relative(folder).string() + " " + std::to_string(entry.st_mode) + " " +
                std::to_string(entry.st_uid) + " " + std::to_string(entry.st_size) + " " +
                std::to_string(entry.st_mtim.tv_sec) + "." + std::to_string(entry.st_mtim.tv_nsec);
        if (S_ISREG(entry.st_mode)) {
            std::ifstream in(it->path(), std::ios::binary);
            text += " [" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) + "]";
        }
        if (S_ISLNK(entry.st_mode)) text += " -> " + fs::read_symlink(it->path(), ec).string();
        text += "\n";
    }
    return text;
}

}  // namespace ztest
