/*
 * Processes and threads are observed by reading /proc afresh at each look, so nothing is cached
 * between calls. The waits share one pattern: scale the limit once, look, sleep a few
 * milliseconds, and look again until the limit has passed. Since the look comes first, even a
 * limit of 0 checks once. A process that vanishes midway reads as empty text, which the callers
 * take as gone or as no match.
 */
#include "tests/support/ProcessTree.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <sstream>

#include "platform/PlatformTime.h"
#include "tests/support/TimeLimits.h"

namespace ztest {

namespace {

// A file of /proc/<pid>; empty when the process is gone, also while it is being read (where a
// stream would throw).
std::string readProcFile(pid_t pid, const char* name) {
    const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    // A read that fails partway drops what was already gathered, so callers never parse half a
    // file.
    if (n < 0) text.clear();
    return text;
}

// Field 4 of /proc/<pid>/stat (the parent), and its state letter (field 3); false when the
// process is gone.
bool readStat(pid_t pid, pid_t& parent, char& state) {
    const std::string text = readProcFile(pid, "stat");
    // The name in field 2 may itself hold spaces and parentheses, so the last ')' is the one that
    // ends it. From "42 (a) b) S 7" the text after it is "S 7": state S, parent 7.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(text.substr(close + 2));
    long ppid = 0;
    fields >> state >> ppid;
    parent = static_cast<pid_t>(ppid);
    return static_cast<bool>(fields);
}

std::string firstArgument(pid_t pid) {
    const std::string text = readProcFile(pid, "cmdline");
    // The kernel separates arguments with NUL bytes; without one, find gives npos and the whole
    // text is returned.
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    // Processes come and go while /proc is listed: no step of the walk may throw.
    std::error_code error;
    for (std::filesystem::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Only all-digit names are processes; this also keeps std::stol from throwing on entries
        // such as "self".
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const auto pid = static_cast<pid_t>(std::stol(name));
        pid_t ppid = 0;
        char state = 0;
        if (readStat(pid, ppid, state) && ppid == parent && state != 'Z' && state != 'X') children.push_back(pid);
    }
    return children;
}

std::string commandOf(pid_t pid) { return firstArgument(pid); }

namespace {

// A wait's limit grown by the machine's load and the build's slowdown, as every time limit is.
std::uint32_t scaled(std::uint32_t timeoutMs) { return scaledLimitMs(timeoutMs); }

}  // namespace

pid_t waitForChild(pid_t parent, const std::string& argv0, std::uint32_t timeoutMs) {
    const std::uint32_t limit = scaled(timeoutMs);
    const std::uint32_t start = plat::millis();
    do {
        // A newly forked child shows its parent's command line until it calls exec, so one look
        // may pass it over and a later one match it.
        for (pid_t pid : childrenOf(parent))
            if (firstArgument(pid) == argv0) return pid;
        plat::sleepMs(10);
    } while (plat::millis() - start < limit);
    return 0;
}

bool waitUntilGone(pid_t pid, std::uint32_t timeoutMs) {
    const std::uint32_t limit = scaled(timeoutMs);
    const std::uint32_t start = plat::millis();
    do {
        int status = 0;
        // This reaps a child that has ended. For a process that is not our child waitpid returns
        // -1, and the state in /proc decides below.
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        pid_t parent = 0;
        char state = 0;
        if (!readStat(pid, parent, state) || state == 'Z' || state == 'X') return true;
        plat::sleepMs(10);
    } while (plat::millis() - start < limit);
    return false;
}

bool waitForThread(pid_t pid, const std::string& name, std::uint32_t timeoutMs) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    const std::uint32_t limit = scaled(timeoutMs);
    const std::uint32_t start = plat::millis();
    do {
        std::error_code error;
        for (std::filesystem::directory_iterator it(tasks, error), end; !error && it != end; it.increment(error)) {
            // The kernel ends comm with a newline and cuts thread names to 15 characters, so a
            // longer `name` cannot match.
            std::string comm = readProcFile(pid, ("task/" + it->path().filename().string() + "/comm").c_str());
            if (!comm.empty() && comm.back() == '\n') comm.pop_back();
            if (comm == name) return true;
        }
        plat::sleepMs(5);
    } while (plat::millis() - start < limit);
    return false;
}

bool waitUntilAsleep(pid_t tid, std::uint32_t timeoutMs) {
    const std::string stat = "task/" + std::to_string(tid) + "/stat";
    const std::uint32_t limit = scaled(timeoutMs);
    const std::uint32_t start = plat::millis();
    do {
        const std::string text = readProcFile(getpid(), stat.c_str());
        const std::size_t close = text.rfind(')');
        // The state letter stands two places after the name's closing parenthesis; the size check
        // covers a thread that is gone.
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S') return true;
        plat::sleepMs(1);
    } while (plat::millis() - start < limit);
    return false;
}

}  // namespace ztest
