#pragma once
// A folder's whole state as text, for tests that check that nothing in it changed.
#include <filesystem>
#include <string>

namespace ztest {

// One line per entry down the tree: name, kind and mode, owner, size, the modification time,
// the bytes of each regular file and the target of each link, so that any change shows.
std::string folderSnapshot(const std::filesystem::path& folder);

}  // namespace ztest
