/*
 * Builds an environment, spawns the game with it and follows the child to its end. Both waits poll
 * ended(), which reaps without blocking and remembers that it did, so a finished child is waited
 * for just once and its status stays readable. The destructor kills and reaps a child that was
 * started but not yet reaped.
 */
#include "tests/support/ExecutableChild.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/PlatformTime.h"
#include "tests/support/EndingSignal.h"
#include "tests/support/TestPaths.h"

extern char** environ;

namespace ztest {

std::vector<std::string> environmentWith(const std::vector<std::string>& set, const std::vector<std::string>& unset) {
    std::vector<std::string> names;
    // The '=' stays in the name: "HOME=/tmp" yields "HOME=", which does not match an entry such as
    // "HOMEPAGE=x" below.
    for (const std::string& entry : set) names.push_back(entry.substr(0, entry.find('=') + 1));
    for (const std::string& name : unset) names.push_back(name + "=");
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool keep = true;
        for (const std::string& name : names) keep = keep && entry.rfind(name, 0) != 0;
        if (keep) out.push_back(entry);
    }
    out.insert(out.end(), set.begin(), set.end());
    return out;
}

ExecutableChild::ExecutableChild(const Start& start) {
    const std::string exe = (binaryDir() / "nonogram").string();
    std::vector<std::string> environment = start.environment;
    std::vector<char*> envp;
    // posix_spawn takes mutable char pointers, so these point into the local copy, which must stay
    // unchanged until the call.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Without this flag the default-signal set given below is ignored.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : start.defaultSignals) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they were added, so a relative errors path is resolved inside
    // this folder.
    posix_spawn_file_actions_addchdir_np(&actions, start.dir.c_str());
    if (start.discardOutput) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!start.errors.empty())
        posix_spawn_file_actions_addopen(&actions, 2, start.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* const argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    // Failure comes back as a nonzero error number; the pid of 0 then tells the other methods that
    // nothing was started.
    if (posix_spawn(&m_pid, exe.c_str(), &actions, &attributes, argv, envp.data()) != 0) m_pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
}

ExecutableChild::~ExecutableChild() {
    // Once reaped, the pid may already belong to another process, so it must not be signalled.
    if (m_pid <= 0 || m_reaped) return;
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

bool ExecutableChild::ended() {
    if (!m_reaped && m_pid > 0 && waitpid(m_pid, &m_status, WNOHANG) == m_pid) m_reaped = true;
    return m_reaped;
}

bool ExecutableChild::endWithSignal(int signal, std::uint32_t timeoutMs) {
    return ztest::endWithSignal(m_pid, signal, timeoutMs, [this] { return ended(); });
}

bool ExecutableChild::waitForEnd(std::uint32_t timeoutMs) {
    const std::uint32_t start = plat::millis();
    while (!ended()) {
        if (plat::millis() - start > timeoutMs) return false;
        plat::sleepMs(5);
    }
    return true;
}

}  // namespace ztest
