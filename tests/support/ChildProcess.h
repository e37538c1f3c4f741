#pragma once
// Tests whose body runs in a child process of its own, for settings a library reads once per
// process (the death-test machinery re-runs the test binary for them). Only the child's checks
// decide its exit code; _Exit keeps the parent's report clean.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestPaths.h"

#define CHILD_CHECK(condition)                                  \
    do {                                                        \
        if (!(condition)) {                                     \
            std::fprintf(stderr, "failed: %s\n", #condition);   \
            std::_Exit(1);                                      \
        }                                                       \
    } while (0)

namespace ztest {

class ChildProcessTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The folder a test and its child share: the child runs the test body again from the start,
// so the parent hands its folder down through the environment.
inline std::filesystem::path sharedTempDir(const std::string& name) {
    const std::string variable = "ZEMVO_TEST_DIR_" + name;
    if (const char* inherited = std::getenv(variable.c_str())) return inherited;
    const auto dir = freshTempDir(name);
    setenv(variable.c_str(), dir.c_str(), 1);
    return dir;
}

}  // namespace ztest
