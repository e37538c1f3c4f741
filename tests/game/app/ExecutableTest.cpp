// The `nonogram` executable as a child process, started from a folder holding a copy of the
// project's Resources: its exit status is what Linux shows (low 8 bits).
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PlatformTime.h"
#include "tests/game/app/startup/GameProcess.h"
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

// The close comes while the splashes still show: the game ends at once and writes nothing.
TEST(Executable, ACloseRequestWhileLoadingEndsTheGameWithStatus148) {
    const std::string exe = (ztest::binaryDir() / "nonogram").string();
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    const gametest::GameFolder folder = gametest::gameFolder("executable");
    const std::string savedUserData = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("XDG_DATA_HOME", folder.userData().c_str(), 1);
    char* const argv[] = {const_cast<char*>(exe.c_str()), const_cast<char*>("-window"), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.dir.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    setenv("XDG_DATA_HOME", savedUserData.c_str(), 1);
    ASSERT_EQ(spawned, 0);
    std::uint32_t start = plat::millis();
    while (!catchesTerm(pid) && plat::millis() - start < 20000) plat::sleepMs(10);
    // Let it reach its loop, then ask it to close as a desktop session would.
    plat::sleepMs(300);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended by itself";
    kill(pid, SIGTERM);
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), gametest::kStatusOk);
    EXPECT_FALSE(std::filesystem::exists(folder.userFolder() / "players.xml"));
}
