#include "tests/support/ProcessTree.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/PlatformTime.h"

namespace ztest {

namespace {

// Field 4 of /proc/<pid>/stat (the parent), and its state letter (field 3); false when the
// process is gone.
bool readStat(pid_t pid, pid_t& parent, char& state) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return false;
    std::istringstream fields(text.substr(close + 2));
    long ppid = 0;
    fields >> state >> ppid;
    parent = static_cast<pid_t>(ppid);
    return static_cast<bool>(fields);
}

std::string firstArgument(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    std::string arg;
    std::getline(in, arg, '\0');
    return arg;
}

}  // namespace

pid_t waitForChild(pid_t parent, const std::string& argv0, std::uint32_t timeoutMs) {
    const std::uint32_t start = plat::millis();
    do {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            const std::string name = entry.path().filename().string();
            if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
            const auto pid = static_cast<pid_t>(std::stol(name));
            pid_t ppid = 0;
            char state = 0;
            if (readStat(pid, ppid, state) && ppid == parent && firstArgument(pid) == argv0) return pid;
        }
        plat::sleepMs(10);
    } while (plat::millis() - start < timeoutMs);
    return 0;
}

bool waitUntilGone(pid_t pid, std::uint32_t timeoutMs) {
    const std::uint32_t start = plat::millis();
    do {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        pid_t parent = 0;
        char state = 0;
        if (!readStat(pid, parent, state) || state == 'Z' || state == 'X') return true;
        plat::sleepMs(10);
    } while (plat::millis() - start < timeoutMs);
    return false;
}

}  // namespace ztest
