#pragma once
// Where the tests find the project's own files and where they may write their own.
#include <filesystem>
#include <string>

namespace ztest {

// The source tree (holds Resources/, tools/ and tests/fixtures/).
std::filesystem::path sourceDir();
// The build tree the test runs from.
std::filesystem::path binaryDir();
// A fresh, empty folder for one test, below the build tree; `name` keeps runs apart.
std::filesystem::path freshTempDir(const std::string& name);

}  // namespace ztest
