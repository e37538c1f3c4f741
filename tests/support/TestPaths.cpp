#include "tests/support/TestPaths.h"

#include <unistd.h>

namespace ztest {

std::filesystem::path sourceDir() { return ZEMVO_SOURCE_DIR; }

std::filesystem::path binaryDir() { return ZEMVO_BINARY_DIR; }

std::filesystem::path freshTempDir(const std::string& name) {
    // The process id keeps tests that ctest runs side by side out of each other's way.
    std::filesystem::path dir = binaryDir() / "test-tmp" / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace ztest
