// The `nonogram` executable as a child process, started from a folder holding a copy of the
// project's Resources: its exit status as Linux shows it, and the processes it leaves behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/PlatformTime.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/EndingSignal.h"
#include "tests/support/ExecutableChild.h"
#include "tests/support/ProcessTree.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TimeLimits.h"
#include "tests/support/XServer.h"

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

// A wait's limit in milliseconds, grown for a sanitizer's build and a loaded machine.
std::uint32_t scaledMs(std::uint32_t ms) { return ztest::scaledLimitMs(ms); }

// Waits (up to 20 s) for the game to be in its main loop: SDL turns SIGTERM into a close request
// once its video layer is up, and the device's drawing thread ("gl-draw") runs once the window
// and its device are, right before the first frame.
bool inItsLoop(pid_t pid) {
    const std::uint32_t start = plat::millis();
    while (!catchesTerm(pid)) {
        if (plat::millis() - start > scaledMs(20000)) return false;
        plat::sleepMs(10);
    }
    return ztest::waitForThread(pid, "gl-draw", 20000);
}

}  // namespace

// The close comes while the splashes still show: the game ends at once and writes nothing.
TEST(Executable, ACloseRequestWhileLoadingEndsTheGameWithStatus0) {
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
    // In its loop, then asked to close as a desktop session would.
    ASSERT_TRUE(inItsLoop(pid)) << "the game did not come up";
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the game ended by itself";
    if (!ztest::endWithSignal(pid, SIGTERM, scaledMs(10000), [&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the game did not end on SIGTERM";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), gametest::kStatusOk);
    EXPECT_FALSE(std::filesystem::exists(folder.userFolder() / "players.xml"));
}

// Without a sound device the game warns in a modal box at start-up. The box's process ends
// with the game however the game ends: a termination signal while the box is up ends the box
// and then the game, as a close request does; a killed game takes the box with it.
TEST(Executable, TheWarningBoxNeverOutlivesTheGame) {
    const std::string exe = (ztest::binaryDir() / "nonogram").string();
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    // Orphans come to this process, so that a box left behind could be seen and reaped.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const gametest::GameFolder folder = gametest::gameFolder("warning_box");
    const std::vector<std::string> env = ztest::environmentWith(
        {"ZEMVO_HEADLESS=hold", "ALSOFT_DRIVERS=no-such-backend", "XDG_DATA_HOME=" + folder.userData().string()});
    for (int signal : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        ztest::ExecutableChild game({.dir = folder.dir, .environment = env});
        ASSERT_GT(game.pid(), 0);
        const pid_t box = ztest::waitForChild(game.pid(), "zemvo-message-box", 20000);
        ASSERT_GT(box, 0) << "the game showed no box";
        ASSERT_TRUE(game.endWithSignal(signal, scaledMs(10000)))
            << "the game did not end on the signal while its box was up";
        const int status = game.status();
        if (signal == SIGKILL) {
            EXPECT_TRUE(WIFSIGNALED(status));
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            EXPECT_EQ(WEXITSTATUS(status), gametest::kStatusOk);
        }
        EXPECT_TRUE(ztest::waitUntilGone(box, 10000)) << "the box's process " << box << " outlived the game";
    }
}

// On a desktop without a session bus (an X display, no DBUS_SESSION_BUS_ADDRESS, no user bus
// socket), the game starts no bus of its own: when it has ended, nothing it started is left.
TEST(Executable, TheGameLeavesNoProcessBehindOnADisplayWithoutASessionBus) {
    const std::string exe = (ztest::binaryDir() / "nonogram").string();
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    // Whatever the game leaves behind comes to this process, to be seen here.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ztest::XServer server("1024x768x24");
    ASSERT_FALSE(server.display.empty()) << "Xvfb (Debian package xvfb) did not start";
    const gametest::GameFolder folder = gametest::gameFolder("no_helpers");
    const std::filesystem::path runtime = ztest::freshTempDir("no_helpers_runtime");
    const std::vector<std::string> env = ztest::environmentWith(
        {"DISPLAY=" + server.display, "XDG_RUNTIME_DIR=" + runtime.string(), "XDG_DATA_HOME=" + folder.userData().string()},
        {"DBUS_SESSION_BUS_ADDRESS"});
    {
        ztest::ExecutableChild game({.dir = folder.dir, .environment = env});
        ASSERT_GT(game.pid(), 0);
        // Into its loop: the video layer, which is what talks to the bus, is up.
        ASSERT_TRUE(inItsLoop(game.pid())) << "the game did not come up";
        ASSERT_TRUE(game.endWithSignal(SIGTERM, scaledMs(10000)));
        EXPECT_TRUE(WIFEXITED(game.status()) && WEXITSTATUS(game.status()) == gametest::kStatusOk);
    }
    // Whatever the game left running is this process's child now: the kernel hands a process's
    // children to the subreaper as the process ends, before its end can be reaped.
    std::vector<pid_t> left;
    for (pid_t pid : ztest::childrenOf(getpid()))
        if (!server.owns(pid)) left.push_back(pid);
    for (pid_t pid : left) {
        ADD_FAILURE() << "left behind: " << pid << " " << ztest::commandOf(pid);
        kill(pid, SIGKILL);
        ztest::waitUntilGone(pid, 5000);
    }
}

// With no X display to open (DISPLAY unset, or naming a display no server has), the game says so
// in a line naming the display and ends soon with a status that is not 0, writing nothing: it
// never runs on unseen on a driver that shows nothing.
TEST(Executable, WithoutADisplayTheGameSaysSoAndEndsWritingNothing) {
    const std::string exe = (ztest::binaryDir() / "nonogram").string();
    ASSERT_EQ(access(exe.c_str(), X_OK), 0) << exe;
    const struct {
        const char* display;  // null: unset
        const char* named;    // what the line must name
    } cases[] = {{nullptr, "DISPLAY is not set"}, {":197", "DISPLAY=:197"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const gametest::GameFolder folder = gametest::gameFolder(std::string("no_display") + (c.display ? "_none" : "_unset"));
        const std::filesystem::path log = folder.dir / "stderr.txt";
        std::vector<std::string> set = {"XDG_DATA_HOME=" + folder.userData().string(), "ZEMVO_HEADLESS=1"};
        std::vector<std::string> unset = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"};
        if (c.display)
            set.push_back(std::string("DISPLAY=") + c.display);
        else
            unset.push_back("DISPLAY");
        // The game's error output goes to a file of the test's.
        ztest::ExecutableChild game({.dir = folder.dir, .environment = ztest::environmentWith(set, unset), .errors = log});
        ASSERT_GT(game.pid(), 0);
        ASSERT_TRUE(game.waitForEnd(scaledMs(10000))) << "the game ran on without a display";
        ASSERT_TRUE(WIFEXITED(game.status()));
        EXPECT_NE(WEXITSTATUS(game.status()), 0);
        EXPECT_NE(gametest::readFile(log).find(c.named), std::string::npos) << gametest::readFile(log);
        EXPECT_NE(gametest::readFile(log).find("set DISPLAY"), std::string::npos) << gametest::readFile(log);
        EXPECT_FALSE(std::filesystem::exists(folder.userFolder() / "players.xml"));
    }
}
