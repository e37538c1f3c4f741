#pragma once
// Files and folders as the engine sees them: UTF-8 paths with "/" separators. Relative paths
// are relative to the current directory.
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

// The per-user application data folder: $XDG_DATA_HOME, else ~/.local/share.
std::string userDataFolder();

}  // namespace plat
