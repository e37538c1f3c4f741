// The `nonogram` executable as a child process: its exit status is what Linux shows (low 8 bits).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/PlatformTime.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace {

// True once the process catches SIGTERM, which the video layer turns into a close request.
bool catchesTerm(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (SIGTERM - 1)) & 1;
    }
    return false;
}

}  // namespace

TEST(Executable, ACloseRequestEndsTheGameWithStatus0) {
    const std::string exe = (ztest::binaryDir() / "nonogram").string();
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    char* const argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("-window"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, environ), 0);
    std::uint32_t start = plat::millis();
    while (!catchesTerm(pid) && plat::millis() - start < 20000) plat::sleepMs(10);
    // Let it reach its loop, then ask it to close as a desktop session would.
    plat::sleepMs(300);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended by itself";
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);  // a normal quit is a success to the shell
}
